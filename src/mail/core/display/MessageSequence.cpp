/*
 * Keeps a position in a list of copied message rows. The position is -1 exactly when the list is
 * empty, and moving, stepping and removing all preserve that, so a position of 0 or more can index
 * the rows unchecked.
 */
#include "display/MessageSequence.h"

#include "store/FolderIndex.h"

#include <QFileInfo>

namespace quill {

MessageSequence::MessageSequence(std::vector<MAIL_INFO> rows, int current) : rows_(std::move(rows)) {
    moveTo(current);
}

// The pointer leads into the list itself and must not be kept across removeCurrent().
const MAIL_INFO* MessageSequence::currentRow() const {
    return current_ >= 0 ? &rows_[static_cast<size_t>(current_)] : nullptr;
}

QString MessageSequence::currentFolderPath() const {
    const MAIL_INFO* row = currentRow();
    return row && !row->filePath.isEmpty() ? QFileInfo(row->filePath).path() : QString();
}

void MessageSequence::moveTo(int position) {
    // An out-of-range position goes to the first row, not to the nearest end.
    current_ = position >= 0 && position < size() ? position : (empty() ? -1 : 0);
}

void MessageSequence::step(bool down) {
    if (empty())
        return;
    const int count = size();
    // With three rows, down from 2 gives 0 and up from 0 gives 2. Adding count matters because -1
    // % 3 is -1 in C++.
    moveTo(down ? (current_ + 1) % count : (current_ - 1 + count) % count);
}

bool MessageSequence::setCurrentState(std::optional<int32_t> read, std::optional<int32_t> flagged) {
    if (current_ < 0)
        return false;
    MAIL_INFO& row = rows_[static_cast<size_t>(current_)];
    if (!SetRowStates({RowState{row.filePath, read, flagged, std::nullopt, row.indexPlace}},
                      currentFolderPath()))
        return false;
    if (read)
        row.read = *read;
    if (flagged)
        row.flagged = *flagged;
    return true;
}

void MessageSequence::removeCurrent() {
    if (current_ < 0)
        return;
    rows_.erase(rows_.begin() + current_);
    // With three rows and the last one removed, min(2, 1) gives 1; removing the only row gives
    // min(0, -1), which is -1.
    current_ = std::min(current_, size() - 1);
}

} // namespace quill
