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

// Stores a message in a mailbox of the account's server (a sent message in "Sent"); a mailbox the
// server does not have is created first. The error text when the server refused.
std::optional<QString> ImapAppendMessage(const ACCOUNT_INFO& account, const QByteArray& message,
                                         const QString& mailbox, const ServerTrust& trust);

} // namespace quill
