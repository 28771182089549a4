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

#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {

// Where the records of an index end, as last read or written by this process, with the file's
// identity at that moment: an append trusts it only while the file is unchanged since.
struct IndexTail {
    int32_t count = 0;
    qint64 recordsEnd = 0;
    struct stat stamp {};
};

// One entry per folder index, found by the folder path without regard to case: its lock, held
// across every load, change and save, and the tail that lets appends skip reading the rows.
struct FolderIndexEntry {
    QMutex lock;
    std::optional<IndexTail> tail;
};

class IndexEntries {
public:
    static FolderIndexEntry& forFolder(const QString& folderPath) {
        static IndexEntries entries;
        QString key = QFileInfo(folderPath).absoluteFilePath().toLower();
        while (key.size() > 1 && key.endsWith(u'/'))
            key.chop(1);
        QMutexLocker guard(&entries.registry_);
        std::unique_ptr<FolderIndexEntry>& entry = entries.entries_[key];
        if (!entry)
            entry = std::make_unique<FolderIndexEntry>();
        return *entry;
    }

private:
    QMutex registry_;
    std::unordered_map<QString, std::unique_ptr<FolderIndexEntry>> entries_;
};

std::optional<struct stat> stampOf(const QString& file) {
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return std::nullopt;
    return st;
}

bool sameStamp(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

QString indexFile(const QString& folderPath) {
    return JoinPath(folderPath, QString::fromLatin1(kMailIndexFileName));
}

// Reads the index and remembers where its records end; false (rows empty) unless it loaded whole.
bool loadUnlocked(FolderIndexEntry& entry, std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    const QString file = indexFile(folderPath);
    const std::optional<struct stat> before = stampOf(file);
    const ListFileResult read = readMailIndexFile(file, rows);
    entry.tail.reset();
    if (!read.loaded()) {
        rows.clear();
        return false;
    }
    const std::optional<struct stat> after = stampOf(file);
    if (before && after && sameStamp(*before, *after))
        entry.tail = IndexTail{static_cast<int32_t>(rows.size()), read.recordsEnd, *after};
    return true;
}

bool writeUnlocked(FolderIndexEntry& entry, const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    const QString file = indexFile(folderPath);
    entry.tail.reset();
    if (!writeMailIndexFile(file, rows))
        return false;
    // A file just written whole ends with its last record.
    if (const std::optional<struct stat> stamp = stampOf(file))
        entry.tail = IndexTail{static_cast<int32_t>(rows.size()), qint64(stamp->st_size), *stamp};
    return true;
}

// Changes rows where their records stand, when every change knows its row's place and each place
// still holds that row. Appends stay possible: the records keep their length, and the tail only
// learns the file's new stamp when it knew the one before.
bool setInPlaceUnlocked(FolderIndexEntry& entry, const std::vector<RowState>& changes,
                        const QString& folderPath) {
    for (const RowState& change : changes)
        if (change.place.recordStart < 0)
            return false;
    const QString file = indexFile(folderPath);
    const std::optional<struct stat> before = stampOf(file);
    std::optional<IndexTail> tail = entry.tail;
    const bool tailKnown = tail && before && sameStamp(tail->stamp, *before);
    entry.tail.reset();
    for (const RowState& change : changes) {
        MAIL_INFO row;
        row.filePath = change.filePath;
        row.indexPlace = change.place;
        if (!setMailIndexRowInPlace(file, row, change.read, change.flagged, change.imapUid))
            return false; // the index is written anew, with every change
    }
    if (tailKnown)
        if (const std::optional<struct stat> after = stampOf(file)) {
            tail->stamp = *after;
            entry.tail = tail;
        }
    return true;
}

// Appends rows without looking at the paths already indexed. The rows are read only when this
// process does not know where the records end (first use, or the file changed behind its back).
bool appendUnlocked(FolderIndexEntry& entry, const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    const QString file = indexFile(folderPath);
    const std::optional<struct stat> stamp = stampOf(file);
    if (!entry.tail || !stamp || !sameStamp(entry.tail->stamp, *stamp)) {
        std::vector<MAIL_INFO> index;
        if (!loadUnlocked(entry, index, folderPath))
            return false;
    }
    if (!entry.tail)
        return false;
    const IndexTail tail = *entry.tail;
    entry.tail.reset();
    if (!appendMailIndexRows(file, tail.count, tail.recordsEnd, rows))
        return false;
    if (const std::optional<struct stat> after = stampOf(file))
        entry.tail =
            IndexTail{tail.count + static_cast<int32_t>(rows.size()), qint64(after->st_size), *after};
    return true;
}

QString fileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

bool isMessageFileName(const QString& name) {
    return name.endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive);
}

