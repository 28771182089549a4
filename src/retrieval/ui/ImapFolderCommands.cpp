/*
 * Decides who does the work when messages or folders are handled in IMAP accounts: the server, the
 * caller's copyLocally, or nobody, with a message box giving the reason. Server calls block the
 * window's thread under a wait cursor, and the result is kept outside that block so that the
 * cursor is restored before a box opens. The server trust settings are read anew for each call.
 */
#include "retrieval/ui/ImapFolderCommands.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "retrieval/ImapFolders.h"
#include "retrieval/ImapMessageOps.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QApplication>
#include <QMessageBox>

namespace quill {

namespace {
// The wait cursor while the server answers.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so every set needs exactly one restore; tying the pair
    // to a scope ensures that on each way out.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

ImapFolderCommands::ImapFolderCommands(const std::vector<ACCOUNT_INFO>& accounts, QString dataRoot,
                                       QWidget* window, std::function<void(const QString&)> showErrorBalloon)
    : accounts_(accounts), dataRoot_(std::move(dataRoot)), window_(window),
      showErrorBalloon_(std::move(showErrorBalloon)) {}

// Gives null for a local folder and for a name that no IMAP account bears. The pointer leads into
// accounts_, so it must not be kept across a change of that list.
const ACCOUNT_INFO* ImapFolderCommands::accountOf(const MAIL_FOLDER& folder) const {
    if (!folder.isImap)
        return nullptr;
    for (const ACCOUNT_INFO& account : accounts_)
        if (account.accountName == folder.account && account.accountType == 1)
            return &account;
    return nullptr;
}

// A null destination means delete. True comes back only when the server did the work and `rows`
// lost the selected messages; a refusal, an error and a local copy all give false.
bool ImapFolderCommands::transfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination,
                                  std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                                  const std::function<void()>& copyLocally) const {
    if (selection.empty() || (destination && SameFolder(destination->path, source.path)))
        return false;
    // The order of these checks matters: once they are passed, the destination is either null or
    // an IMAP folder of the source's own account, which is what ImapMoveMessages needs.
    if (destination && destination->isImap && source.isImap && destination->account != source.account) {
        QMessageBox::critical(window_, LoadText(101), LoadText(219));
        return false;
    }
    if (destination && destination->isImap && !source.isImap) {
        QMessageBox::critical(window_, LoadText(101), LoadText(221));
        return false;
    }
    // A move to a local folder becomes a copy, once the user agrees. Nothing is deleted from the
    // source here, hence false.
    if (destination && !destination->isImap) {
        if (QMessageBox::question(window_, LoadText(101), LoadText(220),
                                  QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            copyLocally();
        return false;
    }
    // Also stops a delete in a local folder, for which no account is found.
    const ACCOUNT_INFO* account = accountOf(source);
    if (!account)
        return false;
    std::optional<QString> error;
    {
        const WaitCursor wait;
        error = destination
                    ? ImapMoveMessages(*account, source, *destination, rows, selection, readServerTrust())
                    : ImapDeleteMessages(*account, source, rows, selection, readServerTrust());
    }
    if (error)
        QMessageBox::critical(window_, LoadText(101), *error);
    return !error;
}

void ImapFolderCommands::copy(const MAIL_FOLDER& source, const MAIL_FOLDER& destination,
                              const std::vector<MAIL_INFO>& rows, const std::vector<int>& selection,
                              const std::function<void()>& copyLocally) const {
    if (selection.empty() || SameFolder(destination.path, source.path))
        return;
    // Copying to a local folder needs no question, unlike the move above, since the originals are
    // expected to stay.
    if (!destination.isImap) {
        copyLocally();
        return;
    }
    // The destination is an IMAP folder by now. Text 219 answers a source in another IMAP account,
    // text 221 a local source.
    if (!source.isImap || destination.account != source.account) {
        QMessageBox::critical(window_, LoadText(101), LoadText(source.isImap ? 219 : 221));
        return;
    }
    const ACCOUNT_INFO* account = accountOf(source);
    if (!account)
        return;
    std::optional<QString> error;
    {
        const WaitCursor wait;
        error = ImapCopyMessages(*account, source, destination, rows, selection, readServerTrust());
    }
    if (error)
        QMessageBox::critical(window_, LoadText(101), *error);
}

std::optional<MAIL_FOLDER> ImapFolderCommands::junkFolderOf(const MAIL_FOLDER& folder,
                                                            const std::vector<MAIL_FOLDER>& folders) const {
    // FindFolder returns a folder by value, and a negative level marks that none was found.
    const MAIL_FOLDER junk = FindFolder(folders, folder.account, QStringLiteral("Junk E-Mail"));
    if (junk.level < 0) {
        QMessageBox::critical(window_, LoadText(101),
                              QCoreApplication::translate("quill::CMainFrame",
                                                          "This account has no junk folder on the server."));
        return std::nullopt;
    }
    // The messages are already in the junk folder, so there is nothing to do and no box is shown.
    if (SameFolder(junk.path, folder.path))
        return std::nullopt;
    return junk;
}

bool ImapFolderCommands::createFolder(const ACCOUNT_INFO& account, const QString& name) const {
    std::optional<QString> error;
    {
        const WaitCursor wait;
        error = ImapCreateFolder(account, name, dataRoot_, readServerTrust());
    }
    // The box shows the fixed text 141; the server's own error text only decides that there was a
    // failure.
    if (error)
        QMessageBox::critical(window_, LoadText(101), LoadText(141));
    return !error;
}

bool ImapFolderCommands::deleteFolder(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder) const {
    // Filled in by ImapDeleteFolder. When it is set without an error, the deletion still counts as
    // done and the user gets only a balloon.
    bool localLeft = false;
    std::optional<QString> error;
    {
        const WaitCursor wait;
        error = ImapDeleteFolder(account, folder, readServerTrust(), &localLeft);
    }
    if (error) {
        QMessageBox::critical(window_, LoadText(101), LoadText(143));
        return false;
    }
    if (localLeft)
        showErrorBalloon_(LoadText(222));
    return true;
}

} // namespace quill
