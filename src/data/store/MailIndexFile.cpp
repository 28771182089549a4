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

} // namespace

ListFileResult readMailIndexFile(const QString& filePath, std::vector<MAIL_INFO>& rows) {
    return loadStoredList(filePath, kMailIndexVersion, rows);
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
            readStoredRecord(in, rows.emplace_back());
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

} // namespace

bool writeMailIndexFile(const QString& filePath, const std::vector<MAIL_INFO>& rows) {
    return saveStoredList(filePath, kMailIndexVersion, rows, nullptr, kIndexWriteBuffer);
}

bool appendMailIndexRows(const QString& filePath, int32_t count, qint64 recordsEnd,
                         const std::vector<MAIL_INFO>& rows) {
    if (rows.empty())
        return true;
    if (count < 0 || recordsEnd < 8 || rows.size() > size_t(INT32_MAX - count))
        return false;
    ArchiveWriter records;
    for (const MAIL_INFO& row : rows)
        writeStoredRecord(records, row);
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