// The lower-cased names of the folder's message files (read with readdir: big folders hold
// tens of thousands).
QSet<QString> messageFileNames(const QString& folderPath) {
    QSet<QString> names;
    DIR* dir = ::opendir(QFile::encodeName(folderPath).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if (length > 4 && ::strcasecmp(entry->d_name + length - 4, ".eml") == 0 &&
            (entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN))
            names.insert(QFile::decodeName(entry->d_name).toLower());
    }
    ::closedir(dir);
    return names;
}

// A row for a message file the index does not name; `read` as given, not flagged.
MAIL_INFO rowForFile(const QString& filePath, int32_t read) {
    MAIL_INFO row = BuildRow(filePath);
    row.read = read;
    row.flagged = 0;
    row.pendingRemoval = 0;
    row.imapUid = -1;
    return row;
}

// Rows for the folder's .eml files (all read, none flagged), leaving out the names in `skip`.
std::vector<MAIL_INFO> rowsFromFiles(const QString& folderPath, const QSet<QString>& skip = {}) {
    std::vector<MAIL_INFO> rows;
    QDirIterator it(folderPath, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        if (isMessageFileName(it.fileName()) && !skip.contains(it.fileName().toLower()))
            rows.push_back(rowForFile(it.filePath(), 1));
    }
    return rows;
}

int leadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end].isDigit() && end < 9)
        ++end;
    return end == 0 ? 3 : trimmed.left(end).toInt();
}

} // namespace

bool LoadIndex(std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    return loadUnlocked(entry, rows, folderPath);
}

bool LoadMatchingRows(std::vector<MAIL_INFO>& rows, const QString& folderPath,
                      const std::function<bool(const StoredText&)>& matches,
                      const std::function<bool()>& cancelled) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    if (!readMatchingMailIndexRows(indexFile(folderPath), matches, rows, cancelled).loaded()) {
        rows.clear();
        return false;
    }
    return true;
}

bool SaveIndex(const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    return writeUnlocked(entry, rows, folderPath);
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
    if (const std::optional<QDateTime> date = message.get_LocalDate())
        row.date = date->toSecsSinceEpoch();
    return row;
}

bool AppendRows(const std::vector<MAIL_INFO>& rows, const QString& destinationFolder) {
    FolderIndexEntry& entry = IndexEntries::forFolder(destinationFolder);
    QMutexLocker guard(&entry.lock);
    std::vector<MAIL_INFO> index;
    const bool inPlace = loadUnlocked(entry, index, destinationFolder);
    if (!inPlace) {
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
        present.insert(copy.filePath.toLower());
        added.push_back(std::move(copy));
    }
    // A readable index grows in place; one that had to be made from the files, or that could not
    // be appended to, is written whole.
    if (inPlace && appendUnlocked(entry, added, destinationFolder))
        return true;
    index.insert(index.end(), added.begin(), added.end());
    return writeUnlocked(entry, index, destinationFolder);
}

bool RemoveRows(const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    std::vector<MAIL_INFO> index;
    if (!loadUnlocked(entry, index, folderPath))
        return false;
    QSet<QString> removed;
    for (const MAIL_INFO& row : rows)
        removed.insert(row.filePath.toLower());
    std::erase_if(index, [&](const MAIL_INFO& row) { return removed.contains(row.filePath.toLower()); });
    return writeUnlocked(entry, index, folderPath);
}

bool SetRowStates(const std::vector<RowState>& changes, const QString& folderPath) {
    if (changes.empty())
        return true;
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    if (setInPlaceUnlocked(entry, changes, folderPath))
        return true;
    std::vector<MAIL_INFO> index;
    if (!loadUnlocked(entry, index, folderPath))
        return false;
    QHash<QString, const RowState*> byPath;
    for (const RowState& change : changes)
        byPath.insert(change.filePath.toLower(), &change);
    bool changed = false;
    for (MAIL_INFO& row : index) {
        const RowState* change = byPath.value(row.filePath.toLower());
        if (!change)
            continue;
        if (change->read && row.read != *change->read) {
            row.read = *change->read;
            changed = true;
        }
        if (change->flagged && row.flagged != *change->flagged) {
            row.flagged = *change->flagged;
            changed = true;
        }
        if (change->imapUid && row.imapUid != *change->imapUid) {
            row.imapUid = *change->imapUid;
            changed = true;
        }
    }
    return !changed || writeUnlocked(entry, index, folderPath);
}

