/*
 * Carries out transfers and folder changes, either directly on local folders or on the IMAP server
 * while the window stays alive. Server work gets copies of the account, folders and rows, because
 * the session may change during the wait. Questions and failures are shown here, so callers need
 * only look at the result. Transferred tells them whether anything was done, whether it was a copy
 * and, for local work, the outcome with its counts. The view is left to the caller, though the
 * rows passed in are changed in place.
 */
#include "actions/ui/MailTransfers.h"

#include "actions/MailTransfer.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "session/Session.h"
#include "shell/WorkWhileLive.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>
#include <QDate>
#include <QMessageBox>
#include <QSet>

namespace quill {

namespace {} // namespace

MailTransfers::MailTransfers(const Session& session, QWidget* window,
                             std::function<void(const QString&)> showErrorBalloon)
    : session_(session), window_(window), showErrorBalloon_(std::move(showErrorBalloon)) {}

// Gives null for a local folder and for one without a matching account of type 1. The pointer
// leads into session_.accounts, so it is copied before any server work starts.
const ACCOUNT_INFO* MailTransfers::imapAccountOf(const MAIL_FOLDER& folder) const {
    if (!folder.isImap)
        return nullptr;
    for (const ACCOUNT_INFO& account : session_.accounts)
        if (account.accountName == folder.account && account.accountType == 1)
            return &account;
    return nullptr;
}

MailTransfers::Transferred MailTransfers::transfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination,
                                                   bool copy, std::vector<MAIL_INFO>& rows,
                                                   const std::vector<int>& selection) const {
    // Nothing selected, or a destination equal to the source, gives an empty result, which callers
    // read as not done.
    if (selection.empty() || (destination && SameFolder(destination->path, source.path)))
        return {};
    switch (RouteOfTransfer(source, destination, copy)) {
    case TransferRoute::Local:
        return transferLocally(source,
                               destination ? destination->path
                                           : DeletedItemsFolderOf(session_.accountDirectoryOf(&source)),
                               copy, rows, selection);
    case TransferRoute::AcrossAccounts:
        QMessageBox::critical(window_, LoadText(101), LoadText(219));
        return {};
    case TransferRoute::IntoServer:
        QMessageBox::critical(window_, LoadText(101), LoadText(221));
        return {};
    case TransferRoute::ServerToLocal:
        if (QMessageBox::question(window_, LoadText(101), LoadText(220),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            return transferLocally(source, destination->path, true, rows, selection);
        return {};
    case TransferRoute::Server:
        break;
    }
    const ACCOUNT_INFO* account = imapAccountOf(source);
    if (!account)
        return {};
    // The worker acts on copies: while it waits for the server the window may rebuild its folders
    // or gain a received row. What it removed then leaves the rows on screen.
    std::vector<MAIL_INFO> working = rows;
    // File paths identify the chosen messages after the wait, when positions in rows may have
    // shifted. Positions out of range are skipped.
    QSet<QString> chosen;
    for (int i : selection)
        if (i >= 0 && i < int(rows.size()))
            chosen.insert(rows[size_t(i)].filePath);
    std::optional<QString> error;
    // The error and the working rows are captured by reference and read right after this call;
    // everything else goes in by value. The trust data is read here, before the work starts.
    RunWhileWindowLives(
        window_, QCoreApplication::translate("quill::MailTransfers", "Waiting for the server..."),
        [&error, &working, account = *account, source, selection, copy, trust = readServerTrust(),
         destination = destination ? std::optional<MAIL_FOLDER>(*destination) : std::nullopt] {
            error = TransferOnServer(account, source, destination ? &*destination : nullptr, copy, working,
                                     selection, trust);
        });
    // On an error the rows on screen stay untouched.
    if (error) {
        QMessageBox::critical(window_, LoadText(101), *error);
        return {};
    }
    // What the worker removed is chosen minus what is left in working. With rows a, b, c and a, c
    // chosen, a worker that moved only a leaves b, c; chosen shrinks to a, and only a is erased. A
    // row d received meanwhile was not chosen and stays.
    if (!copy) {
        for (const MAIL_INFO& row : working)
            chosen.remove(row.filePath);
        std::erase_if(rows, [&chosen](const MAIL_INFO& row) { return chosen.contains(row.filePath); });
    }
    return {.done = true, .copied = copy, .destination = destination ? destination->path : QString()};
}

MailTransfers::Transferred MailTransfers::transferLocally(const MAIL_FOLDER& source,
                                                          const QString& destination, bool copy,
                                                          std::vector<MAIL_INFO>& rows,
                                                          const std::vector<int>& selection) const {
    if (SameFolder(destination, source.path))
        return {};
    const TransferOutcome outcome = TransferMessages(rows, source.path, selection, destination, copy);
    // Each file that failed gets its own message, yet the transfer still counts as done, so the
    // caller refreshes the view for those that did move.
    for (const QString& name : outcome.failedFileNames)
        QMessageBox::critical(window_, LoadText(101), FormatText(text::kCouldNotMoveFile, {name}));
    return {.done = true, .copied = copy, .destination = destination, .local = outcome};
}

MailTransfers::Transferred MailTransfers::archive(const MAIL_FOLDER& source, std::vector<MAIL_INFO>& rows,
                                                  const std::vector<int>& selection, bool* created) const {
    // The archive folder is ensured before the selection is looked at, so created can be true even
    // when the result is empty.
    const QString archive = EnsureArchiveFolder(session_.dataRoot(), QDate::currentDate(), created);
    if (selection.empty())
        return {};
    return transferLocally(source, archive, false, rows, selection);
}

// Reports a missing junk folder, but returns nothing silently when the given folder is the junk
// folder itself.
std::optional<MAIL_FOLDER> MailTransfers::junkFolderOf(const MAIL_FOLDER& folder) const {
    const std::optional<MAIL_FOLDER> junk = JunkFolderOf(session_.folders, folder);
    if (!junk) {
        QMessageBox::critical(
            window_, LoadText(101),
            folder.isImap
                ? QCoreApplication::translate("quill::MailTransfers",
                                              "This account has no junk folder on the server.")
                : QCoreApplication::translate("quill::MailTransfers", "This account has no junk folder."));
        return std::nullopt;
    }
    if (SameFolder(junk->path, folder.path))
        return std::nullopt;
    return junk;
}

bool MailTransfers::createFolder(const MAIL_FOLDER& place, const QString& name) const {
    const ACCOUNT_INFO* imap = imapAccountOf(place);
    const QString accountDirectory = session_.accountDirectoryOf(&place);
    bool created = false;
    // The same closure serves both ways. It owns a copy of the account, and an empty optional
    // becomes the null pointer that stands for a local folder.
    const auto work = [&created, imap = imap ? std::optional<ACCOUNT_INFO>(*imap) : std::nullopt,
                       accountDirectory, name, dataRoot = session_.dataRoot(), trust = readServerTrust()] {
        created = CreateMailFolder(imap ? &*imap : nullptr, accountDirectory, name, dataRoot, trust);
    };
    // Only server work needs the waiting window; local work runs at once on the calling thread.
    if (imap)
        RunWhileWindowLives(
            window_, QCoreApplication::translate("quill::MailTransfers", "Waiting for the server..."), work);
    else
        work();
    if (!created)
        QMessageBox::critical(window_, LoadText(101), LoadText(141));
    return created;
}

bool MailTransfers::deleteFolder(const MAIL_FOLDER& folder) const {
    const ACCOUNT_INFO* imap = imapAccountOf(folder);
    bool deleted = false;
    // Set when the folder counts as deleted but its local part remains. That is still a success,
    // so it returns true and shows a balloon instead of an error box.
    bool localLeft = false;
    const auto work = [&deleted, &localLeft, imap = imap ? std::optional<ACCOUNT_INFO>(*imap) : std::nullopt,
                       folder, trust = readServerTrust()] {
        deleted = DeleteMailFolder(imap ? &*imap : nullptr, folder, trust, &localLeft);
    };
    if (imap)
        RunWhileWindowLives(
            window_, QCoreApplication::translate("quill::MailTransfers", "Waiting for the server..."), work);
    else
        work();
    if (!deleted) {
        QMessageBox::critical(window_, LoadText(101), LoadText(143));
        return false;
    }
    if (localLeft)
        showErrorBalloon_(LoadText(222));
    return true;
}

} // namespace quill
