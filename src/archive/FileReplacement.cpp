#include "archive/FileReplacement.h"

#include <QSaveFile>

namespace quill {

namespace {

// A QSaveFile removes its temporary file unless it was committed.
template <typename Fill> bool replace(const QString& path, QFileDevice::Permissions rights, Fill fill) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.setPermissions(rights) && fill(file) && file.commit();
}

} // namespace

bool ReplaceFile(const QString& path, const QByteArray& bytes, QFileDevice::Permissions rights) {
    return replace(path, rights, [&](QSaveFile& file) { return file.write(bytes) == bytes.size(); });
}

} // namespace quill