bool AddMessageFile(const QString& readyFile, const QString& folderPath, const QString& name,
                    MAIL_INFO& row) {
    std::vector<ReadyMessage> one{{readyFile, name, row}};
    const bool added = AddMessageFiles(one, folderPath);
    if (added)
        row = one.front().row;
    return added;
}

bool AddMessageFiles(std::vector<ReadyMessage>& messages, const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    std::vector<MAIL_INFO> rows;
    std::vector<ReadyMessage*> linked;
    for (ReadyMessage& message : messages) {
        const QString target = JoinPath(folderPath, message.name);
        // A hard link never replaces an existing file, and the file appears complete or not at all.
        if (::link(QFile::encodeName(message.readyFile).constData(), QFile::encodeName(target).constData()) !=
            0)
            continue;
        message.row.filePath = target;
        rows.push_back(message.row);
        linked.push_back(&message);
    }
    if (linked.empty())
        return messages.empty();
    bool indexed = false;
    std::vector<MAIL_INFO> index;
    const std::optional<struct stat> stamp = stampOf(indexFile(folderPath));
    if ((entry.tail && stamp && sameStamp(entry.tail->stamp, *stamp)) ||
        loadUnlocked(entry, index, folderPath)) {
        indexed = appendUnlocked(entry, rows, folderPath);
    } else {
        // No readable index yet: one is made from the folder's files, these included.
        QSet<QString> known;
        for (const ReadyMessage* message : linked)
            known.insert(message->name.toLower());
        index = rowsFromFiles(folderPath, known);
        index.insert(index.end(), rows.begin(), rows.end());
        indexed = writeUnlocked(entry, index, folderPath);
    }
    for (ReadyMessage* message : linked) {
        if (indexed) {
            ::unlink(QFile::encodeName(message->readyFile).constData());
            message->added = true;
        } else {
            ::unlink(QFile::encodeName(message->row.filePath).constData());
        }
    }
    return indexed && linked.size() == messages.size();
}

std::vector<MAIL_INFO> RebuildIndex(const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    std::vector<MAIL_INFO> rows = rowsFromFiles(folderPath);
    writeUnlocked(entry, rows, folderPath);
    return rows;
}

std::optional<std::vector<MAIL_INFO>> DeleteIndexedMessages(const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    std::vector<MAIL_INFO> rows;
    if (!loadUnlocked(entry, rows, folderPath))
        return std::nullopt;
    // Only files of this folder: an index carried over from another place names files there.
    for (const MAIL_INFO& row : rows)
        QFile::remove(JoinPath(folderPath, fileNameOf(row.filePath)));
    QFile::remove(indexFile(folderPath));
    std::vector<MAIL_INFO> remaining = rowsFromFiles(folderPath);
    writeUnlocked(entry, remaining, folderPath);
    return remaining;
}

bool OpenFolderIndex(std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    QMutexLocker guard(&entry.lock);
    if (!loadUnlocked(entry, rows, folderPath)) {
        rows = rowsFromFiles(folderPath);
        writeUnlocked(entry, rows, folderPath);
        return true;
    }
    // An interrupted store or move can leave a row whose file went, or a file that got no row:
    // the first is dropped, the second shown as a new message.
    QSet<QString> unindexed = messageFileNames(folderPath);
    QString folder = QFileInfo(folderPath).absoluteFilePath();
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    const size_t before = rows.size();
    std::erase_if(rows, [&](const MAIL_INFO& row) {
        const qsizetype slash = row.filePath.lastIndexOf(u'/');
        // Rows naming files elsewhere (an index carried over from another place) are left alone.
        if (slash < 0 || QStringView(row.filePath).left(slash).compare(folder, Qt::CaseInsensitive) != 0)
            return false;
        return !unindexed.remove(QStringView(row.filePath).mid(slash + 1).toString().toLower());
    });
    if (rows.size() == before && unindexed.isEmpty())
        return false;
    QDirIterator it(folderPath, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        if (unindexed.contains(it.fileName().toLower()))
            rows.push_back(rowForFile(it.filePath(), 0));
    }
    writeUnlocked(entry, rows, folderPath);
    return false;
}

int CountUnread(const std::vector<MAIL_INFO>& rows) {
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const MAIL_INFO& r) { return r.read == 0; }));
}

int CountUnreadInFolder(const QString& folderPath) {
    std::vector<MAIL_INFO> rows;
    LoadIndex(rows, folderPath);
    return CountUnread(rows);
}

} // namespace quill
