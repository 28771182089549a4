#pragma once

#include "accounts/AccountInfo.h"
#include "app/Settings.h"
#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <QString>
#include <optional>
#include <vector>

namespace quill {

// Delete in an IMAP folder: the messages are marked \Deleted on the server and expunged, and only
// then do their local copies and rows go (from `rows`, the folder's rows on screen, and from its
// index). The error text when the server refused; nothing changed locally then.
std::optional<QString> ImapDeleteMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                          std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                          const ServerTrust& trust);

// Moves messages between two folders of the same IMAP account on the server: copied to the
// destination mailbox, then deleted as above. The copies appear in the destination when it is next
// synchronised. The error text of the first failure; when a copy failed nothing is deleted.
std::optional<QString> ImapMoveMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER& destination, std::vector<MAIL_INFO>& rows,
                                        const std::vector<int>& selection, const ServerTrust& trust);

// Copies messages between two folders of the same IMAP account on the server; the copies appear in
// the destination when it is next synchronised. The error text when the server refused.
std::optional<QString> ImapCopyMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER& destination, const std::vector<MAIL_INFO>& rows,
                                        const std::vector<int>& selection, const ServerTrust& trust);

struct SentFiling {
    QString mailbox; // where it went, or was to go
    QString folder;  // the mailbox's local folder; empty when it has none
    bool folderMade = false;
    std::optional<QString> error; // the server refused (or could not be reached)
};
// Stores a sent message in the account's sent mailbox on the server: the one its last listing chose
// (ChooseSentMailbox), chosen now when none was; a mailbox the server lacks is created first. Its
// local folder is made when missing, so that the user sees where sent mail goes.
SentFiling ImapFileSentMessage(const ACCOUNT_INFO& account, const QByteArray& message,
                               const QString& dataRoot, const ServerTrust& trust);

} // namespace quill
