/*
 * Decides where a delete, move or copy of messages takes place, and carries out the server side of
 * it. RouteOfTransfer only classifies, from the two folders and the copy flag; TransferOnServer
 * then picks the IMAP call and does not check the route again, so a caller must have got Server
 * first. The folder functions at the end make a similar choice between server and local store by
 * whether an IMAP account is passed.
 */
#include "actions/MailTransfer.h"

#include "retrieval/ImapFolders.h"
#include "retrieval/ImapMessageOps.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

namespace quill {

TransferRoute RouteOfTransfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination, bool copy) {
    if (!destination)
        return source.isImap ? TransferRoute::Server : TransferRoute::Local;
    const bool sameAccount = destination->account == source.account;
    // A copy leaves its source alone, so a local destination settles it whatever the source is.
    // The same pair of folders as a move, IMAP to local, gives ServerToLocal instead.
    if (copy) {
        if (!destination->isImap)
            return TransferRoute::Local;
        if (!source.isImap)
            return TransferRoute::IntoServer;
        return sameAccount ? TransferRoute::Server : TransferRoute::AcrossAccounts;
    }
    if (!source.isImap)
        return destination->isImap ? TransferRoute::IntoServer : TransferRoute::Local;
    if (!destination->isImap)
        return TransferRoute::ServerToLocal;
    return sameAccount ? TransferRoute::Server : TransferRoute::AcrossAccounts;
}

std::optional<QString> TransferOnServer(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER* destination, bool copy,
                                        std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                        const ServerTrust& trust) {
    // A null destination means delete, whatever `copy` says; this test must come first because the
    // calls below dereference the pointer.
    if (!destination)
        return ImapDeleteMessages(account, source, rows, selection, trust);
    if (copy)
        return ImapCopyMessages(account, source, *destination, rows, selection, trust);
    return ImapMoveMessages(account, source, *destination, rows, selection, trust);
}

std::optional<MAIL_FOLDER> JunkFolderOf(const std::vector<MAIL_FOLDER>& folders, const MAIL_FOLDER& folder) {
    const MAIL_FOLDER junk = FindFolder(folders, folder.account, QLatin1String(kJunkDirName));
    // FindFolder reports a miss as a folder with a negative level, which becomes nullopt here.
    if (junk.level < 0)
        return std::nullopt;
    return junk;
}

bool CreateMailFolder(const ACCOUNT_INFO* imapAccount, const QString& accountDirectory, const QString& name,
                      const QString& dataRoot, const ServerTrust& trust) {
    // The IMAP call's result tests true on failure, hence the negation; CreateFolder already
    // returns true on success.
    if (imapAccount)
        return !ImapCreateFolder(*imapAccount, name, dataRoot, trust);
    return CreateFolder(accountDirectory, name);
}

bool DeleteMailFolder(const ACCOUNT_INFO* imapAccount, const MAIL_FOLDER& folder, const ServerTrust& trust,
                      bool* localLeft) {
    *localLeft = false;
    // Only the IMAP call can set *localLeft, so it is cleared beforehand for both branches. The
    // pointer must not be null.
    if (imapAccount)
        return !ImapDeleteFolder(*imapAccount, folder, trust, localLeft);
    return DeleteFolder(folder.path);
}

} // namespace quill
