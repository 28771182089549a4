/*
 * Ties the folder tree, the message list and the preview to the session's folders and rows.
 * Choosing a folder runs openFolder, which loads its rows and passes them to fillList for sorting
 * and selection; the selection then starts the preview and the delayed read mark. Search results,
 * message windows and workers report changes that end in the same few methods, which alter the
 * session first and then tell the model or the tree. The index currentFolder_ and
 * session_.currentFolderPath name the same open folder and have to change together.
 */
#include "mainwindow/ui/MailBrowser.h"

#include "accounts/AccountDirectories.h"
#include "actions/ui/MailActions.h"
#include "display/ui/MessageWindows.h"
#include "display/ui/PreviewPane.h"
#include "filtering/ui/FilteringCommands.h"
#include "mainwindow/ui/MessageListModel.h"
#include "mainwindow/ui/MessageListView.h"
#include "retrieval/WorkerMessages.h"
#include "retrieval/ui/SendReceiveCommands.h"
#include "search/ui/CSearchDlg.h"
#include "session/Session.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/FolderTreeWidget.h"
#include "shell/MessageListRules.h"
#include "store/FolderIndex.h"
#include "store/FolderView.h"
#include "store/StoreLayout.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>

namespace quill {

namespace {
constexpr int kReadMarkDelayMs = 1000;
} // namespace

MailBrowser::MailBrowser(CommandTable& commands, Session& session, Parts parts, Hooks hooks, QWidget* window)
    : QObject(window), commands_(commands), session_(session), preview_(&parts.preview),
      search_(&parts.search), sendReceive_(&parts.sendReceive), messageWindows_(&parts.messageWindows),
      hooks_(std::move(hooks)), window_(window) {
    // The timer repeats by default; markSelectedRead stops it, so each start leads to one call.
    readMarkTimer_.setInterval(kReadMarkDelayMs);
    connect(&readMarkTimer_, &QTimer::timeout, this, &MailBrowser::markSelectedRead);
    // Has to come before buildFolderTree, which connects the tree's drop signal to actions_. The
    // tree and the list do not exist yet at this point. The hook is taken from hooks_ because the
    // parameter has been moved from.
    actions_ = new MailActions(commands, session, *this, window, hooks_.showErrorBalloon);
    FilteringCommands::Hooks filtering;
    filtering.currentFolder = [this] { return currentFolder(); };
    filtering.selectedMessages = [this] { return selectedMessages(); };
    // Asked at each use, since the active list can change between two commands.
    filtering.actsOnMessageList = [this] { return !search_->resultsActive(); };
    filtering.moveSelectionToJunk = [this] { actions_->moveSelectionToJunk(); };
    filtering.moveSelectionTo = [this](const MAIL_FOLDER& destination) {
        actions_->moveSelectionTo(destination);
    };
    new FilteringCommands(commands, session, std::move(filtering), window);
    buildFolderTree();
    buildMessageList();
    followSearchResults();
    followWorkersAndWindows(parts.workerMessages);
    commands.add({.id = kCmdRefreshList,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Refresh"),
                  .icon = "refresh",
                  .tip = kCmdRefreshList,
                  .run = [this] { fillList(-1); }});
    // Up and Down walk the search results while that list is active, else the message list.
    const auto step = [this](bool down) {
        if (search_->resultsActive())
            search_->moveSelection(down);
        else
            moveSelectionMark(down);
    };
    commands.add({.id = kCmdUp,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Up"),
                  .icon = "up",
                  .tip = kCmdUp,
                  .state = UpDownState,
                  .run = [step] { step(false); }});
    commands.add({.id = kCmdDown,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Down"),
                  .icon = "down",
                  .tip = kCmdDown,
                  .state = UpDownState,
                  .run = [step] { step(true); }});
}

void MailBrowser::buildFolderTree() {
    folderTree_ = new FolderTreeWidget(window_);
    sendReceive_->setFolderTree(folderTree_);
    // Each change of the current item opens a folder, whether it comes from the mouse, the
    // keyboard or code. Callers that only want to move the highlight must block the tree's
    // signals, as selectTreeFolder does. Items that stand for no folder have a negative index and
    // leave the open folder as it is.
    connect(folderTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int index = FolderTreeWidget::folderIndexOf(item);
        if (index >= 0)
            openFolder(index);
    });
    connect(folderTree_, &FolderTreeWidget::contextMenuRequested, this, &MailBrowser::showFolderMenu);
    connect(folderTree_, &FolderTreeWidget::folderColourChosen, this, [this](int index, uint32_t colour) {
        session_.folders[static_cast<size_t>(index)].textColour = colour;
    });
    connect(folderTree_, &FolderTreeWidget::messagesDropped, actions_, &MailActions::dropSelectionOn);
}

