#pragma once

#include <QDateTime>
#include <QString>

namespace quill {

// Moves a list file that could not be read out of the way, so that the next save cannot overwrite
// it: "contacts.dat" becomes "contacts.dat.unreadable-20261213-161500" (with "-2", "-3", ... when
// that name is taken). Returns the new path, or an empty text when the file could not be moved.
QString KeepAside(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

} // namespace quill
