#pragma once

#include "archive/FileRights.h"

#include <QByteArray>
#include <QString>

namespace quill {

// Writes `bytes` as the file `path` through a temporary file beside it that takes the old file's
// place only once it is complete and on the disk, so a failed write leaves an old file whole. The
// file gets `rights`, whatever an old file of that name allowed. False when anything failed.
bool ReplaceFile(const QString& path, const QByteArray& bytes,
                 QFileDevice::Permissions rights = kPrivateFileRights);

// The same with a copy of the file `source`, read in pieces. False, with nothing written, when
// `source` cannot be opened.
bool ReplaceFileWithCopy(const QString& source, const QString& path, QFileDevice::Permissions rights);

} // namespace quill
