/*
 * Keeps each mail folder's index in step with its message files: loads, saves, appends, removes,
 * and makes the index anew from the .eml files when it cannot be read. A function that changes an
 * index holds the folder's lock from the read to the write, so two threads cannot lose each
 * other's rows. The lock is not recursive: code that holds it uses loadUnlocked and the file
 * functions, not LoadIndex or SaveIndex. Rows are told apart by file path without regard to case.
 */
#include "store/FolderIndex.h"

#include "app/DataRoot.h"
#include "mailkit/MailMessage.h"
#include "store/MailIndexFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <memory>
#include <unordered_map>

namespace quill {

namespace {

// One lock per folder index, found by the folder path without regard to case.
class IndexLocks {
public:
    // "/Mail/Inbox/" and "/mail/inbox" give the same key and so the same lock. The registry mutex
    // guards only the map and is released on return. The reference stays valid after that because
    // entries are not removed and the mutex lives on the heap, where a rehash of the map does not
    // move it.
    static QMutex& forFolder(const QString& folderPath) {
        static IndexLocks locks;
        QString key = QFileInfo(folderPath).absoluteFilePath().toLower();
        // The size test keeps the root folder "/" from becoming an empty key.
        while (key.size() > 1 && key.endsWith(u'/'))
            key.chop(1);
        QMutexLocker guard(&locks.registry_);
        std::unique_ptr<QMutex>& lock = locks.locks_[key];
        if (!lock)
            lock = std::make_unique<QMutex>();
        return *lock;
    }

private:
    QMutex registry_;
    std::unordered_map<QString, std::unique_ptr<QMutex>> locks_;
};

QString indexFile(const QString& folderPath) {
    return JoinPath(folderPath, QString::fromLatin1(kMailIndexFileName));
}

// Rows read before a failure are dropped, so a caller sees either the whole index or none of it.
bool loadUnlocked(std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    if (readMailIndexFile(indexFile(folderPath), rows).loaded())
        return true;
    rows.clear();
    return false;
}

// Without a slash lastIndexOf gives -1, and the whole text is returned.
QString fileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// Rows for the folder's .eml files (all read, none flagged), leaving out the names in `skip`.
std::vector<MAIL_INFO> rowsFromFiles(const QString& folderPath, const QSet<QString>& skip = {}) {
    std::vector<MAIL_INFO> rows;
    QDirIterator it(folderPath, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        // Only the file's own name is lower-cased here; the names in `skip` must come in lower
        // case already.
        if (!it.fileName().endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive) ||
            skip.contains(it.fileName().toLower()))
            continue;
        MAIL_INFO row = BuildRow(it.filePath());
        row.read = 1;
        row.flagged = 0;
        row.pendingRemoval = 0;
        row.imapUid = -1;
        rows.push_back(std::move(row));
    }
    return rows;
}

// "1 (Highest)" gives 1, and text that does not begin with a digit gives 3. At most nine digits
// are taken, since 999999999 still fits an int and ten digits might not.
int leadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isDigit() && end < 9)
        ++end;
    return end == 0 ? 3 : trimmed.left(end).toInt();
}

} // namespace

bool LoadIndex(std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    QMutexLocker guard(&IndexLocks::forFolder(folderPath));
    return loadUnlocked(rows, folderPath);
}

bool SaveIndex(const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    QMutexLocker guard(&IndexLocks::forFolder(folderPath));
    return writeMailIndexFile(indexFile(folderPath), rows);
}

MAIL_INFO BuildRow(const QString& filePath) {
    mailkit::MailMessage message;
    message.LoadEml(filePath);
    return BuildRow(message, filePath);
}

MAIL_INFO BuildRow(const mailkit::MailMessage& message, const QString& filePath) {
    MAIL_INFO row;
    row.filePath = filePath;
    row.hasAttachments = message.NumAttachments() > 0 ? 1 : 0;
    row.subject = message.GetDecodedHeaderField(QStringLiteral("Subject"));
    row.from = message.FromName().trimmed();
    if (row.from.isEmpty())
        row.from = message.FromAddress();
    row.to = message.GetDecodedHeaderField(QStringLiteral("To"));
    const QString priority = message.GetHeaderField(QStringLiteral("X-Priority"));
    row.priority = priority.trimmed().isEmpty() ? 3 : leadingNumber(priority);
    // Without a usable date the row keeps the default of MAIL_INFO.
    if (const std::optional<QDateTime> date = message.get_LocalDate())
        row.date = date->toSecsSinceEpoch();
    return row;
}

