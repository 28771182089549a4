/*
 * Registers the folder and message commands in the command table and carries them out on the
 * session's open folder. Selections are positions into session_.currentRows, so a command that
 * removes rows has to refill the view before positions are used again. Delete, move, copy, junk
 * and drag all end in transferSelection, which lets MailTransfers do the work and passes the
 * result to showTransfer; archiving joins them there. Changes to the set of folders are announced
 * with foldersChanged, changes to one folder with folderStateChanged.
 */
#include "actions/ui/MailActions.h"

#include "accounts/AccountDirectories.h"
#include "actions/ui/MailView.h"
#include "actions/ui/MessageCommands.h"
#include "app/DataRoot.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "display/ui/CSourceDlg.h"
#include "session/Session.h"
#include "shell/CommandAvailability.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/FolderTreeWidget.h"
#include "shell/MessageListRules.h"
#include "shell/OpenFolder.h"
#include "store/FolderIndex.h"
#include "store/FolderView.h"
#include "store/MessageOperations.h"
#include "store/StoreLayout.h"
#include "store/ui/FolderNameDlg.h"
#include "store/ui/SelectFolderDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QThread>
#include <numeric>

namespace quill {

// The window becomes the QObject parent and so deletes this object. The registered callbacks
// capture this, and the table, session and view are held by reference, so none of them may be used
// after its owner is gone.
MailActions::MailActions(CommandTable& commands, Session& session, MailView& view, QWidget* window,
                         std::function<void(const QString&)> showErrorBalloon)
    : QObject(window), commands_(commands), session_(session), view_(view), window_(window),
      transfers_(session, window, std::move(showErrorBalloon)) {
    commands.add({.id = kCmdNewFolder,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "New folder"),
                  .icon = "folder-new",
                  .tip = kCmdNewFolder,
                  .run = [this] { newFolder(); }});
    commands.add({.id = kCmdRenameFolder,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Rename folder"),
                  .icon = "folder-rename",
                  .tip = kCmdRenameFolder,
                  .state = FolderChangeState,
                  .run = [this] { renameFolder(); }});
    commands.add({.id = kCmdDeleteFolder,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Delete folder"),
                  .icon = "folder-delete",
                  .tip = kCmdDeleteFolder,
                  .state = FolderChangeState,
                  .run = [this] { deleteFolder(); }});
    commands.add({.id = kCmdMarkAllRead,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Mark all messages in folder as read"),
                  .icon = "read-unread",
                  .tip = kCmdMarkAllRead,
                  .state = MarkAllReadState,
                  .run = [this] { markAll(true); }});
    commands.add({.id = kCmdMarkAllUnread,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Mark all messages in folder as unread"),
                  .icon = "read-unread",
                  .tip = kCmdMarkAllUnread,
                  .state = MarkAllUnreadState,
                  .run = [this] { markAll(false); }});
    commands.add({.id = kCmdDeleteAllMessages,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Delete all messages "),
                  .icon = "delete",
                  .state = DeleteAllState,
                  .run = [this] { deleteAllMessages(); }});
    commands.add({.id = kCmdRebuildFolderDb,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Rebuild folder DB"),
                  .icon = "rebuild",
                  .tip = kCmdRebuildFolderDb,
                  .run = [this] { rebuildFolderIndex(); }});
    // The pointer to member picks the field to flip, so marking and read/unread share one method.
    commands.add(MessageCommand(kCmdMark, FlagState, [this] { toggleSelected(&MAIL_INFO::flagged); }));
    commands.add(
        MessageCommand(kCmdReadUnread, ReadUnreadState, [this] { toggleSelected(&MAIL_INFO::read); }));
    commands.add(MessageCommand(kCmdDelete, DeleteState, [this] { deleteSelection(); }));
    commands.add(MessageCommand(kCmdArchive, ArchiveState, [this] { archiveSelection(); }));
    commands.add({.id = kCmdMove,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Move..."),
                  .icon = "move",
                  .state = MoveCopyState,
                  .run = [this] { transferToChosenFolder(false); }});
    commands.add({.id = kCmdCopy,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Copy..."),
                  .icon = "copy",
                  .state = MoveCopyState,
                  .run = [this] { transferToChosenFolder(true); }});
    commands.add({.id = kCmdSaveAs,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Save As..."),
                  .icon = "save-as",
                  .tip = text::kSaveAsTip,
                  .state = SaveAsState,
                  .run = [this] { saveSelectedAs(); }});
    struct ClipboardCommand {
        int id;
        const char* text;
        ClipboardPart part;
    };
    const ClipboardCommand clipboardCommands[] = {
        {kCmdCopySender, QT_TRANSLATE_NOOP("quill::Menu", "Sender"), ClipboardPart::Sender},
        {kCmdCopyReceiver, QT_TRANSLATE_NOOP("quill::Menu", "Receiver"), ClipboardPart::Receiver},
        {kCmdCopyCcReceiver, QT_TRANSLATE_NOOP("quill::Menu", "CC Receiver"), ClipboardPart::CcReceiver},
        {kCmdCopySubject, QT_TRANSLATE_NOOP("quill::Menu", "Subject"), ClipboardPart::Subject},
        {kCmdCopyMessage, QT_TRANSLATE_NOOP("quill::Menu", "Message"), ClipboardPart::Message},
        {kCmdCopySource, QT_TRANSLATE_NOOP("quill::Menu", "EMail source"), ClipboardPart::Source},
    };
    // The part is copied into each callback, because c and the table it comes from are gone once
    // the constructor returns.
    for (const ClipboardCommand& c : clipboardCommands)
        commands.add({.id = c.id, .text = c.text, .run = [this, part = c.part] { copyToClipboard(part); }});
    commands.add({.id = kCmdShowSource,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Show source..."),
                  .icon = "source",
                  .run = [this] { showSource(); }});
    commands.add({.id = kCmdImport,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Import..."),
                  .icon = "import",
                  .tip = kCmdImport,
                  .run = [this] { importMail(); }});
}

