/*
 * Works out the per-user data and settings folders and makes them private to their owner.
 * MakeUserFoldersPrivate passes each path to MakePrivatePath, which creates missing levels from
 * the top down, and then narrows the rights of folders and settings files that were there before.
 */
#include "app/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace quill {

QString DataRoot() {
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                    QStringLiteral("Quillmere/"));
}

QString SettingsFolder() {
    return JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                    QStringLiteral("Quillmere"));
}

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

bool MakePrivateDirectory(const QString& path) {
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0;
}

bool MakePrivatePath(const QString& path) {
    // cleanPath drops the trailing slash of DataRoot(), so the last slash marks the parent:
    // "/a/b/" becomes "/a/b" and the recursion goes on with "/a".
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(clean).isDir())
        return true;
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash > 0 && !MakePrivatePath(clean.left(slash)))
        return false;
    // mkdir also fails when another process made the directory since the check above; the second
    // isDir counts that as success.
    return MakePrivateDirectory(clean) || QFileInfo(clean).isDir();
}

void MakeUserFoldersPrivate() {
    for (const QString& folder : {DataRoot(), SettingsFolder()}) {
        if (MakePrivatePath(folder))
            ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    // The settings are written in place of the old file with the old file's rights: an older
    // version's settings or key may have been readable by others.
    const QFileInfoList settings =
        QDir(SettingsFolder()).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : settings)
        ::chmod(QFile::encodeName(file.filePath()).constData(), 0600);
}

} // namespace quill
