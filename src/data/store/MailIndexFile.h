#pragma once

#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"
#include "store/MailInfo.h"

#include <QByteArrayView>
#include <functional>
#include <optional>
#include <vector>

namespace quill {

constexpr int32_t kMailIndexVersion = 262;
inline constexpr char kMailIndexFileName[] = "maildb.dat";

template <> std::span<const RecordField<MAIL_INFO>> storedFields();

// A folder's maildb.dat (given by its file path). Loading fills rows with the rows read completely,
// each with the place of its record; callers treat anything but Loaded as a missing index.
ListFileResult readMailIndexFile(const QString& filePath, std::vector<MAIL_INFO>& rows);
// Changes the read, flagged or UID field of one row where its record stands, without rewriting
// the index: the record at the row's place must still be the row's (its file path, letter case
// ignored). False, with nothing written, when it is not or the file cannot be read or written.
bool setMailIndexRowInPlace(const QString& filePath, const MAIL_INFO& row, std::optional<int32_t> read,
                            std::optional<int32_t> flagged, std::optional<int32_t> imapUid);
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
bool writeMailIndexFile(const QString& filePath, const std::vector<MAIL_INFO>& rows);
// Appends rows to an index that loaded with `count` rows ending at byte `recordsEnd`, without
// rewriting it: the new records go after the last one (over whatever a crashed append left
// there), are flushed to the disk, and only then does the count at the head grow. A crash before
// that leaves the index as it was. False when any step failed.
bool appendMailIndexRows(const QString& filePath, int32_t count, qint64 recordsEnd,
                         const std::vector<MAIL_INFO>& rows);

} // namespace quill
