#pragma once

#include "accounts/AccountInfo.h"
#include "app/Settings.h"
#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <QString>
#include <optional>
#include <vector>

namespace quill {

// The way a delete, move or copy of messages goes. An IMAP folder mirrors a mailbox: what happens
// to its messages happens on the server first.
enum class TransferRoute {
    Local,          // in the local store: local folders, a delete into the account's Deleted Items,
                    // and a copy into a local folder (of an IMAP folder's local copies too)
    Server,         // on the server of the one IMAP account both folders belong to (a delete: there)
    AcrossAccounts, // between two IMAP accounts: refused
    IntoServer,     // from a local folder into an IMAP folder: refused
    ServerToLocal,  // a move out of an IMAP folder into a local one: refused, a local copy offered
};

// The route of a delete (no destination), move or copy of messages of `source`.
TransferRoute RouteOfTransfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination, bool copy);

// The server side of a delete, move or copy on the Server route: the selected rows of the source
// folder's rows on screen; those that left it are taken out of `rows` (and out of its index). It
// waits for the server: run it off the window's thread. The error text when the server refused;
// nothing changed locally then.
std::optional<QString> TransferOnServer(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER* destination, bool copy,
                                        std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                        const ServerTrust& trust);

// The junk folder of a folder's account (of "Local" for local folders), from the folder list.
std::optional<MAIL_FOLDER> JunkFolderOf(const std::vector<MAIL_FOLDER>& folders, const MAIL_FOLDER& folder);

// New folder and Delete folder, in the local store or, for an IMAP account (`imapAccount`), on its
// server first (which waits for the server: run it off the window's thread). False when the folder
// could not be made or removed; *localLeft tells that an IMAP folder went on the server but its
// local folder could not be removed.
bool CreateMailFolder(const ACCOUNT_INFO* imapAccount, const QString& accountDirectory, const QString& name,
                      const QString& dataRoot, const ServerTrust& trust);
bool DeleteMailFolder(const ACCOUNT_INFO* imapAccount, const MAIL_FOLDER& folder, const ServerTrust& trust,
                      bool* localLeft);

} // namespace quill
