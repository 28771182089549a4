/*
 * Reads, searches, writes and extends a mail folder's index file: a 4-byte version, a 4-byte row
 * count, then the rows end to end. The row layout is spelled out in readRow and writeRow and once
 * more in the search, which steps over fields by their size. A changed field must be changed in
 * all three and in the byte counts below.
 */
#include "store/MailIndexFile.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {
// The index of a big folder runs to tens of megabytes: write it in large pieces.
constexpr qsizetype kIndexWriteBuffer = 256 * 1024;
} // namespace

namespace {

// 8 for the date, 12 for three numbers, 8 reserved bytes and 8 for two numbers: 36. With four
// strings at 4 bytes each, the smallest row is 52.
constexpr qint64 kFixedRowBytes = 8 + 4 * 3 + 8 + 4 * 2; // the fields after the four strings
constexpr qint64 kMinRowBytes = 4 * 4 + kFixedRowBytes;
// A cancelled reading stops within this many rows.
constexpr int kRowsBetweenCancelChecks = 256;

// pendingRemoval is not part of the stored row and keeps its default.
MAIL_INFO readRow(ArchiveReader& in) {
    MAIL_INFO row;
    in.readStrings({&row.filePath, &row.from, &row.to, &row.subject});
    row.date = in.readTime64();
    row.priority = in.readInt32();
    row.hasAttachments = in.readInt32();
    row.flagged = in.readInt32();
    in.readRawInto(row.reserved.data(), qsizetype(row.reserved.size()));
    row.read = in.readInt32();
    row.imapUid = in.readInt32();
    return row;
}

} // namespace

ListFileResult readMailIndexFile(const QString& filePath, std::vector<MAIL_INFO>& rows) {
    return loadVersionedList(filePath, kMailIndexVersion, kMinRowBytes, rows,
                             [](ArchiveReader& in) { return readRow(in); });
}

// Tests the stored bytes of sender, recipient and subject, and builds a MAIL_INFO only for a row
// that matches. The file path is not offered to `matches`. After a cancel, `rows` keeps what was
// found so far.
ListFileResult readMatchingMailIndexRows(const QString& filePath,
                                         const std::function<bool(const StoredText&)>& matches,
                                         std::vector<MAIL_INFO>& rows,
                                         const std::function<bool()>& cancelled) {
    rows.clear();
    int sinceCheck = 0;
    return visitVersionedList(filePath, kMailIndexVersion, [&](ArchiveReader& in) {
        // Asked first at row 256, before it is read, then at row 512. An empty `cancelled` is not
        // called.
        if (cancelled && ++sinceCheck == kRowsBetweenCancelChecks) {
            sinceCheck = 0;
            if (cancelled())
                return false;
        }
        const qint64 start = in.position();
        StoredText text;
        in.readStringBytes(&text.unicode); // the file path
        bool found = false;
        // The loop runs on after a match, since each string must be read to reach the fixed fields
        // behind it. Either branch below then ends at the start of the next row.
        for (int field = 0; field < 3; ++field) {
            text.bytes = in.readStringBytes(&text.unicode);
            if (!found && matches(text))
                found = true;
        }
        if (found) {
            // Rare: read the row again, whole.
            in.seek(start);
            rows.push_back(readRow(in));
        } else {
            in.skip(kFixedRowBytes);
        }
        return true;
    });
}

namespace {

void writeRow(ArchiveWriter& out, const MAIL_INFO& row) {
    out.writeString(row.filePath);
    out.writeString(row.from);
    out.writeString(row.to);
    out.writeString(row.subject);
    out.writeTime64(row.date);
    out.writeInt32(row.priority);
    out.writeInt32(row.hasAttachments);
    out.writeInt32(row.flagged);
    out.writeRaw(QByteArray(reinterpret_cast<const char*>(row.reserved.data()), 8));
    out.writeInt32(row.read);
    out.writeInt32(row.imapUid);
}

// pwrite may take fewer bytes than offered. If 60 of 100 are written, the next round offers the
// other 40 at `at` + 60. An interrupted call is repeated; any other failure ends the loop.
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

} // namespace

bool writeMailIndexFile(const QString& filePath, const std::vector<MAIL_INFO>& rows) {
    ArchiveWriter out(kIndexWriteBuffer);
    if (!out.open(filePath))
        return false;
    out.writeInt32(kMailIndexVersion);
    out.writeInt32(static_cast<int32_t>(rows.size()));
    for (const MAIL_INFO& row : rows)
        writeRow(out, row);
    return out.close();
}

bool appendMailIndexRows(const QString& filePath, int32_t count, qint64 recordsEnd,
                         const std::vector<MAIL_INFO>& rows) {
    if (rows.empty())
        return true;
    // The version and count fill the first 8 bytes, so records cannot start before that. The last
    // test keeps the new count within int32_t.
    if (count < 0 || recordsEnd < 8 || rows.size() > size_t(INT32_MAX - count))
        return false;
    // Neither writer opens a file: they gather bytes that go out through the descriptor below.
    ArchiveWriter records;
    for (const MAIL_INFO& row : rows)
        writeRow(records, row);
    ArchiveWriter newCount;
    newCount.writeInt32(count + static_cast<int32_t>(rows.size()));

    // Without O_CREAT a missing file fails, and O_NOFOLLOW refuses a symbolic link. AppendRows
    // then writes the index whole.
    const int fd = ::open(QFile::encodeName(filePath).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // With records ending at 1000 and 104 new bytes, the file is cut at 1104, which drops longer
    // remains of an earlier append. The count sits at offset 4, behind the version.
    const off_t end = off_t(recordsEnd) + off_t(records.bytes().size());
    // An index grown in place becomes the user's alone, as one written whole does.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 &&
                    writeAllAt(fd, records.bytes(), off_t(recordsEnd)) && ::ftruncate(fd, end) == 0 &&
                    ::fdatasync(fd) == 0 && writeAllAt(fd, newCount.bytes(), 4) && ::fdatasync(fd) == 0;
    // close stands first so that it runs even when a step above failed.
    return ::close(fd) == 0 && ok;
}

} // namespace quill
