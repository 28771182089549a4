/*
 * Builds the main window and ties together the command table, the session, mail transfer, the
 * message browser, the panes and the compose windows. The constructor makes the owners of the
 * commands; create() then loads the session, builds the window and its panes and restores the
 * layout, in that order, as later steps use what earlier ones made. The parts reach each other
 * through callbacks into this object. Changes ask for scheduleUpdate, which gathers them into one
 * refresh of commands and status text. The first accepted close ends the workers and then saves.
 */
#include "mainwindow/ui/CMainFrame.h"

#include "app/ui/AppCommands.h"
#include "mainwindow/ui/MailBrowser.h"
#include "mainwindow/ui/MessageWindowCommands.h"
#include "mainwindow/ui/PaneSet.h"
#include "mainwindow/ui/ThemeBar.h"

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/WindowPlacement.h"
#include "app/ui/KeptAsideNotice.h"
#include "app/ui/SplashWindow.h"
#include "compose/ui/CSendMailDlg.h"
#include "compose/ui/ComposeCommands.h"
#include "contacts/ui/CContactListWnd.h"
#include "display/ui/CChildView.h"
#include "display/ui/MessageWindows.h"
#include "display/ui/PreviewPane.h"
#include "mainwindow/ui/CSystemTray.h"
#include "mainwindow/ui/ErrorBalloon.h"
#include "mainwindow/ui/ListRoomKeeper.h"
#include "mainwindow/ui/MainStatusBar.h"
#include "mainwindow/ui/MessageListView.h"
#include "retrieval/ui/SendReceiveCommands.h"
#include "search/ui/CSearchDlg.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/FolderTreeWidget.h"
#include "shell/MessageListRules.h"
#include "shell/Ribbon.h"
#include "tasks/ui/DayRangeCalendar.h"
#include "tasks/ui/NotesPane.h"
#include "tasks/ui/TaskCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QThread>
#include <QToolBar>

Q_LOGGING_CATEGORY(lcCommandLine, "quillmere.commandline")

