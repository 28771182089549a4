/*
 * Carries out delete, move, copy and folder changes for IMAP folders, starting from the window's
 * code and leaving the server work to RunWhileWindowLives. Each such call gets a lambda holding
 * copies of the account and its other inputs, and hands back an optional error text, where no
 * value means success. Moves and copies first settle the cases that need no server, then look up
 * the account of the source. The account list is held by reference, so it must outlive this
 * object.
 */
#include "retrieval/ui/ImapFolderCommands.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "retrieval/ImapFolders.h"
#include "retrieval/ImapMessageOps.h"
#include "shell/WorkWhileLive.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QSet>

namespace quill {

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("quill::ImapFolderCommands", text);
}

} // namespace

ImapFolderCommands::ImapFolderCommands(const std::vector<ACCOUNT_INFO>& accounts, QString dataRoot,
                                       QWidget* window, std::function<void(const QString&)> showErrorBalloon)
    : accounts_(accounts), dataRoot_(std::move(dataRoot)), window_(window),
      showErrorBalloon_(std::move(showErrorBalloon)) {}

// The result points into accounts_ and is good only until that list changes, which is why the
// workers capture the account by value. A matching name is not enough: the account must also be of
// type 1. Callers here treat null as nothing to do and show no message.
const ACCOUNT_INFO* ImapFolderCommands::accountOf(const MAIL_FOLDER& folder) const {
    if (!folder.isImap)
        return nullptr;
    for (const ACCOUNT_INFO& account : accounts_)
        if (account.accountName == folder.account && account.accountType == 1)
            return &account;
    return nullptr;
}

bool ImapFolderCommands::transfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination,
                                  std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                  const std::function<void()>& copyLocally) const {
    if (selection.empty() || (destination && SameFolder(destination->path, source.path)))
        return false;
    if (destination && destination->isImap && source.isImap && destination->account != source.account) {
        QMessageBox::critical(window_, LoadText(101), LoadText(219));
        return false;
    }
    if (destination && destination->isImap && !source.isImap) {
        QMessageBox::critical(window_, LoadText(101), LoadText(221));
        return false;
    }
    // After this check a destination that is present can only be an IMAP folder of the source's
    // own account, and an absent one means delete; the worker's choice below depends on that.
    if (destination && !destination->isImap) {
        if (QMessageBox::question(window_, LoadText(101), LoadText(220),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            copyLocally();
        // False after either answer, because this path takes nothing out of `rows`, even when the
        // copy ran.
        return false;
    }
    const ACCOUNT_INFO* account = accountOf(source);
    if (!account)
        return false;
    // The worker acts on copies: while it waits for the server the window may rebuild its folders
    // or gain a received row. What it removed then leaves the rows on screen.
    std::vector<MAIL_INFO> working = rows;
    // Messages are remembered by file path, since their row numbers may no longer fit once the
    // wait is over. Selection entries outside the list are skipped.
    QSet<QString> chosen;
    for (int i : selection)
        if (i >= 0 && i < int(rows.size()))
            chosen.insert(rows[size_t(i)].filePath);
    std::optional<QString> error;
    // `error` and `working` are captured by reference and read right afterwards, so this relies on
    // the call returning only when the work has ended. The server trust is read while the lambda
    // is built, before the worker starts.
    RunWhileWindowLives(
        window_, tr("Waiting for the server..."),
        [&error, &working, account = *account, source, selection, trust = readServerTrust(),
         destination = destination ? std::optional<MAIL_FOLDER>(*destination) : std::nullopt] {
            error = destination ? ImapMoveMessages(account, source, *destination, working, selection, trust)
                                : ImapDeleteMessages(account, source, working, selection, trust);
        });
    if (error) {
        QMessageBox::critical(window_, LoadText(101), *error);
        return false;
    }
    // What is still in `working` was not removed, so it leaves the set. With rows A, B, C and A
    // and C chosen, a worker that leaves B and C reduces the set to A, and only A is erased from
    // the screen.
    for (const MAIL_INFO& row : working)
        chosen.remove(row.filePath);
    std::erase_if(rows, [&chosen](const MAIL_INFO& row) { return chosen.contains(row.filePath); });
    return true;
}

void ImapFolderCommands::copy(const MAIL_FOLDER& source, const MAIL_FOLDER& destination,
                              const std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                              const std::function<void()>& copyLocally) const {
    if (selection.empty() || SameFolder(destination.path, source.path))
        return;
    if (!destination.isImap) {
        copyLocally();
        return;
    }
    // The destination is an IMAP folder from here on. A local source gets text 221 whatever its
    // account name; an IMAP source in another account gets 219.
    if (!source.isImap || destination.account != source.account) {
        QMessageBox::critical(window_, LoadText(101), LoadText(source.isImap ? 219 : 221));
        return;
    }
    const ACCOUNT_INFO* account = accountOf(source);
    if (!account)
        return;
    std::optional<QString> error;
    RunWhileWindowLives(
        window_, tr("Waiting for the server..."),
        [&error, account = *account, source, destination, rows, selection, trust = readServerTrust()] {
            error = ImapCopyMessages(account, source, destination, rows, selection, trust);
        });
    if (error)
        QMessageBox::critical(window_, LoadText(101), *error);
}

std::optional<MAIL_FOLDER> ImapFolderCommands::junkFolderOf(const MAIL_FOLDER& folder,
                                                            const std::vector<MAIL_FOLDER>& folders) const {
    const MAIL_FOLDER junk = FindFolder(folders, folder.account, QString::fromLatin1(kJunkDirName));
    // A negative level is how the lookup reports that no folder matched.
    if (junk.level < 0) {
        QMessageBox::critical(window_, LoadText(101),
                              QCoreApplication::translate("quill::CMainFrame",
                                                          "This account has no junk folder on the server."));
        return std::nullopt;
    }
    if (SameFolder(junk.path, folder.path))
        return std::nullopt;
    return junk;
}

bool ImapFolderCommands::createFolder(const ACCOUNT_INFO& account, const QString& name) const {
    std::optional<QString> error;
    RunWhileWindowLives(window_, tr("Waiting for the server..."),
                        [&error, account, name, dataRoot = dataRoot_, trust = readServerTrust()] {
                            error = ImapCreateFolder(account, name, dataRoot, trust);
                        });
    // The returned error only decides that a message appears; its own wording is replaced by the
    // fixed text.
    if (error)
        QMessageBox::critical(window_, LoadText(101), LoadText(141));
    return !error;
}

bool ImapFolderCommands::deleteFolder(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder) const {
    bool localLeft = false;
    std::optional<QString> error;
    RunWhileWindowLives(window_, tr("Waiting for the server..."),
                        [&error, &localLeft, account, folder, trust = readServerTrust()] {
                            error = ImapDeleteFolder(account, folder, trust, &localLeft);
                        });
    if (error) {
        QMessageBox::critical(window_, LoadText(101), LoadText(143));
        return false;
    }
    // The call gave no error, so the deletion still counts as done; a local remainder is only
    // mentioned in a balloon.
    if (localLeft)
        showErrorBalloon_(LoadText(222));
    return true;
}

} // namespace quill
