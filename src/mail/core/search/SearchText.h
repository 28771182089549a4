#pragma once

#include "store/MailIndexFile.h"
#include "store/MailInfo.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <string>

namespace quill {

// The text a search looks for in a row's subject, sender and receivers: a substring compared
// without regard to case across Unicode (simple case folding, so "müller" finds "Müller" and
// "ΣΟΦΙΑ" finds "σοφια"), in the decoded text (encoded words of old rows are decoded first).
// Keeps a scratch buffer: one per thread.
class SearchText {
public:
    explicit SearchText(const QString& text);

    bool isEmpty() const { return needle_.empty(); }
    bool matches(QStringView text) const;
    bool matches(const StoredText& text) const;
    // The subject, else the sender, else the receivers contains the text.
    bool matches(const MAIL_INFO& row) const;

private:
    // Whether the folded text in scratch_ holds the needle.
    bool scratchHoldsNeedle() const;
    // The common case of a big folder: an ASCII needle in a stored ASCII field, compared without
    // folding the field first. Nothing when the field holds more than that (a unit from 0x80 up, or
    // the "?" of an encoded word): the full comparison decides then.
    std::optional<bool> asciiMatch(const char* units, qsizetype size) const;
    bool decodedMatches(const QString& text) const;

    std::u16string needle_;
    bool asciiNeedle_ = false;
    mutable std::u16string scratch_;
};

} // namespace quill
