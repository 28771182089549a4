#include "store/MailIndexFile.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

template <> std::span<const RecordField<MAIL_INFO>> storedFields() {
    using M = MAIL_INFO;
    static const RecordField<M> fields[] = {
        {"filePath", &M::filePath},
        {"from", &M::from},
        {"to", &M::to},
        {"subject", &M::subject},
        {"date", &M::date},
        {"priority", &M::priority},
        {"hasAttachments", &M::hasAttachments},
        {"flagged", &M::flagged},
        {"reserved", &M::reserved},
        {"read", &M::read},
        {"imapUid", &M::imapUid},
    };
    return fields;
}

namespace {
// The index of a big folder runs to tens of megabytes: write it in large pieces.
constexpr qsizetype kIndexWriteBuffer = 256 * 1024;
// A cancelled reading stops within this many rows.
constexpr int kRowsBetweenCancelChecks = 256;

// The bytes of a row after its four texts (file path, from, to, subject), all of fixed size.
qint64 fixedRowBytes() {
    static const qint64 bytes = minStoredBytes<MAIL_INFO>() - 4;
    return bytes;
}

bool isRemoved(const MAIL_INFO& row) {
    return row.reserved == kRemovedRowMark;
}

} // namespace

ListFileResult readMailIndexFile(const QString& filePath, std::vector<MAIL_INFO>& rows) {
    return readMailIndexFileShowingRows(filePath, rows, {});
}

ListFileResult readMailIndexFileShowingRows(const QString& filePath, std::vector<MAIL_INFO>& rows,
                                            const std::function<void(const MAIL_INFO&)>& eachRow) {
    const ListFileResult result = loadVersionedList(filePath, kMailIndexVersion, minStoredBytes<MAIL_INFO>(),
                                                    rows, [&](ArchiveReader& in) {
                                                        MAIL_INFO row;
                                                        row.indexPlace.recordStart = in.position();
                                                        readStoredRecord(in, row);
                                                        if (eachRow && !isRemoved(row))
                                                            eachRow(row);
                                                        return row;
                                                    });
    std::erase_if(rows, isRemoved);
    return result;
}

ListFileResult readMatchingMailIndexRows(const QString& filePath,
                                         const std::function<bool(const StoredText&)>& matches,
                                         std::vector<MAIL_INFO>& rows,
                                         const std::function<bool()>& cancelled) {
    rows.clear();
    int sinceCheck = 0;
    return visitVersionedList(filePath, kMailIndexVersion, [&](ArchiveReader& in) {
        if (cancelled && ++sinceCheck == kRowsBetweenCancelChecks) {
            sinceCheck = 0;
            if (cancelled())
                return false;
        }
        const qint64 start = in.position();
        StoredText text;
        in.readStringBytes(&text.unicode); // the file path
        bool found = false;
        for (int field = 0; field < 3; ++field) {
            text.bytes = in.readStringBytes(&text.unicode);
            if (!found && matches(text))
                found = true;
        }
        if (found) {
            // Rare: read the row again, whole.
            in.seek(start);
            MAIL_INFO& row = rows.emplace_back();
            row.indexPlace.recordStart = start;
            readStoredRecord(in, row);
            if (isRemoved(row))
                rows.pop_back();
        } else {
            in.skip(fixedRowBytes());
        }
        return true;
    });
}

namespace {

bool writeAllAt(int fd, const QByteArray& bytes, off_t at) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), at + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// How far before its record's end a fixed field is stored, found by writing a record with the
// field alone set (by `mark`), so that it follows the record table.
qint64 probeBytesBeforeEnd(const std::function<void(MAIL_INFO&)>& mark, const QByteArray& marker) {
    MAIL_INFO probe;
    probe.priority = probe.hasAttachments = probe.flagged = probe.read = probe.imapUid = 0;
    mark(probe);
    ArchiveWriter out;
    writeStoredRecord(out, probe);
    const QByteArray bytes = out.bytes();
    const qsizetype at = bytes.indexOf(marker);
    return at < 0 ? -1 : bytes.size() - at;
}

qint64 probeBytesBeforeEnd(int32_t MAIL_INFO::*field) {
    constexpr int32_t kMarker = 0x5A3C961E;
    ArchiveWriter marker;
    marker.writeInt32(kMarker);
    return probeBytesBeforeEnd([&](MAIL_INFO& row) { row.*field = kMarker; }, marker.bytes());
}

// The same for the fields a row changes in place, found once.
qint64 bytesBeforeEnd(int32_t MAIL_INFO::*field) {
    static const qint64 read = probeBytesBeforeEnd(&MAIL_INFO::read);
    static const qint64 flagged = probeBytesBeforeEnd(&MAIL_INFO::flagged);
    static const qint64 imapUid = probeBytesBeforeEnd(&MAIL_INFO::imapUid);
    return field == &MAIL_INFO::read ? read : field == &MAIL_INFO::flagged ? flagged : imapUid;
}

qint64 reservedBytesBeforeEnd() {
    static const qint64 bytes = probeBytesBeforeEnd(
        [](MAIL_INFO& row) { row.reserved = kRemovedRowMark; },
        QByteArray(reinterpret_cast<const char*>(kRemovedRowMark.data()), kRemovedRowMark.size()));
    return bytes;
}