// ---------------------------------------------------------------- folders

void MailActions::newFolder() {
    const MAIL_FOLDER* folder = view_.currentFolder();
    if (!folder || !view_.folderItemSelected() || folder->account == QLatin1String(kLocalDirName))
        return;
    FolderNameDlg dialog(LoadText(185), QString(), window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Copied before foldersChanged, since the folder pointer need not survive a change of the
    // folder list.
    const QString account = folder->account;
    const QString name = dialog.name();
    if (!transfers_.createFolder(*folder, name))
        return;
    view_.foldersChanged(false);
    const MAIL_FOLDER created = FindFolder(session_.folders, account, name);
    // The view selects folders by index, so the new folder is looked up again by its path in the
    // current list.
    for (size_t i = 0; i < session_.folders.size(); ++i)
        if (session_.folders[i].path == created.path)
            view_.showFolder(static_cast<int>(i));
}

void MailActions::renameFolder() {
    if (!view_.folderItemSelected() || IsSpecialFolder(view_.currentFolder()->dirName))
        return;
    const int index = view_.currentFolderIndex();
    MAIL_FOLDER& folder = session_.folders[static_cast<size_t>(index)];
    FolderNameDlg dialog(tr("Rename folder"), folder.title, window_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the title changes; path and directory name stay, so lookups by path still find the
    // folder.
    folder.title = dialog.name();
    view_.folderStateChanged(index);
}

void MailActions::deleteFolder() {
    if (!view_.folderItemSelected() || IsSpecialFolder(view_.currentFolder()->dirName))
        return;
    if (QMessageBox::critical(window_, LoadText(101), LoadText(142), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    // A failure has already been reported by MailTransfers, and the open folder stays as it is.
    if (!transfers_.deleteFolder(*view_.currentFolder()))
        return;
    // Cleared before the view hears of the change. An empty path also makes transfer, archive and
    // rebuild return early until another folder is open.
    session_.currentFolderPath.clear(); // its index went with it
    session_.currentRows.clear();
    view_.foldersChanged(true);
}

void MailActions::markAll(bool read) {
    // The state helper takes a list of positions, so all of them are listed: 3 rows give 0, 1, 2.
    std::vector<int> all(session_.currentRows.size());
    std::iota(all.begin(), all.end(), 0);
    SetShownRowStates(session_.currentRows, session_.currentFolderPath, all, read ? 1 : 0, std::nullopt);
    view_.rowsChanged({});
    view_.currentUnreadChanged();
}

void MailActions::deleteAllMessages() {
    // Works on the folder picked in the tree, which need not be the one whose messages are listed.
    const int index = view_.treeFolderIndex();
    if (index < 0)
        return;
    MAIL_FOLDER& folder = session_.folders[static_cast<size_t>(index)];
    std::vector<MAIL_INFO> remaining;
    if (!DeleteAllMessages(folder, &remaining))
        return;
    // The rows on screen belong to the open folder, so they are replaced only when that is the
    // folder just emptied.
    if (index == view_.currentFolderIndex()) {
        session_.currentRows = std::move(remaining);
        view_.refillList(0);
    }
    folder.unreadCount = 0;
    view_.folderStateChanged(index);
}

void MailActions::rebuildFolderIndex() {
    if (session_.currentFolderPath.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The index file has to go before the folder is opened again, or the old rows could be read
    // back from it. No return may come between setting and restoring the cursor, as the calls must
    // pair up.
    QFile::remove(JoinPath(session_.currentFolderPath, QString::fromLatin1(kMailIndexFileName)));
    OpenFolderIndex(session_.currentRows, session_.currentFolderPath);
    view_.refillList(-1);
    view_.currentUnreadChanged();
    QApplication::restoreOverrideCursor();
    if (view_.currentFolder() && view_.currentFolder()->isImap)
        commands_.trigger(kCmdFullFolderSync); // the server gives the rebuilt rows their UIDs back
}

// Imports nothing itself: it opens the data root in the file manager and then shows a message over
// it.
void MailActions::importMail() {
    OpenFolderInFileManager(window_, session_.dataRoot());
    // The pause gives the file manager time to open before this window is raised above it. It
    // blocks the GUI thread for a quarter of a second.
    QThread::msleep(250);
    window_->raise();
    window_->activateWindow();
    QMessageBox::information(window_, LoadText(101), LoadText(327));
}

// ---------------------------------------------------------------- messages

void MailActions::toggleSelected(int32_t MAIL_INFO::*field) {
    // The view's read mark is stopped before the rows are toggled, so that it does not interfere
    // with the state the user sets by hand. Flagging leaves it alone.
    if (field == &MAIL_INFO::read)
        view_.stopReadMark();
    // Taken once, so that the rows redrawn are exactly those toggled.
    const std::vector<int> selection = view_.selectedRowPositions();
    ToggleShownRows(session_.currentRows, session_.currentFolderPath, selection, field);
    view_.rowsChanged(selection);
    if (field == &MAIL_INFO::read)
        view_.currentUnreadChanged();
}

void MailActions::deleteSelection() {
    // A null destination stands for deletion.
    transferSelection(nullptr, false);
}

void MailActions::transferSelection(const MAIL_FOLDER* destination, bool copy) {
    const std::vector<int> selection = view_.selectedRowPositions();
    const MAIL_FOLDER* current = view_.currentFolder();
    if (!current || selection.empty() || session_.currentFolderPath.isEmpty())
        return;
    view_.stopReadMark();
    // The first selected position is kept for the refill: with rows 4 and 5 moved away, position 4
    // holds what was row 6.
    showTransfer(transfers_.transfer(*current, destination, copy, session_.currentRows, selection),
                 selection.front());
}

// Brings the view up to date after a transfer; a result that is not done, such as a refused or
// failed one, changes nothing.
void MailActions::showTransfer(const MailTransfers::Transferred& done, int firstPosition) {
    if (!done.done)
        return;
    // A copy leaves the listed rows as they were, so the list keeps its place.
    if (!done.copied)
        view_.refillList(firstPosition);
    view_.currentUnreadChanged();
    // Only a transfer between local folders brings back an unread count for the destination; after
    // one on the server there is none to show.
    if (!done.local)
        return;
    // Looked up by path, because the destination may come from a freshly built tree and not from
    // session_.folders. A negative level means that it was not found.
    const MAIL_FOLDER target = FindFolderByPath(session_.folders, done.destination);
    for (size_t i = 0; i < session_.folders.size(); ++i)
        if (target.level >= 0 && session_.folders[i].path == target.path) {
            session_.folders[i].unreadCount = done.local->destinationUnread;
            view_.folderStateChanged(static_cast<int>(i));
        }
}

void MailActions::moveSelectionToJunk() {
    const MAIL_FOLDER* current = view_.currentFolder();
    if (!current)
        return;
    // Empty when there is no junk folder, which has been reported by then, and also when the
    // messages already lie in it.
    if (const std::optional<MAIL_FOLDER> junk = transfers_.junkFolderOf(*current))
        transferSelection(&*junk, false);
}

void MailActions::moveSelectionTo(const MAIL_FOLDER& destination) {
    const MAIL_FOLDER* current = view_.currentFolder();
    if (!current)
        return;
    // Messages that leave on the server: the next synchronisation of this folder starts afresh.
    if (current->isImap)
        session_.folders[size_t(view_.currentFolderIndex())].lastSync = 0;
    transferSelection(&destination, false);
}

void MailActions::dropSelectionOn(int folderIndex) {
    if (folderIndex < 0 || folderIndex >= static_cast<int>(session_.folders.size()))
        return;
    // A copy, not a reference into the list: a transfer on the server waits while the window goes
    // on working, and the folder list may be rebuilt meanwhile.
    const MAIL_FOLDER destination = session_.folders[static_cast<size_t>(folderIndex)];
    transferSelection(&destination, false);
}

void MailActions::transferToChosenFolder(bool copy) {
    if (view_.selectedRowPositions().empty() || !view_.currentFolder())
        return;
    // The tree is built anew from the data root and the accounts rather than taken from the
    // session's list.
    SelectFolderDlg dialog(BuildFolderTree(session_.dataRoot(), session_.accounts, DefaultFolderColour()),
                           session_.currentFolderPath, window_);
    // A negative level means that OK was pressed without a folder chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFolder().level < 0)
        return;
    const MAIL_FOLDER destination = dialog.selectedFolder();
    transferSelection(&destination, copy);
}

void MailActions::archiveSelection() {
    const std::vector<int> selection = view_.selectedRowPositions();
    const MAIL_FOLDER* current = view_.currentFolder();
    if (!current || selection.empty() || session_.currentFolderPath.isEmpty())
        return;
    view_.stopReadMark();
    bool created = false;
    showTransfer(transfers_.archive(*current, session_.currentRows, selection, &created), selection.front());
    // Comes after showTransfer and does not depend on its result, since a new archive folder may
    // have been made even if no message was moved.
    if (created)
        view_.foldersChanged(false);
}

void MailActions::saveSelectedAs() {
    const std::optional<MAIL_INFO> marked = view_.markedMessage();
    if (!marked)
        return;
    // The save dialog takes its title from the command's own text.
    const QString target = QFileDialog::getSaveFileName(window_, commands_.action(kCmdSaveAs)->text(),
                                                        ProposedSaveName(marked->subject), LoadText(153));
    // An empty name means that the dialog was cancelled, which is no error.
    if (!target.isEmpty() && !SaveMessageAs(marked->filePath, target))
        QMessageBox::critical(window_, LoadText(101),
                              tr("The message could not be saved as '%1'.").arg(target));
}

void MailActions::copyToClipboard(ClipboardPart part) {
    QStringList files;
    // Only file paths are passed on, so the clipboard text is made from the stored messages and
    // not from the index rows.
    for (const MAIL_INFO& row : view_.selectedMessages())
        files << row.filePath;
    QGuiApplication::clipboard()->setText(ClipboardText(part, files));
}

void MailActions::showSource() {
    // Opened with show() and not exec(), so the command returns at once and several sources can
    // stay open side by side.
    if (const std::optional<MAIL_INFO> marked = view_.markedMessage())
        (new CSourceDlg(MessageSourceText(marked->filePath), window_))->show();
}

} // namespace quill
