/*
 * Mirrors a set of message ids in a text file. load fills the set and has to run first, since
 * keepOnly rewrites the file from the set alone. add appends and flushes a line before the set
 * gains the id, while forget changes only the set, so its line stays until the next rewrite and
 * load drops it if the file it names does not exist.
 */
#include "retrieval/StoredUidls.h"

#include "app/DataRoot.h"
#include "archive/FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {
constexpr char kHeader[] = "Quillmere POP3 UIDLs 1\n";
} // namespace

StoredUidls::StoredUidls(QString accountDirectory)
    : path_(JoinPath(accountDirectory, QString::fromLatin1(kStoredUidlsFileName))) {}

bool StoredUidls::load() {
    uidls_.clear();
    QFile file(path_);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith(kHeader))
        return false;
    // sizeof also counts the closing zero, so one less is the offset of the first line after the
    // header.
    qsizetype at = qsizetype(sizeof kHeader - 1);
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            break; // cut short by a crash: that message was not confirmed stored
        const QByteArray line = bytes.mid(at, end - at);
        at = end + 1;
        // The first space splits the line, so a path may hold spaces: "a1 /m/my mail.eml" gives
        // the id "a1" and the path "/m/my mail.eml".
        const qsizetype space = line.indexOf(' ');
        if (space < 0 && !line.isEmpty())
            uidls_.insert(line);
        else if (space > 0 && QFileInfo::exists(QString::fromUtf8(line.mid(space + 1))))
            uidls_.insert(line.left(space)); // the crash came after the file was stored
    }
    return true;
}

bool StoredUidls::add(const QByteArray& uidl, const QString& filePath) {
    if (uidl.contains('\n') || uidl.contains('\r') || uidl.contains(' ') || filePath.contains(u'\n'))
        return false; // not a UIDL (RFC 1939 allows printable characters only)
    if (uidl.isEmpty() || uidls_.contains(uidl))
        return true;
    const QByteArray encoded = QFile::encodeName(path_);
    // Asked before open, because O_CREAT makes the file exist and the header would then never be
    // written.
    const bool fresh = !QFile::exists(path_);
    const int fd = ::open(encoded.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    QByteArray line;
    if (fresh)
        line = kHeader;
    line += uidl + ' ' + filePath.toUtf8() + '\n';
    // A short write counts as failure too, and the set gains the id only after the flush and close
    // succeed.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && // also a list others could read before
                    ::write(fd, line.constData(), size_t(line.size())) == line.size() && ::fdatasync(fd) == 0;
    if (::close(fd) != 0 || !ok)
        return false;
    uidls_.insert(uidl);
    return true;
}

bool StoredUidls::keepOnly(const QSet<QByteArray>& onServer) {
    QSet<QByteArray> kept;
    for (const QByteArray& uidl : uidls_)
        if (onServer.contains(uidl))
            kept.insert(uidl);
    QList<QByteArray> sorted(kept.begin(), kept.end());
    std::sort(sorted.begin(), sorted.end());
    QByteArray bytes = kHeader;
    for (const QByteArray& uidl : sorted)
        bytes += uidl + '\n';
    // The set is replaced only after the file is, so a failed write leaves the ids in memory as
    // they were.
    if (!ReplaceFile(path_, bytes))
        return false;
    uidls_ = std::move(kept);
    return true;
}

} // namespace quill
