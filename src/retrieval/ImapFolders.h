#pragma once

#include "accounts/AccountInfo.h"
#include "app/Settings.h"
#include "store/MailFolder.h"

#include <QString>
#include <optional>

namespace quill {

struct ImapFolderListOutcome {
    int added = 0;   // local folders made now
    int removed = 0; // local folders of mailboxes removed elsewhere, gone to the trash now
    std::optional<QString> error;
};

// Mirrors an IMAP account's mailboxes as local folders: makes sure the mailboxes "Junk E-mail",
// "Draft" and "Sent Items" exist on the server, then gives every mailbox the server lists a
// directory in the account's directory (an existing one whatever its letter case). A name that
// cannot be one directory (a hierarchy "/" in it) gets a cleaned directory name, and the mailbox's
// own name is kept in the directory. The folder of a mailbox the server listed last time and no
// longer lists goes to the desktop's trash (where there is none, it stays and is tried again);
// folders that were never listed stay.
ImapFolderListOutcome MirrorImapMailboxes(const ACCOUNT_INFO& account, const QString& dataRoot,
                                          const ServerTrust& trust);

// New folder in an IMAP account: the mailbox is created on the server (with the name as typed), then
// its local folder. The error text when the server refused.
std::optional<QString> ImapCreateFolder(const ACCOUNT_INFO& account, const QString& name,
                                        const QString& dataRoot, const ServerTrust& trust);
// Delete folder in an IMAP account: the mailbox is deleted on the server, then the local folder
// with everything in it. The error text when the server refused; *localLeft tells that the
// local folder could not be removed.
std::optional<QString> ImapDeleteFolder(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                        const ServerTrust& trust, bool* localLeft);

// The server's name of the mailbox a local folder mirrors.
QString ImapMailboxOf(const MAIL_FOLDER& folder);

} // namespace quill
