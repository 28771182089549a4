#pragma once

#include "accounts/AccountInfo.h"
#include "app/Settings.h"
#include "store/MailFolder.h"

#include <QString>
#include <optional>
#include <vector>

namespace quill {

namespace mailkit {
class ImapSession;
}

struct ImapFolderListOutcome {
    int added = 0;   // local folders made now
    int removed = 0; // local folders of mailboxes removed elsewhere, gone to the trash now
    std::optional<QString> error;
};

// Mirrors an IMAP account's mailboxes as local folders: makes sure the mailboxes "Junk E-mail",
// "Draft" and the sent mailbox (ChooseSentMailbox) exist on the server, then gives every mailbox the server
// lists a directory in the account's directory (an existing one whatever its letter case). A name that cannot
// be one directory (a hierarchy "/" in it) gets a cleaned directory name, and the mailbox's own name is kept
// in the directory. Folders of mailboxes removed elsewhere go as DropVanishedMailboxes says; when a listing
// lacks a mailbox it is listed once more at once.
ImapFolderListOutcome MirrorImapMailboxes(const ACCOUNT_INFO& account, const QString& dataRoot,
                                          const ServerTrust& trust);

struct VanishedMailboxes {
    int removed = 0; // folders gone to the trash now
    int missing = 0; // mailboxes this listing lacked that wait for the next one
};
// After a listing of the server's mailboxes (`names`): the folder of a mailbox that was listed
// before and is missing from two listings in a row goes to the desktop's trash (where there is
// none, it stays and is tried again); folders never listed, the Inbox and the standard mailboxes
// stay, and an empty listing changes nothing. The account directory remembers the listing.
VanishedMailboxes DropVanishedMailboxes(const QString& accountDirectory, const std::vector<QString>& names);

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

// Lists the mailboxes (into *listed when given) and chooses where the account's sent mail goes: the
// mailbox the server marks \Sent (RFC 6154), else "Sent", made on the server when it lacks it. The
// choice is kept in the account directory for the folder tree. Nothing when the listing failed.
std::optional<QString> ChooseSentMailbox(mailkit::ImapSession& session, const QString& accountDirectory,
                                         std::vector<QString>* listed = nullptr);

// The local folder of a mailbox, made when missing (*made tells): an existing directory of the name
// in any letter case, else a new one with a cleaned name that keeps the mailbox's own name in it.
// Empty for a name that cannot be a directory.
QString ImapFolderOfMailbox(const QString& accountDirectory, const QString& mailbox, bool* made);

} // namespace quill