// A record read back from the file, with where its file path's text ends.
struct StoredRecord {
    MAIL_INFO row;
    qint64 end = 0;
    qint64 pathEnd = 0;
    int pathUnitBytes = 2; // bytes of one code unit of the path: 2 (UTF-16LE) or 1 (8-bit)
};

// Reads the record that starts at `start`, however long; false when there is none whole.
bool readRecordAt(int fd, qint64 start, qint64 fileSize, StoredRecord& record) {
    for (qint64 want = 4096;; want *= 8) {
        const qint64 size = std::min(want, fileSize - start);
        if (size <= 0)
            return false;
        QByteArray bytes(size, Qt::Uninitialized);
        if (::pread(fd, bytes.data(), size_t(size), off_t(start)) != ssize_t(size))
            return false;
        try {
            ArchiveReader in(bytes);
            bool unicode = true;
            in.readStringBytes(&unicode);
            record.pathEnd = start + in.position();
            record.pathUnitBytes = unicode ? 2 : 1;
            in.seek(0);
            readStoredRecord(in, record.row);
            record.end = start + in.position();
            return true;
        } catch (const ArchiveError&) {
            if (size == fileSize - start)
                return false; // the record runs past the end of the file
        }
    }
}

} // namespace

std::optional<MAIL_INFO> changeMailIndexRowInPlace(const QString& filePath, int64_t place,
                                                   const QString& rowPath, const InPlaceChange& change) {
    if (place < 8)
        return std::nullopt;
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    StoredRecord stored;
    bool ok = ::fstat(fd, &st) == 0 && readRecordAt(fd, place, st.st_size, stored) &&
              !isRemoved(stored.row) && stored.row.filePath.compare(rowPath, Qt::CaseInsensitive) == 0;
    // A removed row counts as read: a reader that does not know the mark counts no unread
    // message for it.
    const std::pair<int32_t MAIL_INFO::*, std::optional<int32_t>> changes[] = {
        {&MAIL_INFO::read, change.remove ? std::optional<int32_t>(1) : change.read},
        {&MAIL_INFO::flagged, change.flagged},
        {&MAIL_INFO::imapUid, change.imapUid}};
    for (const auto& [field, value] : changes) {
        if (!ok || !value || stored.row.*field == *value)
            continue;
        const qint64 before = bytesBeforeEnd(field);
        ArchiveWriter bytes;
        bytes.writeInt32(*value);
        ok = before > 0 && writeAllAt(fd, bytes.bytes(), off_t(stored.end - before));
    }
    if (ok && change.remove) {
        // The mark first: a crash before the path changes leaves a removed row all the same.
        const qint64 before = reservedBytesBeforeEnd();
        ok = before > 0 && writeAllAt(fd,
                                      QByteArray(reinterpret_cast<const char*>(kRemovedRowMark.data()),
                                                 kRemovedRowMark.size()),
                                      off_t(stored.end - before));
        // The path's last character becomes "~", so that a reader that does not know the mark sees a
        // row whose file is gone, never one naming a message file that arrives later.
        if (ok && !stored.row.filePath.isEmpty())
            ok = writeAllAt(fd, QByteArray("~\0", stored.pathUnitBytes),
                            off_t(stored.pathEnd - stored.pathUnitBytes));
    }
    if (::close(fd) != 0 || !ok)
        return std::nullopt;
    return stored.row;
}

bool writeMailIndexFile(const QString& filePath, const std::vector<MAIL_INFO>& rows) {
    return saveStoredList(filePath, kMailIndexVersion, rows, nullptr, kIndexWriteBuffer);
}

bool writeMailIndexFileNotingPlaces(const QString& filePath, const std::vector<MAIL_INFO>& rows,
                                    std::vector<int64_t>& recordStarts) {
    return saveStoredList(filePath, kMailIndexVersion, rows, nullptr, kIndexWriteBuffer, &recordStarts);
}

bool appendMailIndexRows(const QString& filePath, int32_t count, qint64 recordsEnd,
                         const std::vector<MAIL_INFO>& rows, std::vector<int64_t>* recordStarts) {
    if (recordStarts)
        recordStarts->clear();
    if (rows.empty())
        return true;
    if (count < 0 || recordsEnd < 8 || rows.size() > size_t(INT32_MAX - count))
        return false;
    ArchiveWriter records;
    for (const MAIL_INFO& row : rows) {
        if (recordStarts)
            recordStarts->push_back(recordsEnd + records.position());
        writeStoredRecord(records, row);
    }
    ArchiveWriter newCount;
    newCount.writeInt32(count + static_cast<int32_t>(rows.size()));

    const int fd = ::open(QFile::encodeName(filePath).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const off_t end = off_t(recordsEnd) + off_t(records.bytes().size());
    // An index grown in place becomes the user's alone, as one written whole does.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                    writeAllAt(fd, records.bytes(), off_t(recordsEnd)) && ::ftruncate(fd, end) == 0 &&
                    ::fdatasync(fd) == 0 && writeAllAt(fd, newCount.bytes(), 4) && ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace quill
