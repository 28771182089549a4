#pragma once

#include "archive/ArchiveReader.h"
#include "archive/ListFileResult.h"

#include <algorithm>
#include <vector>

namespace quill {

namespace detail {

// Reads the version and the record count; false (and the result says why) for another version.
inline bool readListHeader(ArchiveReader& reader, int32_t expectedVersion, ListFileResult& result,
                           int32_t& count) {
    result.version = reader.readInt32();
    if (*result.version != expectedVersion) {
        result.outcome = ListFileResult::Outcome::WrongVersion;
        result.error = QStringLiteral("unsupported version %1").arg(*result.version);
        return false;
    }
    count = reader.readInt32(); // a negative count holds no records
    return true;
}

// index is the record being read, -1 while the header is read.
inline void noteDamage(ListFileResult& result, const ArchiveError& e, int32_t index) {
    result.outcome = ListFileResult::Outcome::Damaged;
    result.errorOffset = e.offset();
    result.error = QStringLiteral("%1 at byte %2").arg(QString::fromStdString(e.what())).arg(e.offset());
    if (index >= 0)
        result.error += QStringLiteral(" (record %1)").arg(index + 1);
}

} // namespace detail

// The common frame of the versioned list files: an Int32 version, an Int32 count, then the records.
// readRecord reads one record from the reader; records are appended only once read completely.
// Room is reserved only for as many records as the bytes left could hold, so a damaged count
// never makes the loader allocate on trust.
template <class Record, class ReadRecord>
ListFileResult loadVersionedList(const QString& path, int32_t expectedVersion, qint64 minRecordBytes,
                                 std::vector<Record>& records, ReadRecord readRecord) {
    records.clear();
    ListFileResult result;
    ArchiveReader reader;
    if (!reader.open(path)) {
        result.error = QStringLiteral("cannot open the file");
        return result;
    }
    int32_t index = -1;
    try {
        int32_t count = 0;
        if (!detail::readListHeader(reader, expectedVersion, result, count))
            return result;
        records.reserve(
            static_cast<size_t>(std::min<qint64>(std::max(count, 0), reader.remaining() / minRecordBytes)));
        for (index = 0; index < count; ++index)
            records.push_back(readRecord(reader));
        result.outcome = ListFileResult::Outcome::Loaded;
        result.recordsEnd = reader.position();
        result.records = std::max(count, 0);
    } catch (const ArchiveError& e) {
        detail::noteDamage(result, e, index);
    }
    return result;
}

// The same frame read record by record without keeping them: visitRecord reads one record and
// returns false to stop (the result then says Loaded as far as it came).
template <class VisitRecord>
ListFileResult visitVersionedList(const QString& path, int32_t expectedVersion, VisitRecord visitRecord) {
    ListFileResult result;
    ArchiveReader reader;
    if (!reader.open(path)) {
        result.error = QStringLiteral("cannot open the file");
        return result;
    }
    int32_t index = -1;
    try {
        int32_t count = 0;
        if (!detail::readListHeader(reader, expectedVersion, result, count))
            return result;
        for (index = 0; index < count; ++index)
            if (!visitRecord(reader))
                break;
        result.outcome = ListFileResult::Outcome::Loaded;
        result.recordsEnd = reader.position();
        result.records = std::max(count, 0);
    } catch (const ArchiveError& e) {
        detail::noteDamage(result, e, index);
    }
    return result;
}

} // namespace quill