// Files copies of the rows under the destination folder's path, keeping their read and flagged
// states. A row whose path is already in the index is passed over, so filing the same rows twice
// adds nothing.
bool AppendRows(const std::vector<MAIL_INFO>& rows, const QString& destinationFolder) {
    QMutexLocker guard(&IndexLocks::forFolder(destinationFolder));
    std::vector<MAIL_INFO> index;
    const ListFileResult read = readMailIndexFile(indexFile(destinationFolder), index);
    const bool inPlace = read.loaded();
    if (!inPlace) {
        // The arriving files may already lie in the folder. Were they listed from disk, they would
        // count as read and unflagged, and the check for present paths below would then drop the
        // arriving rows that carry the true states.
        QSet<QString> arriving;
        for (const MAIL_INFO& row : rows)
            arriving.insert(fileNameOf(row.filePath).toLower());
        index = rowsFromFiles(destinationFolder, arriving);
    }
    QSet<QString> present;
    present.reserve(static_cast<qsizetype>(index.size() + rows.size()));
    for (const MAIL_INFO& row : index)
        present.insert(row.filePath.toLower());
    std::vector<MAIL_INFO> added;
    for (const MAIL_INFO& row : rows) {
        MAIL_INFO copy = row;
        copy.filePath = JoinPath(destinationFolder, fileNameOf(row.filePath));
        copy.pendingRemoval = 0;
        if (present.contains(copy.filePath.toLower()))
            continue;
        // Added paths count as present too: of "a.eml" and "A.EML" in the same call only the first
        // is kept.
        present.insert(copy.filePath.toLower());
        added.push_back(std::move(copy));
    }
    // A readable index grows in place; one that had to be made from the files, or that could not
    // be appended to, is written whole.
    if (inPlace && appendMailIndexRows(indexFile(destinationFolder), static_cast<int32_t>(index.size()),
                                       read.recordsEnd, added))
        return true;
    index.insert(index.end(), added.begin(), added.end());
    return writeMailIndexFile(indexFile(destinationFolder), index);
}

// Matches on the whole path, not just the file name, so the rows must carry their paths as this
// folder's index has them. Rows the index lacks are ignored. An unreadable index gives false and
// is left untouched.
bool RemoveRows(const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    QMutexLocker guard(&IndexLocks::forFolder(folderPath));
    std::vector<MAIL_INFO> index;
    if (!loadUnlocked(index, folderPath))
        return false;
    QSet<QString> removed;
    for (const MAIL_INFO& row : rows)
        removed.insert(row.filePath.toLower());
    std::erase_if(index, [&](const MAIL_INFO& row) { return removed.contains(row.filePath.toLower()); });
    return writeMailIndexFile(indexFile(folderPath), index);
}

// Read and flagged states are not in the files, so what the old index knew of them is lost. The
// rows are returned even when writing them failed.
std::vector<MAIL_INFO> RebuildIndex(const QString& folderPath) {
    QMutexLocker guard(&IndexLocks::forFolder(folderPath));
    std::vector<MAIL_INFO> rows = rowsFromFiles(folderPath);
    writeMailIndexFile(indexFile(folderPath), rows);
    return rows;
}

// Without a readable index nothing is deleted and the result is nullopt. Otherwise the folder is
// listed again afterwards, so the new index holds files the old one did not name and files that
// could not be removed.
std::optional<std::vector<MAIL_INFO>> DeleteIndexedMessages(const QString& folderPath) {
    QMutexLocker guard(&IndexLocks::forFolder(folderPath));
    std::vector<MAIL_INFO> rows;
    if (!loadUnlocked(rows, folderPath))
        return std::nullopt;
    // Only files of this folder: an index carried over from another place names files there.
    for (const MAIL_INFO& row : rows)
        QFile::remove(JoinPath(folderPath, fileNameOf(row.filePath)));
    // Removed before the new one is written: if that write fails, no old index is left naming
    // deleted messages.
    QFile::remove(indexFile(folderPath));
    std::vector<MAIL_INFO> remaining = rowsFromFiles(folderPath);
    writeMailIndexFile(indexFile(folderPath), remaining);
    return remaining;
}

// True means the index had to be rebuilt, not that opening succeeded. LoadIndex and RebuildIndex
// each take the folder's lock, so it must not be held here.
bool OpenFolderIndex(std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    if (LoadIndex(rows, folderPath))
        return false;
    rows = RebuildIndex(folderPath);
    return true;
}

int CountUnread(const std::vector<MAIL_INFO>& rows) {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const MAIL_INFO& r) { return r.read == 0; }));
}

// An unreadable index counts as 0 unread, because the failed load leaves `rows` empty.
int CountUnreadInFolder(const QString& folderPath) {
    std::vector<MAIL_INFO> rows;
    LoadIndex(rows, folderPath);
    return CountUnread(rows);
}

} // namespace quill
