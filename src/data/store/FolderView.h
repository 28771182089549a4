#pragma once

#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace quill {

// The rows of a folder on screen are a view of its index: a change is made in the index on disk
// first and only then in the rows shown, so the view never holds anything that needs saving and
// never overwrites rows that others appended meanwhile.

// Reads the rows of a folder being opened (see OpenFolderIndex). An IMAP folder without an index
// shows none until its download brings them. Returns whether the folder had an index.
bool OpenShownFolder(const MAIL_FOLDER& folder, std::vector<MAIL_INFO>& rows);

// Sets read and/or flagged of the rows at the positions; false (rows unchanged) when the index
// could not be changed.
bool SetShownRowStates(std::vector<MAIL_INFO>& rows, const QString& folderPath,
                       const std::vector<int>& positions, std::optional<int32_t> read,
                       std::optional<int32_t> flagged);

// Mark and Read/Unread on the selection: every selected row gets the negation of the first one's value.
bool ToggleShownRows(std::vector<MAIL_INFO>& rows, const QString& folderPath,
                     const std::vector<int>& positions, int32_t MAIL_INFO::*field);

} // namespace quill
