#include "search/SearchText.h"

#include "archive/Windows1252.h"
#include "mailkit/TextDecoding.h"

#include <QtEndian>
#include <string_view>

namespace quill {

namespace {

// Writes the simple case folding of `size` UTF-16 code units, given one by one by `unit`, into
// out; simple folding keeps a character in its plane, so the length stays. Returns whether the
// text holds "=?", the start of an encoded word.
template <class Unit> bool foldUnits(std::u16string& out, qsizetype size, Unit unit) {
    out.resize(size_t(size));
    char16_t* folded = out.data();
    bool encodedWord = false;
    char16_t previous = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unit(i);
        if (c < 0x80) {
            folded[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
            encodedWord |= c == u'?' && previous == u'=';
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(unit(i + 1))) {
            const char32_t point = QChar::toCaseFolded(QChar::surrogateToUcs4(c, unit(i + 1)));
            folded[i] = QChar::highSurrogate(point);
            folded[++i] = QChar::lowSurrogate(point);
        } else {
            folded[i] = static_cast<char16_t>(QChar::toCaseFolded(char32_t(c)));
        }
        previous = c;
    }
    return encodedWord;
}

bool foldInto(std::u16string& out, QStringView text) {
    return foldUnits(out, text.size(), [text](qsizetype i) { return text[i].unicode(); });
}

} // namespace

SearchText::SearchText(const QString& text) {
    foldInto(needle_, text);
}

bool SearchText::scratchHoldsNeedle() const {
    return std::u16string_view(scratch_).find(needle_) != std::u16string_view::npos;
}

bool SearchText::decodedMatches(const QString& text) const {
    foldInto(scratch_, mailkit::decodeHeaderText(text));
    return scratchHoldsNeedle();
}

bool SearchText::matches(QStringView text) const {
    if (needle_.empty())
        return false;
    const bool encodedWords = foldInto(scratch_, text);
    if (scratchHoldsNeedle())
        return true;
    return encodedWords && decodedMatches(text.toString());
}

bool SearchText::matches(const StoredText& text) const {
    if (needle_.empty())
        return false;
    if (!text.unicode)
        return matches(decodeWindows1252(text.bytes));
    const char* bytes = text.bytes.data();
    const qsizetype size = text.bytes.size() / 2;
    const bool encodedWords = foldUnits(
        scratch_, size, [bytes](qsizetype i) { return qFromLittleEndian<char16_t>(bytes + 2 * i); });
    if (scratchHoldsNeedle())
        return true;
    if (!encodedWords)
        return false;
    QString original(size, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes, size, original.data());
    return decodedMatches(original);
}

bool SearchText::matches(const MAIL_INFO& row) const {
    return matches(QStringView(row.subject)) || matches(QStringView(row.from)) ||
           matches(QStringView(row.to));
}

} // namespace quill
