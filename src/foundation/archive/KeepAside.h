#pragma once

#include "archive/ListFileResult.h"

#include <QDateTime>
#include <QString>

namespace quill {

// Moves a list file that could not be read out of the way, so that the next save cannot overwrite
// it: "contacts.dat" becomes "contacts.dat.unreadable-20261213-161500" (with "-2", "-3", ... when
// that name is taken). Returns the new path, or an empty text when the file could not be moved.
QString KeepAside(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

// What was done with a list file that was read at start.
struct SetAsideOutcome {
    QString keptAsidePath;    // where an unreadable file went; empty when nothing was moved
    bool saveRefused = false; // unreadable and could not be moved: the file must not be written
    bool unreadable() const { return !keptAsidePath.isEmpty() || saveRefused; }
};

// Moves the file aside when `result` says it exists but did not load: another version, damaged, or
// present but not readable. A file that loaded or does not exist is left as it is.
SetAsideOutcome SetAsideUnreadable(const QString& path, const ListFileResult& result);

} // namespace quill
