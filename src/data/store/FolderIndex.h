#pragma once

#include "store/MailIndexFile.h"
#include "store/MailInfo.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quill {

namespace mailkit {
class MailMessage;
}

// The message index (maildb.dat) of a folder directory and the operations on it. Every operation
// on one folder's index holds that folder's lock across its load, change and save, so the window
// and the workers never lose each other's rows; different folders do not wait for each other.

// Loads the rows; false (rows empty) when the index is missing, unreadable, damaged or of another version.
bool LoadIndex(std::vector<MAIL_INFO>& rows, const QString& folderPath);
// Loads only the rows of which the from, to or subject field satisfies `matches`, building none of
// the others (readMatchingMailIndexRows); false (rows empty) as LoadIndex.
bool LoadMatchingRows(std::vector<MAIL_INFO>& rows, const QString& folderPath,
                      const std::function<bool(const StoredText&)>& matches,
                      const std::function<bool()>& cancelled);
// Rewrites the whole index; false when it cannot be written (the old file then stays as it was).
bool SaveIndex(const std::vector<MAIL_INFO>& rows, const QString& folderPath);

// A row from a message file: sender, recipients, subject, date, priority and attachment flag.
// A file that cannot be read still gives a row (without those values). The caller sets the flags.
MAIL_INFO BuildRow(const QString& filePath);
// The same from a message already read from filePath.
MAIL_INFO BuildRow(const mailkit::MailMessage& message, const QString& filePath);

// Appends copies of the rows, moved into destinationFolder (same file names), skipping any whose
// path the index holds already (letter case ignored). A folder without a readable index is first
// indexed from its other message files, so that none of them drops out of sight.
bool AppendRows(const std::vector<MAIL_INFO>& rows, const QString& destinationFolder);
// Removes from the folder's index every row with the path of one of the given rows (letter case
// ignored). Nothing happens when the index cannot be loaded.
bool RemoveRows(const std::vector<MAIL_INFO>& rows, const QString& folderPath);

// A change of a row's read or flagged state, found by its file path (letter case ignored).
struct RowState {
    QString filePath;
    std::optional<int32_t> read;
    std::optional<int32_t> flagged;
    std::optional<int32_t> imapUid;
    IndexPlace place = {}; // where the row was loaded from, when known
};
// Applies the changes to the folder's index on disk; false when it cannot be read or written.
// Rows whose place is known change where their records stand; otherwise the index is written anew.
bool SetRowStates(const std::vector<RowState>& changes, const QString& folderPath);

// Puts a complete message file (readyFile, on the same file system) into the folder as `name` and
// its row into the index, as one step under the folder's lock: never over an existing file, and
// the row appended in place without reading the index again. On success row.filePath names the
// new file and readyFile is gone; on failure nothing changed in the folder.
bool AddMessageFile(const QString& readyFile, const QString& folderPath, const QString& name, MAIL_INFO& row);

// A complete message file waiting to enter a folder.
struct ReadyMessage {
    QString readyFile;
    QString name;
    MAIL_INFO row;
    bool added = false; // set when the message is in the folder and readyFile is gone
};
// The same for several messages, their rows appended in one write. A message whose name is taken
// stays out (and its readyFile stays); when the index cannot be written, none goes in. False
// unless every message was added.
bool AddMessageFiles(std::vector<ReadyMessage>& messages, const QString& folderPath);

// Rebuilds the index from the folder's .eml files (all read, none flagged), saves and returns the rows.
std::vector<MAIL_INFO> RebuildIndex(const QString& folderPath);

// Deletes every message file the folder's index names (files of this folder only) and rebuilds the
// index from the files that remain, all under the folder's lock. Nothing when the index cannot be read.
std::optional<std::vector<MAIL_INFO>> DeleteIndexedMessages(const QString& folderPath);

// Opens a local folder's index as the window does: loads it, or rebuilds it when it is missing,
// unreadable or of another version. Rows of this folder whose file is gone are dropped, and message
// files without a row get one (unread), so an interrupted store or move loses nothing from sight.
// Returns true when it had to be rebuilt.
bool OpenFolderIndex(std::vector<MAIL_INFO>& rows, const QString& folderPath);

int CountUnread(const std::vector<MAIL_INFO>& rows);
// The unread count of a folder that is not open, from its index (0 when it has none).
int CountUnreadInFolder(const QString& folderPath);

} // namespace quill
