/*
 * Carries out delete, move, copy and append on the IMAP server, each through a session opened for
 * that one call. Delete and move share the same path: the selection becomes a list of UIDs, the
 * server acts on them, and dropLocalCopies then brings the index, files and rows into line. The
 * selection holds positions in `rows`, so it stops being valid once rows are erased, which is why
 * that step comes last.
 */
#include "retrieval/ImapMessageOps.h"

#include "mailkit/ImapSession.h"
#include "retrieval/ImapFolders.h"
#include "retrieval/ServerEndpoints.h"
#include "store/FolderIndex.h"

#include <QFile>
#include <QSet>
#include <algorithm>

namespace quill {

namespace {

// Positions outside `rows` and rows with a negative imapUid are skipped, so the result can be
// shorter than the selection, or empty. With UIDs 41, -1 and 57, the selection {0, 2, 9} gives
// {41, 57}.
std::vector<uint32_t> uidsOf(const std::vector<MAIL_INFO>& rows, const std::vector<int>& selection) {
    std::vector<uint32_t> uids;
    for (int i : selection)
        if (i >= 0 && i < int(rows.size()) && rows[size_t(i)].imapUid >= 0)
            uids.push_back(uint32_t(rows[size_t(i)].imapUid));
    return uids;
}

// Removes the selected rows from the view and the index, and their files.
void dropLocalCopies(const MAIL_FOLDER& folder, std::vector<MAIL_INFO>& rows,
                     const std::vector<int>& selection) {
    // The rows are copied out first because the index and the file removal still need their data,
    // while `rows` itself is changed last.
    std::vector<MAIL_INFO> gone;
    QSet<int> selected(selection.begin(), selection.end());
    for (int i = 0; i < int(rows.size()); ++i)
        if (selected.contains(i))
            gone.push_back(rows[size_t(i)]);
    RemoveRows(gone, folder.path);
    for (const MAIL_INFO& row : gone)
        QFile::remove(row.filePath);
    // The counter turns each visited element back into its original position and is captured by
    // reference, so copies of the predicate share it. Selecting {1} in A, B, C tests 0, 1, 2 and
    // erases B.
    int i = 0;
    std::erase_if(rows, [&](const MAIL_INFO&) { return selected.contains(i++); });
}

// Expunge runs only after the marking succeeded; an empty result means both steps went through.
std::optional<QString> deleteOnServer(mailkit::ImapSession& session, const std::vector<uint32_t>& uids) {
    if (!session.SetDeleted(uids) || !session.Expunge())
        return session.error();
    return std::nullopt;
}

} // namespace

std::optional<QString> ImapDeleteMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                          std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                          const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect() || !session.SelectMailbox(ImapMailboxOf(folder)))
        return session.error();
    if (std::optional<QString> error = deleteOnServer(session, uidsOf(rows, selection)))
        return error;
    dropLocalCopies(folder, rows, selection);
    return std::nullopt;
}

std::optional<QString> ImapMoveMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER& destination, std::vector<MAIL_INFO>& rows,
                                        const std::vector<int>& selection, const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect() || !session.SelectMailbox(ImapMailboxOf(source)))
        return session.error();
    // Taken once, so that the copy and the deletion work on the same messages.
    const std::vector<uint32_t> uids = uidsOf(rows, selection);
    if (!session.Copy(uids, ImapMailboxOf(destination)))
        return session.error();
    // A failure here comes after the copy, so the messages are then in the destination mailbox as
    // well, and the local rows stay.
    if (std::optional<QString> error = deleteOnServer(session, uids))
        return error;
    dropLocalCopies(source, rows, selection);
    return std::nullopt;
}

std::optional<QString> ImapCopyMessages(const ACCOUNT_INFO& account, const MAIL_FOLDER& source,
                                        const MAIL_FOLDER& destination, const std::vector<MAIL_INFO>& rows,
                                        const std::vector<int>& selection, const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect() || !session.SelectMailbox(ImapMailboxOf(source)) ||
        !session.Copy(uidsOf(rows, selection), ImapMailboxOf(destination)))
        return session.error();
    return std::nullopt;
}

std::optional<QString> ImapAppendMessage(const ACCOUNT_INFO& account, const QByteArray& message,
                                         const QString& mailbox, const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect())
        return session.error();
    if (session.AppendMessage(mailbox, message))
        return std::nullopt;
    // The server may not have the mailbox yet (it answers TRYCREATE): made once, then tried again.
    const QString refused = session.error();
    // The mailbox is created only when the listing succeeds and lacks the name; if it is listed,
    // the refusal had another cause. Whichever step fails, the caller gets the first refusal, not
    // the later error.
    std::vector<QString> names;
    if (!session.ListMailboxes(names) || std::find(names.begin(), names.end(), mailbox) != names.end() ||
        !session.CreateMailbox(mailbox) || !session.AppendMessage(mailbox, message))
        return refused;
    return std::nullopt;
}

} // namespace quill
