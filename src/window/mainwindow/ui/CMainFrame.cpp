#include "mainwindow/ui/CMainFrame.h"

#include "accounts/AccountDirectories.h"
#include "accounts/ui/CAccountsDlg.h"
#include "app/CommandLine.h"
#include "app/DataRoot.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/WindowPlacement.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/KeptAsideNotice.h"
#include "app/ui/SplashWindow.h"
#include "compose/MaterialFolders.h"
#include "compose/Templates.h"
#include "compose/ui/CSendMailDlg.h"
#include "compose/ui/ComposeCommands.h"
#include "contacts/ui/CContactListWnd.h"
#include "display/ui/CChildView.h"
#include "display/ui/CSourceDlg.h"
#include "display/ui/MessageWindows.h"
#include "display/ui/PreviewPane.h"
#include "filtering/ui/FilteringCommands.h"
#include "mainwindow/ui/CSystemTray.h"
#include "mainwindow/ui/ErrorBalloon.h"
#include "mainwindow/ui/ListRoomKeeper.h"
#include "mainwindow/ui/MainStatusBar.h"
#include "mainwindow/ui/MessageListModel.h"
#include "mainwindow/ui/MessageListView.h"
#include "retrieval/ui/ImapFolderCommands.h"
#include "retrieval/ui/SendReceiveCommands.h"
#include "search/ui/CSearchDlg.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/FolderTreeWidget.h"
#include "shell/MessageListRules.h"
#include "shell/OpenFolder.h"
#include "shell/Ribbon.h"
#include "store/FolderIndex.h"
#include "store/FolderView.h"
#include "store/MessageOperations.h"
#include "store/StoreLayout.h"
#include "store/ui/FolderNameDlg.h"
#include "store/ui/SelectFolderDlg.h"
#include "tasks/ui/DayRangeCalendar.h"
#include "tasks/ui/NotesPane.h"
#include "tasks/ui/TaskCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>
#include <numeric>

Q_LOGGING_CATEGORY(lcCommandLine, "quillmere.commandline")

namespace quill {

namespace {

constexpr int kSplashCloseDelayMs = 500;
constexpr int kAboutDurationMs = 3000;
constexpr int kReadMarkDelayMs = 1000;

// Folders without a colour of their own take the window text colour (0x00BBGGRR).
uint32_t defaultFolderColour() {
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    return static_cast<uint32_t>(text.red() | (text.green() << 8) | (text.blue() << 16));
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(LoadText(101));
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    const QScreen* screen = QGuiApplication::primaryScreen();
    setGeometry(DefaultWindowPlacement(screen ? screen->geometry() : QRect(0, 0, 1280, 1024)));
    commands_ = new CommandTable(this);
    registerCommands();
    imapCommands_ =
        std::make_unique<ImapFolderCommands>(session_.accounts, session_.dataRoot(), this,
                                             [this](const QString& text) { ShowErrorBalloon(text); });
    sendReceive_ = new SendReceiveCommands(
        *commands_, session_, workerMessages_, [this] { return currentFolder(); }, this);
    connect(sendReceive_, &SendReceiveCommands::statusChanged, this, &CMainFrame::scheduleUpdate);
    compose_ = new ComposeCommands(
        *commands_, session_, workerMessages_, [this] { return currentFolder(); },
        [this] { return selectedMessages(); }, this);
    messageWindows_ = new MessageWindows(
        session_, [this](ReplyKind kind, const MAIL_INFO& mail) { compose_->reply(kind, mail); }, this);
    connect(messageWindows_, &MessageWindows::rowChanged, this, &CMainFrame::showRowChange);
    connect(messageWindows_, &MessageWindows::messageMoved, this, &CMainFrame::showMessageMoved);
    connect(messageWindows_, &MessageWindows::foldersAdded, this, [this] { rebuildFolderTree(false); });
    FilteringCommands::Hooks filtering;
    filtering.currentFolder = [this] { return currentFolder(); };
    filtering.selectedMessages = [this] { return selectedMessages(); };
    filtering.actsOnMessageList = [this] { return !search_->resultsActive(); };
    filtering.moveSelectionToJunk = [this] { moveSelectionToJunk(); };
    filtering.moveSelectionTo = [this](const MAIL_FOLDER& destination) { moveSelectionTo(destination); };
    new FilteringCommands(*commands_, session_, std::move(filtering), this);
    readMarkTimer_.setInterval(kReadMarkDelayMs);
    connect(&readMarkTimer_, &QTimer::timeout, this, &CMainFrame::markSelectedRead);
    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(0);
    connect(&updateTimer_, &QTimer::timeout, this, &CMainFrame::updateCommandStates);
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::scheduleUpdate);