void MailBrowser::buildMessageList() {
    messageList_ = new MessageListView(window_);
    preview_->setMessageList(messageList_);
    messageModel_ = new MessageListModel(session_.currentRows, this);
    // The view gets its selection model along with the model, so the selection connections below
    // must follow this call; another setModel would leave them on the old selection model.
    messageList_->setModel(messageModel_);
    const int widths[kMessageColumnCount] = {30, 30, 30, 150, 400, 120};
    for (int c = 0; c < kMessageColumnCount; ++c)
        messageList_->setColumnWidth(c, widths[c]);
    messageList_->fitDateColumn();
    messageList_->horizontalHeader()->setSectionResizeMode(kColSubject, QHeaderView::Stretch);
    messageList_->horizontalHeader()->setSortIndicator(kColDate, Qt::DescendingOrder);
    connect(messageList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { onSelectionChanged(); });
    connect(messageList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { hooks_.scheduleUpdate(); });
    // The list does not sort itself: fillList reads the header's sort indicator and reorders the
    // session's rows.
    connect(messageList_, &MessageListView::sortRequested, this, [this] { fillList(-1); });
    connect(messageList_, &MessageListView::markCellClicked, this, [this](int row) {
        ToggleShownRows(session_.currentRows, session_.currentFolderPath, {row}, &MAIL_INFO::flagged);
        messageModel_->rowsChanged({row});
        hooks_.scheduleUpdate();
    });
    // A draft opens again in a compose window, any other message in a message window.
    connect(messageList_, &MessageListView::rowActivated, this, [this](int row) {
        const MAIL_FOLDER* folder = currentFolder();
        if (folder && IsDraftsFolder(folder->dirName))
            hooks_.openDraft(session_.currentRows[size_t(row)]);
        else
            messageWindows_->open(session_.currentRows, row, folder, false);
    });
    connect(messageList_, &MessageListView::contextMenuAt, this, [this](const QPoint& at) {
        QMenu menu(window_);
        commands_.fillMenu(&menu, MessageListMenu());
        // The update scheduled for idle time may not have run yet, so the states are brought up to
        // date before the menu is shown.
        hooks_.updateCommandStates();
        menu.exec(at);
    });
}

void MailBrowser::followSearchResults() {
    connect(search_, &CSearchDlg::resultChosen, this,
            [this](const MAIL_INFO& row) { preview_->showSoon(row); });
    connect(search_, &CSearchDlg::resultsChanged, this, [this] { hooks_.scheduleUpdate(); });
    connect(search_, &CSearchDlg::resultActivated, this, [this](int position) {
        messageWindows_->open(search_->resultRows(), position, currentFolder(), true);
    });
    connect(search_, &CSearchDlg::contextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(window_);
        commands_.fillMenu(&menu, MessageListMenu());
        hooks_.updateCommandStates();
        menu.exec(at);
    });
}

void MailBrowser::followWorkersAndWindows(WorkerMessages& workerMessages) {
    // The emitting worker waits until the row has been handled, so rows arrive one at a time and
    // the list is touched on the GUI thread only. Emitting this signal from the GUI thread itself
    // would deadlock. The two connections below are merely queued and do not hold the worker up.
    connect(&workerMessages, &WorkerMessages::appendMail, this, &MailBrowser::appendMail,
            Qt::BlockingQueuedConnection);
    connect(&workerMessages, &WorkerMessages::folderUnreadChanged, this, &MailBrowser::folderUnreadChanged,
            Qt::QueuedConnection);
    connect(&workerMessages, &WorkerMessages::folderChanged, this, &MailBrowser::folderChanged,
            Qt::QueuedConnection);
    connect(sendReceive_, &SendReceiveCommands::foldersChanged, this, [this] { rebuildFolderTree(false); });
    connect(messageWindows_, &MessageWindows::rowChanged, this, &MailBrowser::showRowChange);
    connect(messageWindows_, &MessageWindows::messageMoved, this, &MailBrowser::showMessageMoved);
    connect(messageWindows_, &MessageWindows::foldersAdded, this, [this] { rebuildFolderTree(false); });
}

