/*
 * Both functions hand a fill step to one helper, which opens a temporary file, sets its rights,
 * fills it and commits it. The steps are chained, so the first one that fails skips the commit and
 * the old file stays.
 */
#include "archive/FileReplacement.h"

#include <QFile>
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

bool ReplaceFileWithCopy(const QString& source, const QString& path, QFileDevice::Permissions rights) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    return replace(path, rights, [&](QSaveFile& file) {
        constexpr qint64 kPiece = 64 * 1024;
        QByteArray piece(kPiece, Qt::Uninitialized);
        for (;;) {
            const qint64 n = in.read(piece.data(), kPiece);
            // A read error gives -1 and so returns false, which keeps a partly copied file from
            // being committed.
            if (n <= 0)
                return n == 0; // the end, or a read error
            if (file.write(piece.constData(), n) != n)
                return false;
        }
    });
}

} // namespace quill