    connect(&workerMessages_, &WorkerMessages::appendMail, this, &CMainFrame::appendMail,
            Qt::BlockingQueuedConnection);
    connect(&workerMessages_, &WorkerMessages::folderUnreadChanged, this, &CMainFrame::folderUnreadChanged,
            Qt::QueuedConnection);
    connect(&workerMessages_, &WorkerMessages::folderChanged, this, &CMainFrame::folderChanged,
            Qt::QueuedConnection);
    connect(sendReceive_, &SendReceiveCommands::resultBalloon, this,
            [this](const QString& text) { ShowTrayBalloon(text, 10); });
    connect(sendReceive_, &SendReceiveCommands::foldersChanged, this, [this] { rebuildFolderTree(false); });
    connect(&workerMessages_, &WorkerMessages::errorBalloon, this, &CMainFrame::ShowErrorBalloon,
            Qt::QueuedConnection);
}

CMainFrame::~CMainFrame() {
    // The panes and the focus still report while the window's children go; this object's
    // timers are gone by then.
    disconnect(qApp, nullptr, this, nullptr);
    for (const auto& [id, dock] : panes_)
        disconnect(dock, nullptr, this, nullptr);
    if (messageList_)
        disconnect(messageList_->selectionModel(), nullptr, this, nullptr);
}

bool CMainFrame::create(const QString& commandLine) {
    session_.currentRows.reserve(1000);
    const bool accountsRead = session_.loadAtCreation();
    restartReceiveTimer();
    if (!accountsRead)
        openAccounts(0, false);
    if (session_.accounts.empty()) {
        QMessageBox::critical(nullptr, LoadText(101), LoadText(121));
        return false;
    }
    session_.ensureAccountDirectories();

    SplashWindow splash(QRect(QPoint(100, 90), QPoint(500, 200)));
    splash.centreOn(this);
    splash.show();
    splash.addLine(LoadText(122));
    splash.addLine(LoadText(123));
    buildWindow();
    splash.addLine(LoadText(124));
    buildPanes();
    splash.addLine(LoadText(125));
    splash.addLine(LoadText(126));
    splash.addLine(LoadText(127));
    rebuildFolderTree(true);
    restoreLayout();
    splash.addLine(LoadText(128));
    ribbon_->pages()->setCurrentIndex(0);
    splash.addLine(LoadText(129));
    QThread::msleep(kSplashCloseDelayMs);
    splash.close();

    for (int id : {kCmdFoldersPane, kCmdMailsPane}) {
        pane(id)->show();
        pane(id)->raise();
    }
    ShowKeptAsideNotices(this, session_.keptAside);
    actOnCommandLine(commandLine);

    tray_ = new CSystemTray(this);
    auto* trayMenu = new QMenu(this);
    commands_->fillMenu(trayMenu, MainMenu().front().entries);
    tray_->setMenu(trayMenu);
    connect(tray_, &CSystemTray::defaultCommandRequested, this, [this] { runCommand(kCmdSendReceive); });
    updateCommandStates();
    return true;
}

// ---------------------------------------------------------------- window

void CMainFrame::buildWindow() {
    for (const TopMenu& top : MainMenu())
        commands_->fillMenu(menuBar()->addMenu(MenuText(top.text)), top.entries);
    menuBar()->hide();

    ribbon_ = new Ribbon(*commands_, this);
    connect(ribbon_, &Ribbon::themeChosen, this, &CMainFrame::applyTheme);
    auto* ribbonBar = new QToolBar(this);
    ribbonBar->setObjectName(QStringLiteral("RibbonBar"));
    ribbonBar->setMovable(false);
    ribbonBar->setFloatable(false);
    ribbonBar->toggleViewAction()->setVisible(false);
    ribbonBar->addWidget(ribbon_);
    addToolBar(Qt::TopToolBarArea, ribbonBar);

    themeBar_ = new QToolBar(LoadText(103), this);
    themeBar_->setObjectName(QStringLiteral("ThemeSwitcherBar"));
    auto* themes = new QComboBox(themeBar_);
    themes->addItems(QStyleFactory::keys());
    connect(themes, &QComboBox::textActivated, this, &CMainFrame::applyTheme);
    themeBar_->addWidget(themes);
    addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, themeBar_);
    themeBar_->hide();

    // The centre shows the selected message.
    preview_ = new PreviewPane(
        *commands_, session_.contacts, session_.dataRoot(), [this] { updateCommandStates(); }, this);
    setCentralWidget(preview_->view());

    buildStatusBar();
    sendReceive_->setStatusProgress(progress_);
    auto* f2 = new QAction(this);
    f2->setShortcut(Qt::Key_F2);
    connect(f2, &QAction::triggered, this, [this] { runCommand(kCmdRenameFolder); });
    addAction(f2);
    commands_->action(kCmdSendReceive)->setShortcut(Qt::Key_F5);
    commands_->action(kCmdNextPane)->setShortcut(Qt::Key_F6);
    commands_->action(kCmdPreviousPane)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    for (int id : {kCmdSendReceive, kCmdNextPane, kCmdPreviousPane})
        addAction(commands_->action(id));
}

void CMainFrame::buildStatusBar() {
    status_ = new MainStatusBar(this);
    statusCounts_ = status_->counts();
    progress_ = status_->progress();
}

QDockWidget* CMainFrame::addPane(int commandId, QWidget* content, Qt::DockWidgetArea area) {
    auto* dock = new QDockWidget(LoadText(commandId), this);
    dock->setObjectName(QStringLiteral("Pane%1").arg(commandId));
    dock->setWidget(content);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    addDockWidget(area, dock);
    connect(dock, &QDockWidget::visibilityChanged, this, &CMainFrame::scheduleUpdate);
    panes_.emplace_back(commandId, dock);
    return dock;
}

QDockWidget* CMainFrame::pane(int commandId) const {
    for (const auto& [id, dock] : panes_)
        if (id == commandId)
            return dock;
    return nullptr;
}

