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

} // namespace quill
