#pragma once

#include "retrieval/ReceivePass.h"

namespace quill {

enum class ImapSyncMode {
    Download,    // the folder has no index yet: every message of the mailbox
    Incremental, // messages above the highest UID held (opening the folder, every receive pass)
    Full,        // every message, and local copies of messages gone from the server are removed
};

struct ImapSyncOutcome {
    int newUnseen = 0; // messages fetched now that the server had not marked \Seen
    int fetched = 0;
    std::optional<QString> error; // the text the user is shown
};

// Brings the local copy of one IMAP folder up to date. Each fetched message is written to its file
// (named by a digest of its header and UID, so different messages never share a file) and enters
// the index at once; a message is fetched only once. When the server's UIDVALIDITY of the mailbox
// changed since the last time, the folder is downloaded afresh. Refused while a receive pass or
// other mail work runs on the data root.
ImapSyncOutcome SynchroniseImapFolder(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                      ImapSyncMode mode, const ReceiveContext& context);

// The same within work that already holds the data root's lock (the receive pass).
ImapSyncOutcome SynchroniseImapFolderLocked(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                            ImapSyncMode mode, const ReceiveContext& context);

// The file name of a message of an IMAP folder: 32 hex digits of an MD5 digest of its raw header
// and its UID, then ".eml".
QString ImapMessageFileName(const QByteArray& message, uint32_t uid);

} // namespace quill