void CMainFrame::buildPanes() {
    setDockNestingEnabled(true);
    // The left edge runs the full height; the Mails group sits at the top of the rest.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    folderTree_ = new FolderTreeWidget(this);
    sendReceive_->setFolderTree(folderTree_);
    connect(folderTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        const int index = FolderTreeWidget::folderIndexOf(item);
        if (index >= 0)
            openFolder(index);
    });
    connect(folderTree_, &FolderTreeWidget::contextMenuRequested, this, &CMainFrame::showFolderMenu);
    connect(folderTree_, &FolderTreeWidget::folderColourChosen, this, [this](int index, uint32_t colour) {
        session_.folders[static_cast<size_t>(index)].textColour = colour;
    });
    connect(folderTree_, &FolderTreeWidget::messagesDropped, this, [this](int folderIndex) {
        if (folderIndex < 0 || folderIndex >= static_cast<int>(session_.folders.size()))
            return;
        const MAIL_FOLDER& destination = session_.folders[static_cast<size_t>(folderIndex)];
        if (destination.isImap || (currentFolder() && currentFolder()->isImap))
            imapTransfer(&destination);
        else
            transferSelection(destination.path, false);
    });
    QDockWidget* folders = addPane(kCmdFoldersPane, folderTree_, Qt::LeftDockWidgetArea);
    auto* calendar = new DayRangeCalendar(this);
    calendar->setGridVisible(false);
    QDockWidget* calendarPane = addPane(kCmdCalendarPane, calendar, Qt::LeftDockWidgetArea);
    tasks_ = new TaskCommands(
        *commands_, session_,
        [this](const QString& subject, const QString& htmlText) {
            CSendMailDlg* window = compose_->newMessage();
            window->ComposeFromText(subject, htmlText);
            window->show();
        },
        this);
    connect(tasks_, &TaskCommands::focusChanged, this, &CMainFrame::scheduleUpdate);
    tasks_->followCalendar(calendar, [this] {
        pane(kCmdTasksPane)->show();
        pane(kCmdTasksPane)->raise();
    });
    splitDockWidget(folders, calendarPane, Qt::Vertical);

    messageList_ = new MessageListView(this);
    preview_->setMessageList(messageList_);
    messageModel_ = new MessageListModel(session_.currentRows, this);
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
            &CMainFrame::scheduleUpdate);
    connect(messageList_, &MessageListView::sortRequested, this, [this] { fillList(-1); });
    connect(messageList_, &MessageListView::markCellClicked, this, [this](int row) {
        ToggleShownRows(session_.currentRows, session_.currentFolderPath, {row}, &MAIL_INFO::flagged);
        messageModel_->rowsChanged({row});
        scheduleUpdate();
    });
    // A draft opens again in a compose window, any other message in a message window.
    connect(messageList_, &MessageListView::rowActivated, this, [this](int row) {
        if (currentFolder() && currentFolder()->dirName.toLower().contains(u"draft"))
            compose_->reply(ReplyKind::Draft, session_.currentRows[size_t(row)]);
        else
            messageWindows_->open(session_.currentRows, row, currentFolder(), false);
    });
    connect(messageList_, &MessageListView::contextMenuAt, this, [this](const QPoint& at) {
        QMenu menu(this);
        commands_->fillMenu(&menu, MessageListMenu());
        updateCommandStates();
        menu.exec(at);
    });
    QDockWidget* mails = addPane(kCmdMailsPane, messageList_, Qt::TopDockWidgetArea);
    new ListRoomKeeper(this, mails, messageList_);
    buildSearchPane();
    notes_ = new NotesPane(session_.dataFile(QLatin1String(kNotesFileName)), this);
    contactGrid_ = new CContactListWnd(session_.contacts, this);
    connect(contactGrid_, &CContactListWnd::newMailRequested, this, [this](const QString& address) {
        CSendMailDlg* window = compose_->newMessage();
        window->show();
        window->PrefillRecipient(address);
    });
    for (int id : {kCmdTasksPane, kCmdSearchPane, kCmdNotesPane, kCmdContactsPane}) {
        QWidget* content = id == kCmdSearchPane  ? static_cast<QWidget*>(search_)
                           : id == kCmdTasksPane ? tasks_->pane()
                           : id == kCmdNotesPane ? static_cast<QWidget*>(notes_)
                                                 : static_cast<QWidget*>(contactGrid_);
        content->setObjectName(QStringLiteral("PaneContent%1").arg(id));
        tabifyDockWidget(mails, addPane(id, content, Qt::TopDockWidgetArea));
    }
    mails->raise();
    resizeDocks({folders}, {310}, Qt::Horizontal);
    resizeDocks({mails}, {350}, Qt::Vertical);
}

void CMainFrame::buildSearchPane() {
    search_ = new CSearchDlg(
        session_.folders,
        [this] {
            return SearchFolder{session_.currentFolderPath, session_.currentRows};
        },
        this);
    connect(search_, &CSearchDlg::resultChosen, this,
            [this](const MAIL_INFO& row) { preview_->showSoon(row); });
    connect(search_, &CSearchDlg::resultsChanged, this, &CMainFrame::scheduleUpdate);
    connect(search_, &CSearchDlg::resultActivated, this, [this](int position) {
        messageWindows_->open(search_->resultRows(), position, currentFolder(), true);
    });
    connect(search_, &CSearchDlg::contextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        commands_->fillMenu(&menu, MessageListMenu());
        updateCommandStates();
        menu.exec(at);
    });
}