namespace quill {

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(LoadText(101));
    setObjectName(QStringLiteral("MainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the placement is worked out for 1280 by 1024.
    setGeometry(DefaultWindowPlacement(screen ? screen->geometry() : QRect(0, 0, 1280, 1024)));
    // Made before everything below that registers commands, as those objects take a reference to
    // it.
    commands_ = new CommandTable(this);
    registerCommands();
    // The browser is made only in buildPanes, so the callback looks browser_ up at each call and
    // gives no folder until then.
    sendReceive_ = new SendReceiveCommands(
        *commands_, session_, workerMessages_,
        [this] { return browser_ ? browser_->currentFolder() : nullptr; }, this);
    connect(sendReceive_, &SendReceiveCommands::statusChanged, this, &CMainFrame::scheduleUpdate);
    AppCommands::Hooks app;
    app.currentFolder = [this] { return browser_ ? browser_->currentFolder() : nullptr; };
    app.foldersChanged = [this] {
        if (browser_)
            browser_->rebuildFolderTree(true);
    };
    app.optionsChanged = [this] { restartReceiveTimer(); };
    appCommands_ = new AppCommands(*commands_, session_, std::move(app), this);
    compose_ = new ComposeCommands(
        *commands_, session_, workerMessages_,
        [this] { return browser_ ? browser_->currentFolder() : nullptr; },
        [this] { return browser_->selectedMessages(); }, this);
    // A message window's commands come from the same owners as the main window's.
    messageWindows_ = new MessageWindows(
        session_,
        [this](CommandTable& commands, CShowMailDlg& window) {
            RegisterMessageWindowCommands(commands, window, session_, *compose_);
        },
        this);
    // With an interval of 0 the timer fires when control is back in the event loop. Starting it
    // again while it waits does not add a second shot, so ten requests during one event cost one
    // update.
    updateTimer_.setSingleShot(true);
    updateTimer_.setInterval(0);
    connect(&updateTimer_, &QTimer::timeout, this, &CMainFrame::updateCommandStates);
    connect(qApp, &QApplication::focusChanged, this, &CMainFrame::scheduleUpdate);

    connect(sendReceive_, &SendReceiveCommands::resultBalloon, this,
            [this](const QString& text) { ShowTrayBalloon(text, 10); });
    // Queued, so the balloon is made in this window's thread even when a worker thread emits the
    // signal.
    connect(&workerMessages_, &WorkerMessages::errorBalloon, this, &CMainFrame::ShowErrorBalloon,
            Qt::QueuedConnection);
}

// Cuts the connections and deletes the panes and the browser by hand, while this object's members
// still exist. The remaining children are deleted by the QWidget destructor, after those members
// are gone, so by then nothing may call back into this class.
CMainFrame::~CMainFrame() {
    // The panes and the focus still report while the window's children go; this object's
    // timers are gone by then.
    disconnect(qApp, nullptr, this, nullptr);
    delete panes_; // the docks report their visibility while they go
    // Workers that end while the children go still report; the browser must not answer them.
    disconnect(sendReceive_, nullptr, this, nullptr);
    disconnect(&workerMessages_, nullptr, this, nullptr);
    delete browser_;
    // Callbacks that test browser_ see from here on that it is gone.
    browser_ = nullptr;
}

// Returns false when there is no account to work with; CApp then ends the program with exit code
// 1. The window is built but not shown here, as CApp shows it after a successful return.
bool CMainFrame::create(const QString& commandLine) {
    session_.currentRows.reserve(1000);
    const bool accountsRead = session_.loadAtCreation();
    restartReceiveTimer();
    if (!accountsRead)
        appCommands_->openAccounts(0, false);
    // Tested after openAccounts, so what that call leaves in the session decides whether the
    // program goes on.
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
    // buildPanes hands the preview made here to the browser, and restoreLayout needs the theme
    // bar, the browser and the docks. These steps cannot change places.
    buildWindow();
    splash.addLine(LoadText(124));
    buildPanes();
    splash.addLine(LoadText(125));
    splash.addLine(LoadText(126));
    splash.addLine(LoadText(127));
    browser_->rebuildFolderTree(true);
    restoreLayout();
    splash.addLine(LoadText(128));
    ribbon_->pages()->setCurrentIndex(0);
    splash.addLine(LoadText(129));
    QThread::msleep(500); // the splash stays readable a moment
    splash.close();

    // Comes after restoreLayout, whose saved state may have these two panes hidden: they are shown
    // at each start regardless.
    for (int id : {kCmdFoldersPane, kCmdMailsPane}) {
        pane(id)->show();
        pane(id)->raise();
    }
    ShowKeptAsideNotices(this, session_.keptAside);
    // Acts on this instance's own command line; those of later instances reach the same slot
    // through the connection made in CApp.
    actOnCommandLine(commandLine);

    // Until this point tray_ is null, and a tray balloon whose turn comes earlier is dropped. The
    // tray menu repeats the entries of the first main menu.
    tray_ = new CSystemTray(this);
    auto* trayMenu = new QMenu(this);
    commands_->fillMenu(trayMenu, MainMenu().front().entries);
    tray_->setMenu(trayMenu);
    connect(tray_, &CSystemTray::defaultCommandRequested, this, [this] { runCommand(kCmdSendReceive); });
    // Called directly rather than scheduled, so the states are right before the window is first
    // shown.
    updateCommandStates();
    return true;
}

// ---------------------------------------------------------------- window

void CMainFrame::buildWindow() {
    for (const TopMenu& top : MainMenu())
        commands_->fillMenu(menuBar()->addMenu(MenuText(top.text)), top.entries);
    // Stays hidden until restoreLayout applies the stored choice, which is hidden by default.
    menuBar()->hide();

    ribbon_ = new Ribbon(*commands_, this);
    auto* ribbonBar = new QToolBar(this);
    // saveState and restoreState know tool bars and docks by object name; renaming one loses its
    // stored place.
    ribbonBar->setObjectName(QStringLiteral("RibbonBar"));
    ribbonBar->setMovable(false);
    ribbonBar->setFloatable(false);
    // A main window's context menu lists the toggle actions of its tool bars. Hiding this one
    // keeps the ribbon from being switched off there.
    ribbonBar->toggleViewAction()->setVisible(false);
    ribbonBar->addWidget(ribbon_);
    addToolBar(Qt::TopToolBarArea, ribbonBar);

    themeBar_ = new ThemeBar(this, *commands_, ribbon_->themeChooser());
    connect(ribbon_, &Ribbon::themeChosen, themeBar_, &ThemeBar::apply);

    // The centre shows the selected message.
    preview_ = new PreviewPane(
        *commands_, session_.contacts, session_.dataRoot(), [this] { updateCommandStates(); }, this);
    setCentralWidget(preview_->view());

    status_ = new MainStatusBar(this, *commands_);
    statusCounts_ = status_->counts();
    progress_ = status_->progress();
    sendReceive_->setStatusProgress(progress_);
    // F2 has an action of its own that goes through runCommand, which refreshes the command states
    // before triggering. The keys below sit directly on their commands' actions.
    auto* f2 = new QAction(this);
    f2->setShortcut(Qt::Key_F2);
    connect(f2, &QAction::triggered, this, [this] { runCommand(kCmdRenameFolder); });
    addAction(f2);
    commands_->action(kCmdSendReceive)->setShortcut(Qt::Key_F5);
    commands_->action(kCmdNextPane)->setShortcut(Qt::Key_F6);
    commands_->action(kCmdPreviousPane)->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // The menu bar may be hidden, and actions found only in a hidden menu do not answer their
    // shortcuts. Adding them to the window keeps the keys working.
    for (int id : {kCmdSendReceive, kCmdNextPane, kCmdPreviousPane})
        addAction(commands_->action(id));
}

QDockWidget* CMainFrame::pane(int commandId) const {
    return panes_->pane(commandId);
}

void CMainFrame::buildPanes() {
    setDockNestingEnabled(true);
    // The left edge runs the full height; the Mails group sits at the top of the rest.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    // The callback is asked when a folder is needed, so it gives the one open at that time, not
    // the one open now.
    search_ = new CSearchDlg(
        session_.folders,
        [this] {
            return SearchFolder{session_.currentFolderPath, session_.currentRows};
        },
        this);
    MailBrowser::Hooks hooks;
    hooks.scheduleUpdate = [this] { scheduleUpdate(); };
    hooks.updateCommandStates = [this] { updateCommandStates(); };
    hooks.showMailsPane = [this] {
        pane(kCmdMailsPane)->show();
        pane(kCmdMailsPane)->raise();
    };
    hooks.showErrorBalloon = [this](const QString& text) { ShowErrorBalloon(text); };
    hooks.openDraft = [this](const MAIL_INFO& row) { compose_->reply(ReplyKind::Draft, row); };
    // Takes references to the preview, the search, the transfer commands and the message windows,
    // all of which must exist by now. The search is made just above for that reason.
    browser_ = new MailBrowser(*commands_, session_,
                               {*preview_, *search_, *sendReceive_, workerMessages_, *messageWindows_},
                               std::move(hooks), this);
    FolderTreeWidget* folderTree = browser_->folderTree();
    MessageListView* messageList = browser_->messageList();
    QDockWidget* folders = panes_->add(kCmdFoldersPane, folderTree, Qt::LeftDockWidgetArea);
    auto* calendar = new DayRangeCalendar(this);
    calendar->setGridVisible(false);
    QDockWidget* calendarPane = panes_->add(kCmdCalendarPane, calendar, Qt::LeftDockWidgetArea);
    tasks_ = new TaskCommands(
        *commands_, session_,
        [this](const QString& subject, const QString& htmlText) {
            CSendMailDlg* window = compose_->newMessage();
            window->ComposeFromText(subject, htmlText);
            window->show();
        },
        this);
    connect(tasks_, &TaskCommands::focusChanged, this, &CMainFrame::scheduleUpdate);
    // The Tasks pane is added further down, so it is looked up when the calendar calls, not here.
    tasks_->followCalendar(calendar, [this] {
        pane(kCmdTasksPane)->show();
        pane(kCmdTasksPane)->raise();
    });
    // Puts the calendar below the folders within the left area.
    splitDockWidget(folders, calendarPane, Qt::Vertical);

    QDockWidget* mails = panes_->add(kCmdMailsPane, messageList, Qt::TopDockWidgetArea);
    new ListRoomKeeper(this, mails, messageList);
    notes_ = new NotesPane(session_.dataFile(QLatin1String(kNotesFileName)), this);
    contactGrid_ = new CContactListWnd(session_.contacts, this);
    connect(contactGrid_, &CContactListWnd::newMailRequested, this, [this](const QString& address) {
        CSendMailDlg* window = compose_->newMessage();
        window->show();
        window->PrefillRecipient(address);
    });
    // These four become tabs in the same place as Mails. The contact grid is the fall-through of
    // the choice below, so a further id in this list needs its own branch or it would get the grid
    // as well.
    for (int id : {kCmdTasksPane, kCmdSearchPane, kCmdNotesPane, kCmdContactsPane}) {
        QWidget* content = id == kCmdSearchPane  ? static_cast<QWidget*>(search_)
                           : id == kCmdTasksPane ? tasks_->pane()
                           : id == kCmdNotesPane ? static_cast<QWidget*>(notes_)
                                                 : static_cast<QWidget*>(contactGrid_);
        content->setObjectName(QStringLiteral("PaneContent%1").arg(id));
        tabifyDockWidget(mails, panes_->add(id, content, Qt::TopDockWidgetArea));
    }
    // Brings Mails to the front of the tabs just added.
    mails->raise();
    // Starting sizes only: create() calls restoreLayout afterwards, and a stored state replaces
    // them.
    resizeDocks({folders}, {310}, Qt::Horizontal);
    resizeDocks({mails}, {350}, Qt::Vertical);
}

// With nothing stored the window opens in the Fusion style, without a menu bar, with a status bar
// and at the place set in the constructor.
void CMainFrame::restoreLayout() {
    QSettings settings = appSettings();
    themeBar_->apply(settings.value(QStringLiteral("MainFrame/Theme"), QStringLiteral("Fusion")).toString());
    const QByteArray geometry = settings.value(QStringLiteral("MainFrame/Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // Works only once the tool bar and the docks exist, since it matches them by name. An empty
    // state is refused and leaves the arrangement as built.
    restoreState(settings.value(QStringLiteral("MainFrame/State")).toByteArray());
    menuBar()->setVisible(settings.value(QStringLiteral("MainFrame/MenuBar"), false).toBool());
    statusBar()->setVisible(settings.value(QStringLiteral("MainFrame/StatusBar"), true).toBool());
    browser_->restoreListHeader(settings.value(QStringLiteral("MailListCtrl/Header")).toByteArray());
}

// Writes the same keys that restoreLayout reads, so a key must be changed in both.
void CMainFrame::saveLayout() {
    QSettings settings = appSettings();
    settings.setValue(QStringLiteral("MainFrame/Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("MainFrame/State"), saveState());
    settings.setValue(QStringLiteral("MainFrame/MenuBar"), menuBar()->isVisible());
    settings.setValue(QStringLiteral("MainFrame/StatusBar"), statusBar()->isVisible());
    settings.setValue(QStringLiteral("MailListCtrl/Header"), browser_->listHeaderState());
    settings.setValue(QStringLiteral("MainFrame/Theme"), QApplication::style()->name());
}

// ---------------------------------------------------------------- commands

void CMainFrame::runCommand(int id) {
    // A scheduled update may still be waiting for the event loop; this one makes sure the command
    // is triggered on current states.
    updateCommandStates();
    commands_->trigger(id);
}

void CMainFrame::registerCommands() {
    CommandTable& c = *commands_;
    panes_ = new PaneSet(this, c, [this] { scheduleUpdate(); });
    c.add({.id = kCmdMenuBar,
           .text = QT_TRANSLATE_NOOP("quill::Menu", "&Menu bar"),
           .icon = "menu-bar",
           .tip = kCmdMenuBar,
           .ticked = true,
           .state =
               [this](const CommandContext&) {
                   return CommandState{true, menuBar()->isVisible()};
               },
           .run = [this] { menuBar()->setVisible(!menuBar()->isVisible()); }});
    // The File menu's Close has no work in the main window.
    c.add({.id = kCmdClose, .text = QT_TRANSLATE_NOOP("quill::Menu", "Close"), .icon = "close"});
    // Asks for an update after a command, so that what it changed shows in the command states.
    c.setAfterCommand([this] { scheduleUpdate(); });
}

// Uses browser_ without a test, so callers must make sure that it exists, as updateCommandStates
// does.
CommandContext CMainFrame::commandContext() const {
    CommandContext c;
    c.busy = sendReceive_ && sendReceive_->workers().isBusy();
    browser_->describe(c);
    return c;
}

void CMainFrame::scheduleUpdate() {
    updateTimer_.start();
}

// Does nothing before the browser is made or after the destructor has cleared it. One context
// serves both the commands and the status text, so the two cannot disagree.
void CMainFrame::updateCommandStates() {
    if (!browser_)
        return;
    const CommandContext context = commandContext();
    commands_->update(context);
    StatusInputs status = browser_->statusOf(context);
    // Adds the transfer's part to what the browser gave; the text must be made after both.
    sendReceive_->fillStatus(status);
    statusCounts_->setText(StatusPaneText(status));
}

// CApp calls this on SIGTERM or SIGINT ahead of close(), which a message still being written could
// otherwise refuse.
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

// ---------------------------------------------------------------- notifications

void CMainFrame::ShowTrayBalloon(const QString& text, int seconds) {
    // Always queued, so it may be called from another thread. The text is copied into the call,
    // tray_ is looked at only when the call runs, and a call still waiting when the window is
    // destroyed is dropped.
    QMetaObject::invokeMethod(
        this,
        [this, text, seconds] {
            if (tray_)
                tray_->ShowTrayBalloon(text, LoadText(101), QSystemTrayIcon::Information, seconds);
        },
        Qt::QueuedConnection);
}

void CMainFrame::ShowErrorBalloon(const QString& text) {
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function that takes a widget.
    quill::ShowErrorBalloon(messageList(), text);
}

// ---------------------------------------------------------------- application commands

void CMainFrame::restartReceiveTimer() {
    // Runs at creation and again through the optionsChanged hook, so changed settings take effect
    // without a restart.
    sendReceive_->restartTimer(session_.settings.checkForInboxUpdates,
                               session_.settings.inboxUpdatesInterval);
}

// A refused close changes nothing here, so the next attempt asks again. Once a close was accepted,
// closed_ keeps the shutdown from running twice, and a further close is simply accepted.
void CMainFrame::closeEvent(QCloseEvent* event) {
    // Each message being written asks whether to keep it; one that stays open keeps the program open.
    if (!closed_ && !compose_->closeOpenWindows()) {
        event->ignore();
        return;
    }
    if (!closed_) {
        closed_ = true;
        // Set before shutDown, so the request already stands while the workers are being ended.
        session_.cancelRequested = true;
        if (browser_)
            browser_->stopReadMark();
        sendReceive_->shutDown(); // workers may still file messages: they end before the lists are written
        if (preview_)
            preview_->clear(); // no message is shown into Temp after it was emptied
        // Comes before saveAtClose, so that the expanded states can be among what it writes.
        if (browser_)
            browser_->keepExpandedStates();
        session_.saveAtClose();
        if (notes_)
            notes_->saveNotes();
        session_.emptyTempFolder();
        // saveLayout asks the browser for the list header's state, hence the test.
        if (browser_)
            saveLayout();
    }
    event->accept();
}

} // namespace quill
