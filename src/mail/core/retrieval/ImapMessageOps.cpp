#include "retrieval/ImapMessageOps.h"

#include "accounts/AccountDirectories.h"
#include "mailkit/HeaderBlock.h"
#include "mailkit/ImapSession.h"
#include "retrieval/ImapFolders.h"
#include "retrieval/ImapSync.h"
#include "retrieval/ServerEndpoints.h"
#include "store/FolderIndex.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace quill {

namespace {

// The UID of a row that lost it (after a rebuild or a crash, until the folder is synchronised
// again): the messages with its Message-ID are candidates, and the one whose UID gives the row's
// file name (which is made from the header and the UID) is it.
std::optional<uint32_t> findLostUid(mailkit::ImapSession& session, const MAIL_INFO& row) {
    QFile file(row.filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray message = file.readAll();
    qsizetype end = message.indexOf("\r\n\r\n");
    if (end < 0)
        end = message.indexOf("\n\n");
    const std::optional<QByteArray> messageId = mailkit::headerFieldValue(
        QByteArrayView(message).first(end < 0 ? message.size() : end), "Message-ID");
    std::vector<uint32_t> candidates;
    if (!messageId || messageId->isEmpty() || !session.SearchMessageId(*messageId, candidates))
        return std::nullopt;
    const QString name = QFileInfo(row.filePath).fileName();
    for (const uint32_t uid : candidates)
        if (ImapMessageFileName(message, uid).compare(name, Qt::CaseInsensitive) == 0)
            return uid;
    return std::nullopt;
}

// The UIDs of the selected rows, lost ones found again; the error when one cannot be found, and
// then nothing may be done: the server would act on fewer messages than the user chose.
std::optional<QString> selectedUids(mailkit::ImapSession& session, const std::vector<MAIL_INFO>& rows,
                                    const std::vector<int>& selection, std::vector<uint32_t>& uids) {
    for (int i : selection) {
        if (i < 0 || i >= int(rows.size()))
            continue;
        const MAIL_INFO& row = rows[size_t(i)];
        if (row.imapUid >= 0) {
            uids.push_back(uint32_t(row.imapUid));
        } else if (const std::optional<uint32_t> uid = findLostUid(session, row)) {
            uids.push_back(*uid);
        } else {
            if (!session.error().isEmpty())
                return session.error();
            return QCoreApplication::translate(
                       "quill::Receive",
                       "The server's copy of \"%1\" was not found; synchronise the folder and try again.")
                .arg(row.subject);
        }
    }
    return std::nullopt;
}

// Connects, selects the folder's mailbox and finds the UIDs of the selected rows; the error when
// any of it fails, and then the server has been asked to change nothing.
std::optional<QString> openSelection(mailkit::ImapSession& session, const MAIL_FOLDER& folder,
                                     const std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                     std::vector<uint32_t>& uids) {
    if (!session.Connect() || !session.SelectMailbox(ImapMailboxOf(folder)))
        return session.error();
    return selectedUids(session, rows, selection, uids);
}

// Removes the selected rows from the view and the index, and their files.
void dropLocalCopies(const MAIL_FOLDER& folder, std::vector<MAIL_INFO>& rows,
                     const std::vector<int>& selection) {
    std::vector<MAIL_INFO> gone;
    QSet<int> selected(selection.begin(), selection.end());
    for (int i = 0; i < int(rows.size()); ++i)
        if (selected.contains(i))
            gone.push_back(rows[size_t(i)]);
    RemoveRows(gone, folder.path);
    for (const MAIL_INFO& row : gone)
        QFile::remove(row.filePath);
    int i = 0;
    std::erase_if(rows, [&](const MAIL_INFO&) { return selected.contains(i++); });
}

std::optional<QString> deleteOnServer(mailkit::ImapSession& session, const std::vector<uint32_t>& uids) {
    if (!session.SetDeleted(uids) || !session.Expunge(uids))
        return session.error();
    return std::nullopt;
}

} // namespace

std::optional<QString> ImapDeleteMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                          std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                          const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    std::vector<uint32_t> uids;
    if (std::optional<QString> error = openSelection(session, folder, rows, selection, uids))
        return error;
    if (std::optional<QString> error = deleteOnServer(session, uids))
        return error;
    dropLocalCopies(folder, rows, selection);
    return std::nullopt;
}

std::optional<QString> ImapMoveMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER& destination, std::vector<MAIL_INFO>& rows,
                                        const std::vector<int>& selection, const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    std::vector<uint32_t> uids;
    if (std::optional<QString> error = openSelection(session, source, rows, selection, uids))
        return error;
    if (!session.Copy(uids, ImapMailboxOf(destination)))
        return session.error();
    if (std::optional<QString> error = deleteOnServer(session, uids))
        return error;
    dropLocalCopies(source, rows, selection);
    return std::nullopt;
}

std::optional<QString> ImapCopyMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER& destination, const std::vector<MAIL_INFO>& rows,
                                        const std::vector<int>& selection, const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    std::vector<uint32_t> uids;
    if (std::optional<QString> error = openSelection(session, source, rows, selection, uids))
        return error;
    if (!session.Copy(uids, ImapMailboxOf(destination)))
        return session.error();
    return std::nullopt;
}

SentFiling ImapFileSentMessage(const ACCOUNT_INFO& account, const QByteArray& message,
                               const QString& dataRoot, const ServerTrust& trust) {
    SentFiling filing;
    const QString accountDirectory = AccountDirectory(dataRoot, account);
    if (accountDirectory.isEmpty()) {
        filing.error = QStringLiteral("%1: no folder for this account").arg(account.accountName);
        return filing;
    }
    filing.mailbox = ImapSentMailbox(accountDirectory);
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect()) {
        filing.error = session.error();
        return filing;
    }
    if (filing.mailbox.isEmpty()) {
        if (const std::optional<QString> chosen = ChooseSentMailbox(session, accountDirectory))
            filing.mailbox = *chosen;
        else {
            filing.error = session.error();
            return filing;
        }
    }
    if (!session.AppendMessage(filing.mailbox, message)) {
        // The mailbox may be gone since it was chosen (the server answers TRYCREATE): made once,
        // then tried again.
        const QString refused = session.error();
        std::vector<QString> names;
        if (!session.ListMailboxes(names) ||
            std::find(names.begin(), names.end(), filing.mailbox) != names.end() ||
            !session.CreateMailbox(filing.mailbox) || !session.AppendMessage(filing.mailbox, message)) {
            filing.error = refused;
            return filing;
        }
    }
    filing.folder = ImapFolderOfMailbox(accountDirectory, filing.mailbox, &filing.folderMade);
    return filing;
}

} // namespace quill