void CMainFrame::restoreLayout() {
    QSettings settings = appSettings();
    applyTheme(settings.value(QStringLiteral("MainFrame/Theme"), QStringLiteral("Fusion")).toString());
    const QByteArray geometry = settings.value(QStringLiteral("MainFrame/Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    restoreState(settings.value(QStringLiteral("MainFrame/State")).toByteArray());
    menuBar()->setVisible(settings.value(QStringLiteral("MainFrame/MenuBar"), false).toBool());
    statusBar()->setVisible(settings.value(QStringLiteral("MainFrame/StatusBar"), true).toBool());
    messageList_->horizontalHeader()->restoreState(
        settings.value(QStringLiteral("MailListCtrl/Header")).toByteArray());
    messageList_->horizontalHeader()->setSectionResizeMode(kColSubject, QHeaderView::Stretch);
    messageList_->fitDateColumn();
}

void CMainFrame::saveLayout() {
    QSettings settings = appSettings();
    settings.setValue(QStringLiteral("MainFrame/Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("MainFrame/State"), saveState());
    settings.setValue(QStringLiteral("MainFrame/MenuBar"), menuBar()->isVisible());
    settings.setValue(QStringLiteral("MainFrame/StatusBar"), statusBar()->isVisible());
    settings.setValue(QStringLiteral("MailListCtrl/Header"), messageList_->horizontalHeader()->saveState());
    settings.setValue(QStringLiteral("MainFrame/Theme"), QApplication::style()->name());
}

void CMainFrame::applyTheme(const QString& styleName) {
    if (QApplication::setStyle(styleName)) {
        for (QComboBox* chooser : {ribbon_->themeChooser(), themeBar_->findChild<QComboBox*>()})
            chooser->setCurrentIndex(chooser->findText(QApplication::style()->name(), Qt::MatchFixedString));
        QSettings settings = appSettings();
        settings.setValue(QStringLiteral("MainFrame/Theme"), QApplication::style()->name());
    }
}

// ---------------------------------------------------------------- commands

void CMainFrame::runCommand(int id) {
    updateCommandStates();
    commands_->trigger(id);
}

void CMainFrame::registerCommands() {
    CommandTable& c = *commands_;
    for (int id : {kCmdFoldersPane, kCmdContactsPane, kCmdTasksPane, kCmdCalendarPane, kCmdSearchPane,
                   kCmdMailsPane, kCmdNotesPane})
        c.add(id, [this, id] {
            QDockWidget* dock = pane(id);
            dock->setVisible(!dock->isVisible());
            if (dock->isVisible())
                dock->raise();
        });
    c.add(kCmdMenuBar, [this] { menuBar()->setVisible(!menuBar()->isVisible()); });
    c.add(kCmdStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); });
    c.add(kCmdThemeBar, [this] { themeBar_->setVisible(!themeBar_->isVisible()); });
    c.add(kCmdRefreshList, [this] { fillList(-1); });
    c.add(kCmdAccounts, [this] { openAccounts(0, true); });
    c.add(kCmdProperties,
          [this] { openAccounts(currentFolder() ? session_.accountIndexOf(*currentFolder()) : 0, false); });
    c.add(kCmdOptions, [this] { showOptions(); });
    c.add(kCmdLanguageGerman, [this] {
        chooseLanguage(kLanguageGerman,
                       QStringLiteral("Bitte starten Sie das Programm neu um die Sprache zu wechseln."));
    });
    c.add(kCmdLanguageEnglish, [this] {
        chooseLanguage(kLanguageEnglish,
                       QStringLiteral("Please restart the software to change the language."));
    });
    c.add(kCmdAbout, [this] { showAbout(); });
    c.add(kCmdImport, [this] { importMail(); });
    c.add(kCmdNewFolder, [this] { newFolder(); });
    c.add(kCmdRenameFolder, [this] { renameFolder(); });
    c.add(kCmdDeleteFolder, [this] { deleteFolder(); });
    c.add(kCmdMarkAllRead, [this] { markAll(true); });
    c.add(kCmdMarkAllUnread, [this] { markAll(false); });
    c.add(kCmdDeleteAllMessages, [this] { deleteAllMessages(); });
    c.add(kCmdRebuildFolderDb, [this] { rebuildFolderDb(); });
    c.add(kCmdMark, [this] {
        ToggleShownRows(session_.currentRows, session_.currentFolderPath,
                        messageList_->selectedRowPositions(), &MAIL_INFO::flagged);
        messageModel_->rowsChanged(messageList_->selectedRowPositions());
    });
    c.add(kCmdReadUnread, [this] {
        readMarkTimer_.stop();
        ToggleShownRows(session_.currentRows, session_.currentFolderPath,
                        messageList_->selectedRowPositions(), &MAIL_INFO::read);
        messageModel_->rowsChanged(messageList_->selectedRowPositions());
        updateCurrentUnread();
    });
    for (int id : {kCmdUp, kCmdDown})
        c.add(id, [this, down = id == kCmdDown] {
            if (search_->resultsActive())
                search_->moveSelection(down);
            else
                moveSelectionMark(down);
        });
    c.add(kCmdDelete, [this] {
        if (currentFolder() && currentFolder()->isImap)
            imapTransfer(nullptr);
        else
            transferSelection(DeletedItemsFolderOf(currentAccountDirectory()), false);
    });
    c.add(kCmdArchive, [this] { archiveSelection(); });
    c.add(kCmdMove, [this] { transferToChosenFolder(false); });
    c.add(kCmdCopy, [this] { transferToChosenFolder(true); });
    c.add(kCmdSaveAs, [this] { saveSelectedAs(); });
    for (int id : {kCmdCopySender, kCmdCopyReceiver, kCmdCopyCcReceiver, kCmdCopySubject, kCmdCopyMessage,
                   kCmdCopySource})
        c.add(id, [this, id] { copyToClipboard(id); });
    c.add(kCmdShowSource, [this] { showSource(); });
    c.add(kCmdNextPane, [this] { focusPane(true); });
    c.add(kCmdPreviousPane, [this] { focusPane(false); });
    c.setAfterCommand([this] { scheduleUpdate(); });
}

CommandContext CMainFrame::commandContext() const {
    CommandContext c;
    c.busy = sendReceive_ && sendReceive_->workers().isBusy();
    const MAIL_FOLDER* folder = currentFolder();
    c.currentDirName = folder ? folder->dirName : QString();
    c.currentIsImap = folder && folder->isImap;
    c.rowCount = static_cast<int>(session_.currentRows.size());
    for (const MAIL_INFO& row : session_.currentRows) {
        (row.read ? c.anyRead : c.anyUnread) = true;
        if (c.anyRead && c.anyUnread)
            break;
    }
    const int mark = messageList_ ? messageList_->selectionMark() : -1;
    c.hasSelectionMark = mark >= 0;
    c.taskSelected = tasks_ && tasks_->focusedTask() >= 0;
    if (search_) {
        c.searchListFocused = search_->resultsActive();
        c.searchListHasMark = search_->hasSelectedResult();
        c.searchListEmpty = search_->resultCount() == 0;
    }
    if (mark >= 0 && mark < c.rowCount) {
        c.markedRowFlagged = session_.currentRows[static_cast<size_t>(mark)].flagged != 0;
        c.markedRowUnread = session_.currentRows[static_cast<size_t>(mark)].read == 0;
    }
    return c;
}

bool CMainFrame::isShown(int id) const {
    switch (id) {
    case kCmdMenuBar:
        return menuBar()->isVisible();
    case kCmdStatusBar:
        return statusBar()->isVisible();
    case kCmdThemeBar:
        return themeBar_ && themeBar_->isVisible();
    default: {
        QDockWidget* dock = pane(id);
        return dock && dock->isVisible();
    }
    }
}

void CMainFrame::scheduleUpdate() {
    updateTimer_.start();
}

void CMainFrame::updateCommandStates() {
    if (!messageList_)
        return;
    const CommandContext context = commandContext();
    commands_->update(context, [this](int id) { return isShown(id); });
    StatusInputs status;
    status.searchListFocused = context.searchListFocused;
    status.messages = context.searchListFocused ? search_->resultCount() : context.rowCount;
    status.unread =
        context.searchListFocused ? search_->unreadResultCount() : CountUnread(session_.currentRows);
    sendReceive_->fillStatus(status);
    statusCounts_->setText(StatusPaneText(status));
}

void CMainFrame::keepUnsentMessages() {
    compose_->keepOpenMessagesAsDrafts();
}

void CMainFrame::actOnCommandLine(const QString& commandLine) {
    const CommandLineActions actions = ActionsFromCommandLine(commandLine);
    if (actions.mailto) {
        qCInfo(lcCommandLine).noquote() << "mailto:" << *actions.mailto;
        compose_->mailto(*actions.mailto);
    }
    if (actions.emlFile)
        qCInfo(lcCommandLine).noquote() << "emlfile:" << *actions.emlFile;
}

// ---------------------------------------------------------------- folders

void CMainFrame::rebuildFolderTree(bool openStartupFolder) {
    const QString previous = currentFolder() ? currentFolder()->path : QString();
    const QSignalBlocker block(folderTree_);
    FolderTree tree = BuildFolderTree(session_.dataRoot(), session_.accounts, defaultFolderColour());
    folderTree_->populate(tree);
    search_->setFolderTree(tree);
    session_.folders = std::move(tree.folders);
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
    selectTreeFolder(open);
}

const MAIL_FOLDER* CMainFrame::currentFolder() const {
    if (currentFolder_ < 0 || currentFolder_ >= static_cast<int>(session_.folders.size()))
        return nullptr;
    return &session_.folders[static_cast<size_t>(currentFolder_)];
}

QString CMainFrame::currentAccountDirectory() const {
    return session_.accountDirectoryOf(currentFolder());
}

void CMainFrame::selectTreeFolder(int folderIndex) {
    const QSignalBlocker block(folderTree_);
    if (QTreeWidgetItem* item = folderTree_->itemOfFolder(folderIndex)) {
        folderTree_->setCurrentItem(item);
        folderTree_->scrollToItem(item);
    }
}

void CMainFrame::openFolder(int folderIndex) {
    if (folderIndex == currentFolder_ || folderIndex < 0 ||
        folderIndex >= static_cast<int>(session_.folders.size()))
        return;
    readMarkTimer_.stop();
    preview_->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    currentFolder_ = folderIndex;
    const MAIL_FOLDER& folder = session_.folders[static_cast<size_t>(folderIndex)];
    session_.currentFolderPath = folder.path;
    const bool hadIndex = OpenShownFolder(folder, session_.currentRows);
    fillList(0);
    updateCurrentUnread();
    QApplication::restoreOverrideCursor();
    sendReceive_->folderOpened(folder, hadIndex);
    if (QDockWidget* mails = pane(kCmdMailsPane)) {
        mails->show();
        mails->raise();
    }
}

void CMainFrame::refreshFolderState(int folderIndex) {
    folderTree_->showFolderState(folderIndex, session_.folders[static_cast<size_t>(folderIndex)]);
}

void CMainFrame::updateCurrentUnread() {
    if (currentFolder_ < 0)
        return;
    session_.folders[static_cast<size_t>(currentFolder_)].unreadCount = CountUnread(session_.currentRows);
    refreshFolderState(currentFolder_);
    scheduleUpdate();
}

void CMainFrame::showFolderMenu(QTreeWidgetItem* item, const QPoint& globalPos) {
    const int index = FolderTreeWidget::folderIndexOf(item);
    if (item && index >= 0) {
        folderTree_->setCurrentItem(item); // a right click selects and opens the folder
    }
    QMenu menu(this);
    if (item && index < 0) {
        commands_->fillMenu(&menu, AccountItemMenu());
    } else {
        const QString name =
            index >= 0 ? session_.folders[static_cast<size_t>(index)].dirName.toLower() : QString();
        const bool trash = name == u"deleted items" || name == u"junk e-mail";
        commands_->fillMenu(&menu, trash ? TrashFolderMenu() : FolderMenu());
        if (index >= 0) {
            const QList<QAction*> entries = menu.actions();
            menu.insertMenu(entries.size() > 3 ? entries[3] : nullptr,
                            folderTree_->colourMenu(
                                index, session_.folders[static_cast<size_t>(index)].textColour, &menu));
        }
    }
    updateCommandStates();
    menu.exec(globalPos);
}

void CMainFrame::newFolder() {
    const MAIL_FOLDER* folder = currentFolder();
    if (!folder || !folderItemSelected() || folder->account == QLatin1String(kLocalDirName))
        return;
    FolderNameDlg dialog(LoadText(185), QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString account = folder->account;
    const QString name = dialog.name();
    if (const ACCOUNT_INFO* imap = imapCommands_->accountOf(*folder)) {
        if (!imapCommands_->createFolder(*imap, name))
            return;
    } else if (!CreateFolder(currentAccountDirectory(), name)) {
        QMessageBox::critical(this, LoadText(101), LoadText(141));
        return;
    }
    rebuildFolderTree(false);
    const MAIL_FOLDER created = FindFolder(session_.folders, account, name);
    for (size_t i = 0; i < session_.folders.size(); ++i)
        if (session_.folders[i].path == created.path) {
            selectTreeFolder(static_cast<int>(i));
            openFolder(static_cast<int>(i));
        }
}

bool CMainFrame::folderItemSelected() const {
    return currentFolder_ >= 0 &&
           FolderTreeWidget::folderIndexOf(folderTree_->currentItem()) == currentFolder_;
}

void CMainFrame::renameFolder() {
    if (!folderItemSelected() || IsSpecialFolder(currentFolder()->dirName))
        return;
    MAIL_FOLDER& folder = session_.folders[static_cast<size_t>(currentFolder_)];
    FolderNameDlg dialog(tr("Rename folder"), folder.title, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    folder.title = dialog.name();
    refreshFolderState(currentFolder_);
}

void CMainFrame::deleteFolder() {
    if (!folderItemSelected() || IsSpecialFolder(currentFolder()->dirName))
        return;
    if (QMessageBox::critical(this, LoadText(101), LoadText(142), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    if (const ACCOUNT_INFO* imap = imapCommands_->accountOf(*currentFolder())) {
        if (!imapCommands_->deleteFolder(*imap, *currentFolder()))
            return;
    } else if (!DeleteFolder(currentFolder()->path)) {
        QMessageBox::critical(this, LoadText(101), LoadText(143));
        return;
    }
    session_.currentFolderPath.clear(); // its index went with it
    session_.currentRows.clear();
    rebuildFolderTree(true);
}

void CMainFrame::markAll(bool read) {
    std::vector<int> all(session_.currentRows.size());
    std::iota(all.begin(), all.end(), 0);
    SetShownRowStates(session_.currentRows, session_.currentFolderPath, all, read ? 1 : 0, std::nullopt);
    messageModel_->allRowsChanged();
    updateCurrentUnread();
}

void CMainFrame::deleteAllMessages() {
    const int index = FolderTreeWidget::folderIndexOf(folderTree_->currentItem());
    if (index < 0)
        return;
    MAIL_FOLDER& folder = session_.folders[static_cast<size_t>(index)];
    std::vector<MAIL_INFO> remaining;
    if (!DeleteAllMessages(folder, &remaining))
        return;
    if (index == currentFolder_) {
        session_.currentRows = std::move(remaining);
        fillList(0);
    }
    folder.unreadCount = 0;
    refreshFolderState(index);
}

void CMainFrame::openAccounts(int preselected, bool rebuildAfterwards) {
    const size_t accountsBefore = session_.accounts.size();
    CAccountsDlg dialog(session_.accounts, session_.signatures,
                        TemplateCatalogue(MaterialFolders(QLatin1String(kTemplatesFolder))),
                        session_.dataRoot(), preselected, isVisible() ? this : nullptr);
    dialog.exec();
    // Properties rebuilds nothing, except after an account (and its folders) went away.
    if (!rebuildAfterwards && session_.accounts.size() >= accountsBefore)
        return;
    session_.ensureAccountDirectories();
    rebuildFolderTree(true);
}

// ---------------------------------------------------------------- messages

void CMainFrame::fillList(int position) {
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
    if (count > 0)
        messageList_->selectOnly(std::min(position, count - 1));
    else
        preview_->clear();
    scheduleUpdate();
}

void CMainFrame::onSelectionChanged() {
    scheduleUpdate();
    // However the selection got there (a click, a Ctrl-click that deselected the others, the
    // keyboard), one selected row is read after a second and previewed.
    if (filling_)
        return;
    const std::vector<int> selected = messageList_->selectedRowPositions();
    if (selected.size() != 1)
        return;
    readMarkRow_ = selected.front();
    readMarkTimer_.start();
    preview_->showSoon(session_.currentRows[static_cast<size_t>(readMarkRow_)]);
}

void CMainFrame::markSelectedRead() {
    readMarkTimer_.stop();
    const std::vector<int> selected = messageList_->selectedRowPositions();
    if (selected.size() != 1 || selected.front() >= static_cast<int>(session_.currentRows.size()))
        return;
    if (session_.currentRows[static_cast<size_t>(selected.front())].read)
        return;
    if (SetShownRowStates(session_.currentRows, session_.currentFolderPath, selected, 1, std::nullopt)) {
        messageModel_->rowsChanged(selected);
        updateCurrentUnread();
    }
}

void CMainFrame::imapTransfer(const MAIL_FOLDER* destination) {
    const std::vector<int> selection = messageList_->selectedRowPositions();
    if (!currentFolder() || selection.empty())
        return;
    readMarkTimer_.stop();
    const auto copyLocally = [&] { transferSelection(destination->path, true); };
    if (imapCommands_->transfer(*currentFolder(), destination, session_.currentRows, selection,
                                copyLocally)) {
        fillList(selection.front());
        updateCurrentUnread();
    }
}

void CMainFrame::transferSelection(const QString& destination, bool copy) {
    const std::vector<int> selection = messageList_->selectedRowPositions();
    if (selection.empty() || session_.currentFolderPath.isEmpty() ||
        SameFolder(destination, session_.currentFolderPath))
        return;
    readMarkTimer_.stop();
    const int first = selection.front();
    const TransferOutcome outcome =
        TransferMessages(session_.currentRows, session_.currentFolderPath, selection, destination, copy);
    if (!copy)
        fillList(first);
    updateCurrentUnread();
    const MAIL_FOLDER target = FindFolderByPath(session_.folders, destination);
    for (size_t i = 0; i < session_.folders.size(); ++i)
        if (target.level >= 0 && session_.folders[i].path == target.path) {
            session_.folders[i].unreadCount = outcome.destinationUnread;
            refreshFolderState(static_cast<int>(i));
        }
    for (const QString& name : outcome.failedFileNames)
        QMessageBox::critical(this, LoadText(101), FormatText(102, {name}));
}

void CMainFrame::moveSelectionToJunk() {
    if (!currentFolder())
        return;
    if (currentFolder()->isImap) {
        if (const std::optional<MAIL_FOLDER> junk =
                imapCommands_->junkFolderOf(*currentFolder(), session_.folders))
            imapTransfer(&*junk);
        return;
    }
    // The junk folder of the folder's account (or of Local), found in the folder list.
    const MAIL_FOLDER junk =
        FindFolder(session_.folders, currentFolder()->account, QLatin1String(kJunkDirName));
    if (junk.level < 0)
        QMessageBox::critical(this, LoadText(101), tr("This account has no junk folder."));
    else if (!SameFolder(junk.path, currentFolder()->path))
        transferSelection(junk.path, false);
}

void CMainFrame::moveSelectionTo(const MAIL_FOLDER& destination) {
    if (!currentFolder())
        return;
    if (!currentFolder()->isImap) {
        transferSelection(destination.path, false);
        return;
    }
    // The messages leave on the server; the next synchronisation of this folder starts afresh.
    session_.folders[size_t(currentFolder_)].lastSync = 0;
    imapTransfer(&destination);
}

std::vector<MAIL_INFO> CMainFrame::selectedMessages() const {
    if (search_->resultsActive())
        return search_->selectedResults();
    std::vector<MAIL_INFO> selected;
    for (const int row : messageList_->selectedRowPositions())
        selected.push_back(session_.currentRows[size_t(row)]);
    return selected;
}

void CMainFrame::transferToChosenFolder(bool copy) {
    const std::vector<int> selection = messageList_->selectedRowPositions();
    if (selection.empty() || !currentFolder())
        return;
    SelectFolderDlg dialog(BuildFolderTree(session_.dataRoot(), session_.accounts, defaultFolderColour()),
                           session_.currentFolderPath, this);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFolder().level < 0)
        return;
    const MAIL_FOLDER destination = dialog.selectedFolder();
    if (!destination.isImap && !currentFolder()->isImap)
        transferSelection(destination.path, copy);
    else if (!copy)
        imapTransfer(&destination); // as a drag
    else
        imapCommands_->copy(*currentFolder(), destination, session_.currentRows, selection,
                            [&] { transferSelection(destination.path, true); });
}

void CMainFrame::archiveSelection() {
    bool created = false;
    const QString archive = EnsureArchiveFolder(session_.dataRoot(), QDate::currentDate(), &created);
    transferSelection(archive, false);
    if (created)
        rebuildFolderTree(false);
}

QStringList CMainFrame::selectedFiles() const {
    QStringList files;
    for (const MAIL_INFO& row : selectedMessages())
        files << row.filePath;
    return files;
}

std::optional<MAIL_INFO> CMainFrame::markedMessage() const {
    if (search_->resultsActive()) {
        const std::vector<MAIL_INFO> results = search_->selectedResults();
        return results.empty() ? std::nullopt : std::optional<MAIL_INFO>(results.front());
    }
    const int mark = messageList_->selectionMark();
    if (mark < 0 || mark >= static_cast<int>(session_.currentRows.size()))
        return std::nullopt;
    return session_.currentRows[static_cast<size_t>(mark)];
}

void CMainFrame::saveSelectedAs() {
    const std::optional<MAIL_INFO> marked = markedMessage();
    if (!marked)
        return;
    const MAIL_INFO& row = *marked;
    const QString target = QFileDialog::getSaveFileName(this, CommandMenuText(kCmdSaveAs),
                                                        ProposedSaveName(row.subject), LoadText(153));
    if (!target.isEmpty() && !SaveMessageAs(row.filePath, target))
        QMessageBox::critical(this, LoadText(101), tr("The message could not be saved as '%1'.").arg(target));
}

void CMainFrame::copyToClipboard(int id) {
    if (const std::optional<ClipboardPart> part = ClipboardPartOf(id))
        QGuiApplication::clipboard()->setText(ClipboardText(*part, selectedFiles()));
}

void CMainFrame::showSource() {
    if (const std::optional<MAIL_INFO> marked = markedMessage())
        (new CSourceDlg(MessageSourceText(marked->filePath), this))->show();
}

void CMainFrame::rebuildFolderDb() {
    if (session_.currentFolderPath.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QFile::remove(JoinPath(session_.currentFolderPath, QStringLiteral("maildb.dat")));
    OpenFolderIndex(session_.currentRows, session_.currentFolderPath);
    fillList(-1);
    updateCurrentUnread();
    QApplication::restoreOverrideCursor();
    if (currentFolder() && currentFolder()->isImap)
        runCommand(kCmdFullFolderSync); // the server gives the rebuilt rows their UIDs back
}

void CMainFrame::moveSelectionMark(bool down) {
    const int count = static_cast<int>(session_.currentRows.size());
    const int mark = messageList_->selectionMark();
    const int next = down ? NextPosition(mark, count) : PreviousPosition(mark, count);
    if (next >= 0)
        messageList_->selectOnly(next);
}

void CMainFrame::focusPane(bool next) {
    std::vector<QDockWidget*> visible;
    for (const auto& [id, dock] : panes_)
        if (!dock->isHidden())
            visible.push_back(dock);
    if (visible.empty())
        return;
    int at = -1;
    for (size_t i = 0; i < visible.size(); ++i)
        if (visible[i]->isAncestorOf(QApplication::focusWidget()))
            at = static_cast<int>(i);
    const int count = static_cast<int>(visible.size());
    const int target = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    visible[static_cast<size_t>(target)]->raise();
    visible[static_cast<size_t>(target)]->widget()->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::showRowChange(const MAIL_INFO& row) {
    const QString folder = QFileInfo(row.filePath).path();
    if (session_.currentFolderPath.isEmpty() || !SameFolder(folder, session_.currentFolderPath)) {
        folderUnreadChanged(folder, CountUnreadInFolder(folder));
        return;
    }
    for (size_t i = 0; i < session_.currentRows.size(); ++i) {
        MAIL_INFO& shown = session_.currentRows[i];
        if (shown.filePath.compare(row.filePath, Qt::CaseInsensitive) == 0) {
            shown.read = row.read;
            shown.flagged = row.flagged;
            messageModel_->rowsChanged({static_cast<int>(i)});
        }
    }
    updateCurrentUnread();
}

void CMainFrame::showMessageMoved(const QString& filePath, const QString& sourceFolder,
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
            fillList(-1);
        }
        updateCurrentUnread();
    } else {
        folderUnreadChanged(sourceFolder, CountUnreadInFolder(sourceFolder));
    }
    if (destinationFolder.isEmpty())
        return;
    if (!session_.currentFolderPath.isEmpty() && SameFolder(destinationFolder, session_.currentFolderPath))
        folderChanged(destinationFolder);
    else
        folderUnreadChanged(destinationFolder, CountUnreadInFolder(destinationFolder));
}

// ---------------------------------------------------------------- worker messages

void CMainFrame::appendMail(const QString& folderPath, const MAIL_INFO& row) {
    if (session_.currentFolderPath.isEmpty() || !SameFolder(folderPath, session_.currentFolderPath)) {
        const MAIL_FOLDER folder = FindFolderByPath(session_.folders, folderPath);
        if (row.read == 0 && folder.level >= 0) // a folder not on screen: only its count in the tree
            folderUnreadChanged(folder.path, folder.unreadCount + 1);
        return;
    }
    for (const MAIL_INFO& shown : session_.currentRows)
        if (shown.filePath == row.filePath)
            return; // already read with the folder's index
    session_.currentRows.push_back(row);
    messageModel_->appended(1);
    updateCurrentUnread();
}

void CMainFrame::folderUnreadChanged(const QString& folderPath, int unreadCount) {
    for (size_t i = 0; i < session_.folders.size(); ++i)
        if (SameFolder(session_.folders[i].path, folderPath)) {
            session_.folders[i].unreadCount = unreadCount;
            refreshFolderState(static_cast<int>(i));
        }
}

void CMainFrame::folderChanged(const QString& folderPath) {
    if (session_.currentFolderPath.isEmpty() || !SameFolder(session_.currentFolderPath, folderPath))
        return;
    OpenFolderIndex(session_.currentRows, session_.currentFolderPath);
    fillList(-1);
    updateCurrentUnread();
}

// ---------------------------------------------------------------- notifications

void CMainFrame::ShowTrayBalloon(const QString& text, int seconds) {
    QMetaObject::invokeMethod(
        this,
        [this, text, seconds] {
            if (tray_)
                tray_->ShowTrayBalloon(text, LoadText(101), QSystemTrayIcon::Information, seconds);
        },
        Qt::QueuedConnection);
}

void CMainFrame::ShowErrorBalloon(const QString& text) {
    quill::ShowErrorBalloon(messageList_, text);
}

// ---------------------------------------------------------------- application commands

void CMainFrame::restartReceiveTimer() {
    sendReceive_->restartTimer(session_.settings.checkForInboxUpdates,
                               session_.settings.inboxUpdatesInterval);
}

void CMainFrame::showOptions() {
    COptionsDlg dialog(session_.settings.checkForInboxUpdates, session_.settings.inboxUpdatesInterval, this);
    if (dialog.exec() == QDialog::Accepted) {
        session_.settings.checkForInboxUpdates = dialog.checkForInboxUpdates();
        session_.settings.inboxUpdatesInterval = dialog.intervalMinutes();
    }
    restartReceiveTimer();
}

void CMainFrame::chooseLanguage(int32_t languageId, const QString& restartMessage) {
    writeLanguageId(languageId);
    QMessageBox::information(this, LoadText(57344), restartMessage);
}

void CMainFrame::showAbout() {
    auto* about = new SplashWindow(QRect(QPoint(50, 90), QPoint(500, 200)), this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setCursor(Qt::ArrowCursor);
    about->addLine(LoadText(57344));
    about->centreOn(this);
    about->show();
    QTimer::singleShot(kAboutDurationMs, about, &QWidget::close);
}

void CMainFrame::importMail() {
    OpenFolderInFileManager(this, session_.dataRoot());
    QThread::msleep(250);
    raise();
    activateWindow();
    QMessageBox::information(this, LoadText(101), LoadText(327));
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Each message being written asks whether to keep it; one that stays open keeps the program open.
    if (!closed_ && !compose_->closeOpenWindows()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        session_.cancelRequested = true;
        readMarkTimer_.stop();
        sendReceive_->shutDown(); // workers may still file messages: they end before the lists are written
        if (preview_)
            preview_->clear(); // no message is shown into Temp after it was emptied
        for (const auto& [index, expanded] :
             folderTree_ ? folderTree_->expandedStates() : std::vector<std::pair<int, bool>>{})
            session_.folders[static_cast<size_t>(index)].expanded = expanded ? 1 : 0;
        session_.saveAtClose();
        if (notes_)
            notes_->saveNotes();
        session_.emptyTempFolder();
        if (messageList_)
            saveLayout();
    }
    event->accept();
}

} // namespace quill