// Fills in the part of the context that depends on folder, list and search. The read and unread
// flags are only ever set to true here, so the caller has to pass a context in which they start
// false.
void MailBrowser::describe(CommandContext& c) const {
    const MAIL_FOLDER* folder = currentFolder();
    c.currentDirName = folder ? folder->dirName : QString();
    c.currentIsImap = folder && folder->isImap;
    c.rowCount = static_cast<int>(session_.currentRows.size());
    // Stops as soon as both kinds have been seen; a folder with only one kind is walked to its
    // end.
    for (const MAIL_INFO& row : session_.currentRows) {
        (row.read ? c.anyRead : c.anyUnread) = true;
        if (c.anyRead && c.anyUnread)
            break;
    }
    const int mark = messageList_->selectionMark();
    c.hasSelectionMark = mark >= 0;
    c.searchListFocused = search_->resultsActive();
    c.searchListHasMark = search_->hasSelectedResult();
    c.searchListEmpty = search_->resultCount() == 0;
    // The mark is a position in the view, so it is checked against the rows before it is used as
    // an index.
    if (mark >= 0 && mark < c.rowCount) {
        c.markedRowFlagged = session_.currentRows[static_cast<size_t>(mark)].flagged != 0;
        c.markedRowUnread = session_.currentRows[static_cast<size_t>(mark)].read == 0;
    }
}

StatusInputs MailBrowser::statusOf(const CommandContext& context) const {
    StatusInputs status;
    status.searchListFocused = context.searchListFocused;
    status.messages = context.searchListFocused ? search_->resultCount() : context.rowCount;
    status.unread =
        context.searchListFocused ? search_->unreadResultCount() : CountUnread(session_.currentRows);
    return status;
}

void MailBrowser::restoreListHeader(const QByteArray& state) {
    messageList_->horizontalHeader()->restoreState(state);
    // A restored state brings its own resize modes, so the stretching subject column has to be set
    // again afterwards.
    messageList_->horizontalHeader()->setSectionResizeMode(kColSubject, QHeaderView::Stretch);
    messageList_->fitDateColumn();
}

QByteArray MailBrowser::listHeaderState() const {
    return messageList_->horizontalHeader()->saveState();
}

// Copies the tree's open and closed branches into the session's folders. It must run before the
// tree is populated anew if the states are to be taken from what the user sees.
void MailBrowser::keepExpandedStates() {
    for (const auto& [index, expanded] : folderTree_->expandedStates())
        session_.folders[static_cast<size_t>(index)].expanded = expanded ? 1 : 0;
}

// Replaces the tree and the session's folders together, then finds the open folder again by path,
// because its index may have changed. If the folder was at 4 and a new one was put before it, it
// is found at 5 and its rows stay loaded. If its path is gone, the list and the preview are
// emptied.
void MailBrowser::rebuildFolderTree(bool openStartupFolder) {
    const QString previous = currentFolder() ? currentFolder()->path : QString();
    // Populating changes the current item. Unblocked, that would call openFolder with new indexes
    // while session_.folders still holds the old list.
    const QSignalBlocker block(folderTree_);
    FolderTree tree = BuildFolderTree(session_.dataRoot(), session_.accounts, DefaultFolderColour());
    folderTree_->populate(tree);
    // Must precede the next line, which moves the folders out of the tree.
    search_->setFolderTree(tree);
    session_.folders = std::move(tree.folders);
    // No index is valid for the new list yet. The -1 also lets openFolder below accept a folder
    // whose index equals the old one.
    currentFolder_ = -1;
    sendReceive_->mirrorImapFolders();
    // Nothing open yet (an IMAP account's Inbox arrives with its mailboxes): the start-up folder opens.
    int open = openStartupFolder || previous.isEmpty() ? tree.startupFolder : -1;
    if (!openStartupFolder)
        for (size_t i = 0; i < session_.folders.size(); ++i)
            if (session_.folders[i].path == previous)
                open = static_cast<int>(i);
    if (open < 0) {
        session_.currentFolderPath.clear();
        session_.currentRows.clear();
        messageModel_->reset(false);
        preview_->clear();
        return;
    }
    if (openStartupFolder || previous.isEmpty()) {
        session_.currentFolderPath.clear();
        openFolder(open);
    } else {
        currentFolder_ = open; // the same folder, rows unchanged
    }
    // The tree was filled with its signals blocked, so the highlight is set here by hand and opens
    // nothing.
    selectTreeFolder(open);
}

