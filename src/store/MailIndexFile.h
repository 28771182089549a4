#pragma once

#include "archive/ListFileResult.h"
#include "store/MailInfo.h"

#include <vector>

namespace quill {

constexpr int32_t kMailIndexVersion = 262;
inline constexpr char kMailIndexFileName[] = "maildb.dat";

// A folder's maildb.dat (given by its file path). Loading fills rows with the rows read completely;
// callers treat anything but Loaded as a missing index.
ListFileResult readMailIndexFile(const QString& filePath, std::vector<MAIL_INFO>& rows);
bool writeMailIndexFile(const QString& filePath, const std::vector<MAIL_INFO>& rows);
// Appends rows to an index that loaded with `count` rows ending at byte `recordsEnd`, without
// rewriting it: the new records go after the last one (over whatever a crashed append left
// there), are flushed to the disk, and only then does the count at the head grow. A crash before
// that leaves the index as it was. False when any step failed.
bool appendMailIndexRows(const QString& filePath, int32_t count, qint64 recordsEnd,
                         const std::vector<MAIL_INFO>& rows);

} // namespace quill
