/*
 * Renames a file to a time-stamped name beside it, adding a number while that name is taken.
 */
#include "archive/KeepAside.h"

#include <QFile>
#include <QFileInfo>

namespace quill {

QString KeepAside(const QString& path, const QDateTime& now) {
    const QString stem =
        path + QStringLiteral(".unreadable-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    // isSymLink also catches dangling links, which exists() reports as missing.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = stem + QStringLiteral("-%1").arg(n);
    return QFile::rename(path, target) ? target : QString();
}

} // namespace quill