// Null when no folder is open. The pointer leads into session_.folders and is void once
// rebuildFolderTree replaces that list.
const MAIL_FOLDER* MailBrowser::currentFolder() const {
    if (currentFolder_ < 0 || currentFolder_ >= static_cast<int>(session_.folders.size()))
        return nullptr;
    return &session_.folders[static_cast<size_t>(currentFolder_)];
}

void MailBrowser::selectTreeFolder(int folderIndex) {
    const QSignalBlocker block(folderTree_);
    if (QTreeWidgetItem* item = folderTree_->itemOfFolder(folderIndex)) {
        folderTree_->setCurrentItem(item);
        folderTree_->scrollToItem(item);
    }
}

int MailBrowser::treeFolderIndex() const {
    return FolderTreeWidget::folderIndexOf(folderTree_->currentItem());
}

// The highlight moves with signals blocked, so the folder is opened by the explicit call, and once
// only.
void MailBrowser::showFolder(int folderIndex) {
    selectTreeFolder(folderIndex);
    openFolder(folderIndex);
}

// Does nothing for the folder already open or an index out of range. Otherwise it drops what
// belongs to the old folder, loads the new rows, selects the first one and corrects the unread
// count from the rows just read.
void MailBrowser::openFolder(int folderIndex) {
    if (folderIndex == currentFolder_ || folderIndex < 0 ||
        folderIndex >= static_cast<int>(session_.folders.size()))
        return;
    // A read mark still pending for the old folder would otherwise fall on a row of the new one.
    readMarkTimer_.stop();
    preview_->clear();
    // Override cursors stack, so any return added before the restore call below would leave the
    // wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    currentFolder_ = folderIndex;
    const MAIL_FOLDER& folder = session_.folders[static_cast<size_t>(folderIndex)];
    session_.currentFolderPath = folder.path;
    const bool hadIndex = OpenShownFolder(folder, session_.currentRows);
    fillList(0);
    updateCurrentUnread();
    QApplication::restoreOverrideCursor();
    sendReceive_->folderOpened(folder, hadIndex);
    hooks_.showMailsPane();
}

void MailBrowser::refreshFolderState(int folderIndex) {
    folderTree_->showFolderState(folderIndex, session_.folders[static_cast<size_t>(folderIndex)]);
}

// Counts anew from the rows in memory instead of adding or subtracting, so it may be called after
// any change to them, even one that left the count as it was.
void MailBrowser::updateCurrentUnread() {
    if (currentFolder_ < 0)
        return;
    session_.folders[static_cast<size_t>(currentFolder_)].unreadCount = CountUnread(session_.currentRows);
    refreshFolderState(currentFolder_);
    hooks_.scheduleUpdate();
}

void MailBrowser::showFolderMenu(QTreeWidgetItem* item, const QPoint& globalPos) {
    const int index = FolderTreeWidget::folderIndexOf(item);
    if (item && index >= 0) {
        folderTree_->setCurrentItem(item); // a right click selects and opens the folder
    }
    QMenu menu(window_);
    // Three cases: an item without a folder index gets the account menu, a folder gets its own or
    // the trash menu, and empty space gets the folder menu without the colour entry.
    if (item && index < 0) {
        commands_.fillMenu(&menu, AccountItemMenu());
    } else {
        const bool trash =
            index >= 0 && IsEmptiedAtOnce(session_.folders[static_cast<size_t>(index)].dirName);
        commands_.fillMenu(&menu, trash ? TrashFolderMenu() : FolderMenu());
        if (index >= 0) {
            const QList<QAction*> entries = menu.actions();
            // The colours go before the fourth entry. With three entries or fewer there is none,
            // and a null position makes Qt append the submenu.
            menu.insertMenu(entries.size() > 3 ? entries[3] : nullptr,
                            folderTree_->colourMenu(
                                index, session_.folders[static_cast<size_t>(index)].textColour, &menu));
        }
    }
    hooks_.updateCommandStates();
    menu.exec(globalPos);
}

