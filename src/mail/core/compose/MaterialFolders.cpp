/*
 * Works out where templates and emoticons are looked for, listing the user's folder ahead of the
 * program's so that a first-match search prefers it.
 */
#include "compose/MaterialFolders.h"

#include "app/DataRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quill {

QString ProgramMaterialFolder(const QString& name) {
    const QString program = QCoreApplication::applicationDirPath();
    const QString beside = JoinPath(program, name);
    const QString installed = QDir::cleanPath(program + QLatin1String("/../share/quillmere/") + name);
    // The installed folder is used only if it exists and the one beside the program does not; the
    // returned path may therefore name no existing folder.
    return !QFileInfo(beside).isDir() && QFileInfo(installed).isDir() ? installed : beside;
}

QString UserMaterialFolder(const QString& name) {
    return JoinPath(DataRoot(), name);
}

QStringList MaterialFolders(const QString& name) {
    return {UserMaterialFolder(name), ProgramMaterialFolder(name)};
}

} // namespace quill
