#pragma once

#include "archive/ArchiveReader.h"
#include "archive/ListFileResult.h"

#include <algorithm>
#include <vector>

namespace quill {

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
    int32_t index = -1; // -1 while the header is read
    try {
        result.version = reader.readInt32();
        if (*result.version != expectedVersion) {
            result.outcome = ListFileResult::Outcome::WrongVersion;
            result.error = QStringLiteral("unsupported version %1").arg(*result.version);
            return result;
        }
        const int32_t count = reader.readInt32(); // a negative count holds no records
        records.reserve(
            static_cast<size_t>(std::min<qint64>(std::max(count, 0), reader.remaining() / minRecordBytes)));
        for (index = 0; index < count; ++index)
            records.push_back(readRecord(reader));
        result.outcome = ListFileResult::Outcome::Loaded;
        result.recordsEnd = reader.position();
    } catch (const ArchiveError& e) {
        result.outcome = ListFileResult::Outcome::Damaged;
        result.errorOffset = e.offset();
        result.error = QStringLiteral("%1 at byte %2").arg(QString::fromStdString(e.what())).arg(e.offset());
        if (index >= 0)
            result.error += QStringLiteral(" (record %1)").arg(index + 1);
    }
    return result;
}

} // namespace quill