// The highlight can rest on an account item while a folder stays open, so an open folder alone is
// not enough.
bool MailBrowser::folderItemSelected() const {
    return currentFolder_ >= 0 &&
           FolderTreeWidget::folderIndexOf(folderTree_->currentItem()) == currentFolder_;
}

// Sorts the session's rows, resets the model and selects one row. Callers that add or remove rows
// without telling the model rely on this reset.
void MailBrowser::fillList(int position) {
    // While set, onSelectionChanged neither starts the read timer nor asks for a preview; the
    // selection made after the reset does both.
    filling_ = true;
    if (position < 0)
        position = std::max(messageList_->selectionMark(), 0);
    const bool recipients = currentFolder() && ShowsRecipients(currentFolder()->dirName);
    const QHeaderView* header = messageList_->horizontalHeader();
    SortRows(session_.currentRows, header->sortIndicatorSection(),
             header->sortIndicatorOrder() == Qt::AscendingOrder, recipients);
    messageModel_->reset(recipients);
    filling_ = false;
    const int count = static_cast<int>(session_.currentRows.size());
    // A position past the end falls on the last row: with the mark at 9 and nine rows left, min(9,
    // 8) selects row 8.
    if (count > 0)
        messageList_->selectOnly(std::min(position, count - 1));
    else
        preview_->clear();
    hooks_.scheduleUpdate();
}

void MailBrowser::onSelectionChanged() {
    hooks_.scheduleUpdate();
    // However the selection got there (a click, a Ctrl-click that deselected the others, the
    // keyboard), one selected row is read after a second and previewed.
    if (filling_)
        return;
    const std::vector<int> selected = messageList_->selectedRowPositions();
    if (selected.size() != 1)
        return;
    // Starting a running timer begins the second again, so rows passed quickly with the arrow keys
    // stay unread.
    readMarkTimer_.start();
    preview_->showSoon(session_.currentRows[static_cast<size_t>(selected.front())]);
}

void MailBrowser::markSelectedRead() {
    readMarkTimer_.stop();
    const std::vector<int> selected = messageList_->selectedRowPositions();
    // The selection may have changed since the timer started: selecting a second row does not stop
    // it, so the condition is tested again here.
    if (selected.size() != 1 || selected.front() >= static_cast<int>(session_.currentRows.size()))
        return;
    if (session_.currentRows[static_cast<size_t>(selected.front())].read)
        return;
    if (SetShownRowStates(session_.currentRows, session_.currentFolderPath, selected, 1, std::nullopt)) {
        messageModel_->rowsChanged(selected);
        updateCurrentUnread();
    }
}

// Returns copies, so the caller can go on using them while the rows are sorted, removed or
// replaced.
std::vector<MAIL_INFO> MailBrowser::selectedMessages() const {
    if (search_->resultsActive())
        return search_->selectedResults();
    std::vector<MAIL_INFO> selected;
    for (const int row : messageList_->selectedRowPositions())
        selected.push_back(session_.currentRows[size_t(row)]);
    return selected;
}

std::vector<int> MailBrowser::selectedRowPositions() const {
    return messageList_->selectedRowPositions();
}

void MailBrowser::rowsChanged(const std::vector<int>& positions) {
    // An empty list stands for every row, not for none.
    if (positions.empty())
        messageModel_->allRowsChanged();
    else
        messageModel_->rowsChanged(positions);
}

// One message for commands that act on a single one: the first selected result while the search
// list is active, else the row at the selection mark. Empty when there is neither.
std::optional<MAIL_INFO> MailBrowser::markedMessage() const {
    if (search_->resultsActive()) {
        const std::vector<MAIL_INFO> results = search_->selectedResults();
        return results.empty() ? std::nullopt : std::optional<MAIL_INFO>(results.front());
    }
    const int mark = messageList_->selectionMark();
    if (mark < 0 || mark >= static_cast<int>(session_.currentRows.size()))
        return std::nullopt;
    return session_.currentRows[static_cast<size_t>(mark)];
}

void MailBrowser::moveSelectionMark(bool down) {
    const int count = static_cast<int>(session_.currentRows.size());
    const int mark = messageList_->selectionMark();
    const int next = down ? NextPosition(mark, count) : PreviousPosition(mark, count);
    // A negative position means there is nowhere to go, and the selection stays.
    if (next >= 0)
        messageList_->selectOnly(next);
}

