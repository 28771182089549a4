#include "store/FolderIndex.h"

#include "app/DataRoot.h"
#include "mailkit/MailMessage.h"
#include "store/MailIndexFile.h"
#include "store/RowPlaces.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace quill {

namespace {

// What this process knows of an index as it last read or wrote it, with the file's identity at
// that moment: trusted only while the file is unchanged since. It lets a row be appended, changed
// or removed without reading the index.
struct IndexTail {
    int32_t count = 0;   // records in the file, removed ones included
    int32_t removed = 0; // records marked removed
    int32_t unread = 0;  // live rows with read = 0
    qint64 recordsEnd = 0;
    struct stat stamp {};
    RowPlaces places;       // the live rows by path
    bool ambiguous = false; // two live rows share a path: rows are then found by reading the index
    // The folder's directory when its message files were last found to be exactly these rows.
    // Adding, removing or renaming a file gives the directory a new modification time.
    std::optional<struct stat> checkedDirectory;
};

// One entry per folder index, found by the folder path without regard to case: its lock, held
// across every load, change and save, and what it knows of the index.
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

// A folder's entry lock and, across processes (the window and quillmere-cli), an exclusive lock
// on the folder's directory: an index appended to at the end this process knows, or changed where
// its rows stand, must not change under another process meanwhile. Closing the directory lets the
// other processes in.
class FolderLock {
public:
    FolderLock(FolderIndexEntry& entry, const QString& folderPath)
        : guard_(&entry.lock),
          directory_(::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        while (directory_ >= 0 && ::flock(directory_, LOCK_EX) < 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (directory_ >= 0)
            ::close(directory_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    QMutexLocker<QMutex> guard_;
    int directory_;
};

// An index is compacted once more than this share of its records are removed ones.
constexpr int32_t kCompactWhenRemovedOneIn = 4;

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

// Whether a file's modification time lies well in the past, so that any later change of it
// shows as another time.
bool settled(const struct stat& st) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return st.st_mtim.tv_sec + 1 < now.tv_sec;
}

QString indexFile(const QString& folderPath) {
    return JoinPath(folderPath, QString::fromLatin1(kMailIndexFileName));
}

// The tail, when the file is still the one it describes; otherwise it is forgotten.
IndexTail* currentTail(FolderIndexEntry& entry, const QString& file) {
    if (!entry.tail)
        return nullptr;
    const std::optional<struct stat> stamp = stampOf(file);
    if (!stamp || !sameStamp(entry.tail->stamp, *stamp)) {
        entry.tail.reset();
        return nullptr;
    }
    return &*entry.tail;
}

// After this process changed the file itself: the tail takes its new identity.
void restamp(FolderIndexEntry& entry, const QString& file) {
    if (!entry.tail)
        return;
    if (const std::optional<struct stat> stamp = stampOf(file))
        entry.tail->stamp = *stamp;
    else
        entry.tail.reset();
}

using Places = std::vector<std::pair<uint64_t, int64_t>>;

Places placesOf(const std::vector<MAIL_INFO>& rows, const std::vector<int64_t>& starts) {
    Places places(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        places[i] = {RowPlaces::digestOf(rows[i].filePath), starts[i]};
    return places;
}

IndexTail tailOf(const std::vector<MAIL_INFO>& rows, const Places& places, int32_t count, qint64 recordsEnd,
                 const struct stat& stamp) {
    IndexTail tail;
    tail.count = count;
    tail.removed = count - static_cast<int32_t>(rows.size());
    tail.unread = CountUnread(rows);
    tail.recordsEnd = recordsEnd;
    tail.stamp = stamp;
    tail.ambiguous = !tail.places.insertAll(places);
    return tail;
}

// Reads the index and learns its tail; false (rows empty) unless it loaded whole.
bool loadUnlocked(FolderIndexEntry& entry, std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    const QString file = indexFile(folderPath);
    const std::optional<struct stat> before = stampOf(file);
    // What was known of the files stays true of an index that did not change since.
    std::optional<struct stat> checkedDirectory;
    if (entry.tail && before && sameStamp(entry.tail->stamp, *before))
        checkedDirectory = entry.tail->checkedDirectory;
    // The digests of the paths are taken as the rows are read, while their texts are at hand.
    Places places;
    const ListFileResult read = readMailIndexFileShowingRows(file, rows, [&](const MAIL_INFO& row) {
        places.emplace_back(RowPlaces::digestOf(row.filePath), row.indexPlace.recordStart);
    });
    entry.tail.reset();
    if (!read.loaded()) {
        rows.clear();
        return false;
    }
    const std::optional<struct stat> after = stampOf(file);
    if (before && after && sameStamp(*before, *after)) {
        entry.tail = tailOf(rows, places, read.records, read.recordsEnd, *after);
        entry.tail->checkedDirectory = checkedDirectory;
    }
    return true;
}

// The tail of the index as it stands, reading the index only when it is not known.
IndexTail* knownTail(FolderIndexEntry& entry, const QString& folderPath) {
    if (IndexTail* tail = currentTail(entry, indexFile(folderPath)))
        return tail;
    std::vector<MAIL_INFO> rows;
    loadUnlocked(entry, rows, folderPath);
    return entry.tail ? &*entry.tail : nullptr;
}

bool writeUnlocked(FolderIndexEntry& entry, const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    const QString file = indexFile(folderPath);
    entry.tail.reset();
    std::vector<int64_t> starts;
    if (!writeMailIndexFileNotingPlaces(file, rows, starts))
        return false;
    // A file just written whole ends with its last record.
    if (const std::optional<struct stat> stamp = stampOf(file))
        entry.tail = tailOf(rows, placesOf(rows, starts), static_cast<int32_t>(rows.size()),
                            qint64(stamp->st_size), *stamp);
    return true;
}

// Where the row of that path stands: from the tail when it knows, else from the place the row was
// loaded from (checked against the record there before use). -1 when unknown.
int64_t placeOf(const IndexTail* tail, const QString& filePath, const IndexPlace& loadedPlace) {
    if (tail && !tail->ambiguous) {
        const std::optional<int64_t> place = tail->places.find(RowPlaces::digestOf(filePath));
        return place ? *place : -1;
    }
    return loadedPlace.recordStart;
}

// Changes rows where their records stand, when each row's place is known and still holds it.
// The records keep their length, so the tail stays true once it takes the file's new stamp.
bool setInPlaceUnlocked(FolderIndexEntry& entry, const std::vector<RowState>& changes,
                        const QString& folderPath) {
    // Beyond this many rows (Mark all read in a big folder), one write of the whole index costs
    // less than a small write for each.
    constexpr size_t kMostRowsChangedInPlace = 4000;
    if (changes.size() > kMostRowsChangedInPlace)
        return false;
    const QString file = indexFile(folderPath);
    IndexTail* tail = currentTail(entry, file);
    for (const RowState& change : changes) {
        const int64_t place = placeOf(tail, change.filePath, change.place);
        const std::optional<MAIL_INFO> before =
            place < 0 ? std::nullopt
                      : changeMailIndexRowInPlace(file, place, change.filePath,
                                                  {change.read, change.flagged, change.imapUid});
        if (!before) {
            entry.tail.reset();
            return false; // the index is written anew, with every change
        }
        if (tail && change.read)
            tail->unread += (before->read == 0 ? -1 : 0) + (*change.read == 0 ? 1 : 0);
    }
    restamp(entry, file);
    return true;
}

// Marks the rows removed where their records stand; false when one of them cannot be found so
// (the caller then rewrites the index). Rows the index does not hold are left alone.
bool removeInPlaceUnlocked(FolderIndexEntry& entry, const std::vector<MAIL_INFO>& rows,
                           const QString& folderPath) {
    const QString file = indexFile(folderPath);
    IndexTail* tail = knownTail(entry, folderPath);
    if (!tail || tail->ambiguous)
        return false;
    for (const MAIL_INFO& row : rows) {
        const uint64_t digest = RowPlaces::digestOf(row.filePath);
        const std::optional<int64_t> place = tail->places.find(digest);
        if (!place)
            continue;
        InPlaceChange change;
        change.remove = true;
        const std::optional<MAIL_INFO> before = changeMailIndexRowInPlace(file, *place, row.filePath, change);
        if (!before) {
            entry.tail.reset();
            return false;
        }
        tail->places.erase(digest);
        tail->checkedDirectory.reset();
        ++tail->removed;
        tail->unread -= before->read == 0 ? 1 : 0;
    }
    restamp(entry, file);
    return true;
}

// Appends rows without reading the index, when this process knows where its records end (from
// its last read or write of the file).
bool appendUnlocked(FolderIndexEntry& entry, const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    const QString file = indexFile(folderPath);
    IndexTail* tail = knownTail(entry, folderPath);
    if (!tail)
        return false;
    std::vector<int64_t> starts;
    if (!appendMailIndexRows(file, tail->count, tail->recordsEnd, rows, &starts)) {
        entry.tail.reset();
        return false;
    }
    tail->count += static_cast<int32_t>(rows.size());
    tail->unread += CountUnread(rows);
    tail->checkedDirectory.reset();
    if (!tail->places.insertAll(placesOf(rows, starts)))
        tail->ambiguous = true;
    if (const std::optional<struct stat> stamp = stampOf(file)) {
        tail->stamp = *stamp;
        tail->recordsEnd = qint64(stamp->st_size);
    } else {
        entry.tail.reset();
    }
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

// Whether the folder's message files are exactly the rows the tail knows: every .eml file has a
// row, and there are as many files as rows. One pass over the directory, nothing per row, no
// text built; false (and the caller compares names) whenever it cannot tell.
bool filesMatchRows(const IndexTail& tail, const QString& folderPath) {
    if (tail.ambiguous)
        return false;
    DIR* dir = ::opendir(QFile::encodeName(folderPath).constData());
    if (!dir)
        return false;
    PathDigest folder;
    folder.add(JoinPath(folderPath, QString()));
    size_t found = 0;
    bool indexed = true;
    while (const dirent* entry = ::readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if (length <= 4 || ::strcasecmp(entry->d_name + length - 4, ".eml") != 0 ||
            (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN))
            continue;
        PathDigest file = folder;
        file.addLocal8Bit(entry->d_name, length);
        if (!tail.places.find(file.value())) {
            indexed = false;
            break;
        }
        ++found;
    }
    ::closedir(dir);
    return indexed && found == tail.places.size();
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

// Rows for the folder's .eml files (all read, none flagged), leaving out the names in `skip`. The
// messages are read on every core, each worker holding one message at a time.
std::vector<MAIL_INFO> rowsFromFiles(const QString& folderPath, const QSet<QString>& skip = {}) {
    std::vector<QString> files;
    QDirIterator it(folderPath, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        if (isMessageFileName(it.fileName()) && !skip.contains(it.fileName().toLower()))
            files.push_back(it.filePath());
    }
    std::vector<MAIL_INFO> rows(files.size());
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++)
            rows[i] = rowForFile(files[i], 1);
    };
    constexpr size_t kFilesPerWorker = 32; // fewer are not worth a thread
    const size_t workers = std::clamp<size_t>(files.size() / kFilesPerWorker, 1,
                                              std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> helpers;
    for (size_t w = 1; w < workers; ++w)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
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
    const FolderLock guard(entry, folderPath);
    return loadUnlocked(entry, rows, folderPath);
}

bool LoadMatchingRows(std::vector<MAIL_INFO>& rows, const QString& folderPath,
                      const std::function<bool(const StoredText&)>& matches,
                      const std::function<bool()>& cancelled) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    const FolderLock guard(entry, folderPath);
    if (!readMatchingMailIndexRows(indexFile(folderPath), matches, rows, cancelled).loaded()) {
        rows.clear();
        return false;
    }
    return true;
}

bool SaveIndex(const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    const FolderLock guard(entry, folderPath);
    return writeUnlocked(entry, rows, folderPath);
}

MAIL_INFO BuildRow(const QString& filePath) {
    mailkit::MailMessage message;
    message.LoadEmlOutline(filePath); // the headers and the parts, not their contents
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
    if (const std::optional<qint64> date = message.DateSecsSinceEpoch())
        row.date = *date;
    return row;
}

bool AppendRows(const std::vector<MAIL_INFO>& rows, const QString& destinationFolder) {
    FolderIndexEntry& entry = IndexEntries::forFolder(destinationFolder);
    const FolderLock guard(entry, destinationFolder);
    const QString file = indexFile(destinationFolder);
    // The rows with their new paths, each path once.
    std::vector<MAIL_INFO> arriving;
    QSet<QString> arrivingNames;
    for (const MAIL_INFO& row : rows) {
        MAIL_INFO copy = row;
        copy.filePath = JoinPath(destinationFolder, fileNameOf(row.filePath));
        copy.pendingRemoval = 0;
        copy.indexPlace = {};
        const QString name = fileNameOf(copy.filePath).toLower();
        if (arrivingNames.contains(name))
            continue;
        arrivingNames.insert(name);
        arriving.push_back(std::move(copy));
    }
    // Known places tell which paths the index holds; a path found is checked against its record.
    if (IndexTail* tail = knownTail(entry, destinationFolder); tail && !tail->ambiguous) {
        bool checked = true;
        std::vector<MAIL_INFO> added;
        for (const MAIL_INFO& row : arriving) {
            const std::optional<int64_t> place = tail->places.find(RowPlaces::digestOf(row.filePath));
            if (!place)
                added.push_back(row);
            else if (!changeMailIndexRowInPlace(file, *place, row.filePath, {}))
                checked = false; // another path with the same digest: the index is read
        }
        if (checked && appendUnlocked(entry, added, destinationFolder))
            return true;
    }
    std::vector<MAIL_INFO> index;
    const bool readable = loadUnlocked(entry, index, destinationFolder);
    if (!readable)
        index = rowsFromFiles(destinationFolder, arrivingNames);
    QSet<QString> present;
    present.reserve(static_cast<qsizetype>(index.size()));
    for (const MAIL_INFO& row : index)
        present.insert(row.filePath.toLower());
    std::erase_if(arriving, [&](const MAIL_INFO& row) { return present.contains(row.filePath.toLower()); });
    // A readable index grows in place; one that had to be made from the files, or that could not
    // be appended to, is written whole.
    if (readable && appendUnlocked(entry, arriving, destinationFolder))
        return true;
    index.insert(index.end(), arriving.begin(), arriving.end());
    return writeUnlocked(entry, index, destinationFolder);
}

bool RemoveRows(const std::vector<MAIL_INFO>& rows, const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    const FolderLock guard(entry, folderPath);
    std::vector<MAIL_INFO> index;
    if (!removeInPlaceUnlocked(entry, rows, folderPath)) {
        if (!loadUnlocked(entry, index, folderPath))
            return false;
        QSet<QString> removed;
        for (const MAIL_INFO& row : rows)
            removed.insert(row.filePath.toLower());
        std::erase_if(index, [&](const MAIL_INFO& row) { return removed.contains(row.filePath.toLower()); });
        return writeUnlocked(entry, index, folderPath);
    }
    // Compaction: the live rows written anew, through a temporary file that replaces the index
    // only once complete, so a crash leaves either index whole.
    const IndexTail* tail = currentTail(entry, indexFile(folderPath));
    if (tail && int64_t(tail->removed) * kCompactWhenRemovedOneIn > tail->count) {
        if (!loadUnlocked(entry, index, folderPath))
            return true; // the rows are removed all the same; the next removal tries again
        writeUnlocked(entry, index, folderPath);
    }
    return true;
}

bool SetRowStates(const std::vector<RowState>& changes, const QString& folderPath) {
    if (changes.empty())
        return true;
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    const FolderLock guard(entry, folderPath);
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
    const FolderLock guard(entry, folderPath);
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
    if (currentTail(entry, indexFile(folderPath)) || loadUnlocked(entry, index, folderPath)) {
        // The row of a file of that name that went behind the store's back makes way.
        removeInPlaceUnlocked(entry, rows, folderPath);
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
    const FolderLock guard(entry, folderPath);
    std::vector<MAIL_INFO> rows = rowsFromFiles(folderPath);
    writeUnlocked(entry, rows, folderPath);
    return rows;
}

std::optional<std::vector<MAIL_INFO>> DeleteIndexedMessages(const QString& folderPath) {
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    const FolderLock guard(entry, folderPath);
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
    const FolderLock guard(entry, folderPath);
    if (!loadUnlocked(entry, rows, folderPath)) {
        rows = rowsFromFiles(folderPath);
        writeUnlocked(entry, rows, folderPath);
        return true;
    }
    // An interrupted store or move can leave a row whose file went, or a file that got no row:
    // the first is dropped, the second shown as a new message.
    const std::optional<struct stat> directory = stampOf(folderPath);
    if (entry.tail && entry.tail->checkedDirectory && directory &&
        sameStamp(*entry.tail->checkedDirectory, *directory))
        return false;
    if (entry.tail && filesMatchRows(*entry.tail, folderPath)) {
        // Trusted later only when the directory's time is settled: a change within the same
        // tick of the file system's clock would not show.
        if (directory && settled(*directory))
            entry.tail->checkedDirectory = directory;
        return false;
    }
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
    FolderIndexEntry& entry = IndexEntries::forFolder(folderPath);
    const FolderLock guard(entry, folderPath);
    if (const IndexTail* tail = currentTail(entry, indexFile(folderPath)))
        return tail->unread;
    std::vector<MAIL_INFO> rows;
    loadUnlocked(entry, rows, folderPath);
    return CountUnread(rows);
}

} // namespace quill
