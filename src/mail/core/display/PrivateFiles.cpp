/*
 * Puts a shown message's files on disk for the current user alone. MessageFolderFor derives the
 * folder's name, PrepareMessageFolder empties and makes it, and only then can WritePrivateFile put
 * files there, since it creates no directory. RemoveMessageFolders finds such folders again by the
 * name prefix they share.
 */
#include "display/PrivateFiles.h"

#include "app/DataRoot.h"
#include "store/StoreLayout.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

constexpr char kMessageFolderPrefix[] = "message-";

std::filesystem::path nativePath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

QString MessageFolderFor(const QString& dataRoot, const QString& messageFile) {
    // The cleaned path is hashed, so "/m//a" and "/m/a" share a folder. The first 20 hex digits
    // (80 bits) are kept.
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(messageFile).toUtf8(), QCryptographicHash::Sha256).toHex();
    return JoinPath(JoinPath(dataRoot, QString::fromLatin1(kTempDirName)),
                    QString::fromLatin1(kMessageFolderPrefix) + QString::fromLatin1(digest.left(20)));
}

bool PrepareMessageFolder(const QString& folder) {
    std::error_code error;
    const std::filesystem::path path = nativePath(folder);
    std::filesystem::remove_all(path, error); // removes links themselves, never their targets
    if (error)
        return false;
    if (!MakePrivatePath(QFileInfo(folder).path()))
        return false;
    // mkdir fails if anything has reappeared at this name, so an existing directory is never taken
    // over.
    if (::mkdir(path.c_str(), 0700) != 0)
        return false;
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

bool WritePrivateFile(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return false;
    // O_EXCL makes the open fail if an entry has come back since the unlink.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += n;
    }
    // close stands first in the condition so that the descriptor is released after a short write
    // too.
    return ::close(fd) == 0 && written == bytes.size();
}

void RemoveMessageFolders(const QString& tempFolder) {
    const QStringList folders = QDir(tempFolder)
                                    .entryList({QString::fromLatin1(kMessageFolderPrefix) + u'*'},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        // The error is not looked at: a folder that cannot be removed does not stop the rest.
        std::error_code error;
        std::filesystem::remove_all(nativePath(JoinPath(tempFolder, name)), error);
    }
}

} // namespace quill