// Takes over a change made in a message window, which works on its own row. The folder is derived
// from the file's path; if it is not the one shown, only its count in the tree is renewed.
void MailBrowser::showRowChange(const MAIL_INFO& row) {
    const QString folder = QFileInfo(row.filePath).path();
    if (session_.currentFolderPath.isEmpty() || !SameFolder(folder, session_.currentFolderPath)) {
        folderUnreadChanged(folder, CountUnreadInFolder(folder));
        return;
    }
    for (size_t i = 0; i < session_.currentRows.size(); ++i) {
        MAIL_INFO& shown = session_.currentRows[i];
        // Rows are matched by file path, as sorting may have changed their positions since the
        // window was opened.
        if (shown.filePath.compare(row.filePath, Qt::CaseInsensitive) == 0) {
            shown.read = row.read;
            shown.flagged = row.flagged;
            messageModel_->rowsChanged({static_cast<int>(i)});
        }
    }
    updateCurrentUnread();
}

void MailBrowser::showMessageMoved(const QString& filePath, const QString& sourceFolder,
                                   const QString& destinationFolder) {
    const bool sourceShown =
        !session_.currentFolderPath.isEmpty() && SameFolder(sourceFolder, session_.currentFolderPath);
    if (sourceShown) {
        const auto gone =
            std::find_if(session_.currentRows.begin(), session_.currentRows.end(), [&](const MAIL_INFO& r) {
                return r.filePath.compare(filePath, Qt::CaseInsensitive) == 0;
            });
        if (gone != session_.currentRows.end()) {
            session_.currentRows.erase(gone);
            // The mark keeps its position, so the row that followed the removed one is selected
            // next.
            fillList(-1);
        }
        updateCurrentUnread();
    } else {
        folderUnreadChanged(sourceFolder, CountUnreadInFolder(sourceFolder));
    }
    if (destinationFolder.isEmpty())
        return;
    // The folder on screen has to be read again to show the new message; for any other, the count
    // in the tree is enough.
    if (!session_.currentFolderPath.isEmpty() && SameFolder(destinationFolder, session_.currentFolderPath))
        folderChanged(destinationFolder);
    else
        folderUnreadChanged(destinationFolder, CountUnreadInFolder(destinationFolder));
}

void MailBrowser::appendMail(const QString& folderPath, const MAIL_INFO& row) {
    if (session_.currentFolderPath.isEmpty() || !SameFolder(folderPath, session_.currentFolderPath)) {
        const MAIL_FOLDER folder = FindFolderByPath(session_.folders, folderPath);
        // One unread message for a folder at 4 makes it 5; a message already read changes nothing,
        // nor does a path that is not in the tree.
        if (row.read == 0 && folder.level >= 0) // a folder not on screen: only its count in the tree
            folderUnreadChanged(folder.path, folder.unreadCount + 1);
        return;
    }
    for (const MAIL_INFO& shown : session_.currentRows)
        if (shown.filePath == row.filePath)
            return; // already read with the folder's index
    // The row goes to the end whatever the sort order and takes its sorted place at the next
    // fillList. The model is told at once, so that view and rows agree.
    session_.currentRows.push_back(row);
    messageModel_->appended(1);
    updateCurrentUnread();
}

// Takes the full count, not a difference, so the same report arriving twice does no harm. A path
// not in the tree is ignored.
void MailBrowser::folderUnreadChanged(const QString& folderPath, int unreadCount) {
    for (size_t i = 0; i < session_.folders.size(); ++i)
        if (SameFolder(session_.folders[i].path, folderPath)) {
            session_.folders[i].unreadCount = unreadCount;
            refreshFolderState(static_cast<int>(i));
        }
}

// Reloads the rows only for the folder on screen; another one is read when it is opened. The
// selection stays at its position, which may now hold a different message.
void MailBrowser::folderChanged(const QString& folderPath) {
    if (session_.currentFolderPath.isEmpty() || !SameFolder(session_.currentFolderPath, folderPath))
        return;
    OpenFolderIndex(session_.currentRows, session_.currentFolderPath);
    fillList(-1);
    updateCurrentUnread();
}

} // namespace quill
