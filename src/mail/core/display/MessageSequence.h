#pragma once

#include "store/MailInfo.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace quill {

// The messages a message window steps through: copies of the rows of a folder or of the search
// results, taken when the window opens, and the one shown. Every change of a message is made in the
// index of the folder its file lies in, found by the file's path, whatever folder is on screen.
class MessageSequence {
public:
    MessageSequence() = default;
    MessageSequence(std::vector<MAIL_INFO> rows, int current);

    bool empty() const { return rows_.empty(); }
    int size() const { return static_cast<int>(rows_.size()); }
    // The position of the message shown; -1 when there is none.
    int current() const { return current_; }
    const MAIL_INFO* currentRow() const;
    // The directory the current message's file lies in (empty when there is none).
    QString currentFolderPath() const;

    // Up and Down: the previous or next message, from the first to the last and back round.
    void step(bool down);
    void moveTo(int position);

    // Sets read and/or flagged of the current message in its folder's index and then here; false
    // (nothing changed) when that index could not be written.
    bool setCurrentState(std::optional<int32_t> read, std::optional<int32_t> flagged);

    // Takes the current message out after it was moved or deleted. The position stays where it was
    // (the next message moves up), on the new last message when the last one left, and -1 when
    // none is left.
    void removeCurrent();

private:
    std::vector<MAIL_INFO> rows_;
    int current_ = -1;
};

} // namespace quill
