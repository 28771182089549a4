#pragma once

#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"
#include "store/MailInfo.h"

#include <QByteArrayView>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace quill {

constexpr int32_t kMailIndexVersion = 262;
inline constexpr char kMailIndexFileName[] = "maildb.dat";

template <> std::span<const RecordField<MAIL_INFO>> storedFields();

// A removed row stays in its index until the next compaction, marked by these reserved bytes (which
// readers of the format keep but never interpret) and by a file path changed so that it names no
// message file. Every reader here skips it.
inline constexpr std::array<uint8_t, 8> kRemovedRowMark = {'Q', 'M', '-', 'g', 'o', 'n', 'e', 0x01};

// A folder's maildb.dat (given by its file path). Loading fills rows with the live rows read
// completely, each with the place of its record; result.records counts removed records too.
// Callers treat anything but Loaded as a missing index.
ListFileResult readMailIndexFile(const QString& filePath, std::vector<MAIL_INFO>& rows);
// The same, showing each live row to `eachRow` as soon as it is read (while its texts are fresh in
// the processor's cache).
ListFileResult readMailIndexFileShowingRows(const QString& filePath, std::vector<MAIL_INFO>& rows,
                                            const std::function<void(const MAIL_INFO&)>& eachRow);

// A change made to one row where its record stands, without rewriting the index.
struct InPlaceChange {
    std::optional<int32_t> read;
    std::optional<int32_t> flagged;
    std::optional<int32_t> imapUid;
    bool remove = false; // mark the row removed
};
// Applies the change to the record at `place`, which must still be the row of `rowPath` (letter
// case ignored) and not removed. Returns the row as it was stored before; nothing, with nothing
// written, when the record is not that row or the file cannot be read or written. Not flushed to
// the disk: a crash may lose the change, never the row.
std::optional<MAIL_INFO> changeMailIndexRowInPlace(const QString& filePath, int64_t place,
                                                   const QString& rowPath, const InPlaceChange& change);
// One text field of a stored row as the file holds it: UTF-16LE, or 8-bit Windows-1252 text of
// older files.
struct StoredText {
    QByteArrayView bytes;
    bool unicode = true;
};

// Reads only the rows whose from, to or subject field satisfies `matches` (the bytes are valid
// during the call only), building none of the others: a search passes over hundreds of thousands
// of rows. `cancelled`, when given, is asked every few hundred rows; a cancelled reading ends early
// with the rows found so far.
ListFileResult readMatchingMailIndexRows(const QString& filePath,
                                         const std::function<bool(const StoredText&)>& matches,
                                         std::vector<MAIL_INFO>& rows,
                                         const std::function<bool()>& cancelled = {});
// Writes the index whole, in place of the old one only once complete.
bool writeMailIndexFile(const QString& filePath, const std::vector<MAIL_INFO>& rows);
// The same, noting where each row's record starts.
bool writeMailIndexFileNotingPlaces(const QString& filePath, const std::vector<MAIL_INFO>& rows,
                                    std::vector<int64_t>& recordStarts);
// Appends rows to an index that loaded with `count` rows ending at byte `recordsEnd`, without
// rewriting it: the new records go after the last one (over whatever a crashed append left
// there), are flushed to the disk, and only then does the count at the head grow. A crash before
// that leaves the index as it was. False when any step failed. recordStarts as for writing.
bool appendMailIndexRows(const QString& filePath, int32_t count, qint64 recordsEnd,
                         const std::vector<MAIL_INFO>& rows, std::vector<int64_t>* recordStarts = nullptr);

} // namespace quill
