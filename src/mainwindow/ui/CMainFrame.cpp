/*
 * Runs the main window from start to close. create() loads the state, starts the receive timer if
 * the settings ask for it, builds the menus behind a splash window and then looks at the command
 * line. Menu actions and the timer both enter through runCommand(), which picks the handler by
 * command number. The options dialog changes the settings in state_ and restarts the timer;
 * closing the window stops the timer, saves the state and empties the temporary folder.
 */
#include "mainwindow/ui/CMainFrame.h"

#include "app/CommandLine.h"
#include "app/ReceiveTimer.h"
#include "app/StringTable.h"
#include "app/WindowPlacement.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/SplashWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QThread>

Q_LOGGING_CATEGORY(lcCommandLine, "quillmere.commandline")

namespace quill {

namespace {
constexpr int kSplashCloseDelayMs = 500;
constexpr int kAboutDurationMs = 3000;
} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(LoadText(101));
    setObjectName(QStringLiteral("MainFrame"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the placement is worked out for 1280 by 1024.
    setGeometry(DefaultWindowPlacement(screen ? screen->geometry() : QRect(0, 0, 1280, 1024)));
    connect(&receiveTimer_, &QTimer::timeout, this, [this] { runCommand(kCmdReceive); });
}

bool CMainFrame::create(const QString& commandLine) {
    // The state has to be loaded first, because the timer below depends on its settings.
    state_.loadAtCreation();
    if (state_.settings.checkForInboxUpdates)
        receiveTimer_.start(ReceiveTimerPeriodMs(state_.settings.inboxUpdatesInterval));

    // A QRect built from two points includes both corners, so this one is 401 wide and 111 high.
    SplashWindow splash(QRect(QPoint(100, 90), QPoint(500, 200)));
    splash.centreOn(this);
    splash.show();
    splash.addLine(LoadText(122));
    splash.addLine(LoadText(123));
    buildMenus();
    splash.addLine(LoadText(124));
    splash.addLine(LoadText(125));
    splash.addLine(LoadText(126));
    splash.addLine(LoadText(127));
    splash.addLine(LoadText(128));
    splash.addLine(LoadText(129));
    // This blocks the GUI thread, so no events are handled while the splash window stays up for
    // its last half second.
    QThread::msleep(kSplashCloseDelayMs);
    splash.close();
    actOnCommandLine(commandLine);
    return true;
}

void CMainFrame::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    addCommand(file, kCmdExit, tr("E&xit"));
    QMenu* extras = menuBar()->addMenu(tr("E&xtras"));
    addCommand(extras, kCmdOptions, tr("Options..."))->setToolTip(LoadText(5024));
    QMenu* languages = extras->addMenu(tr("Languages"));
    addCommand(languages, kCmdLanguageGerman, QStringLiteral("Deutsch"));
    addCommand(languages, kCmdLanguageEnglish, QStringLiteral("English"));
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    addCommand(help, kCmdAbout, tr("&About Quillmere..."))->setToolTip(LoadText(57664));
}

// The number is stored as the action's data and in its object name, such as "command5024", so that
// an action can be found by its command.
QAction* CMainFrame::addCommand(QMenu* menu, int id, const QString& text) {
    QAction* action = menu->addAction(text);
    action->setData(id);
    action->setObjectName(QStringLiteral("command%1").arg(id));
    connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
    return action;
}

void CMainFrame::runCommand(int id) {
    switch (id) {
    case kCmdOptions:
        showOptions();
        break;
    case kCmdLanguageGerman:
        chooseLanguage(kLanguageGerman,
                       QStringLiteral("Bitte starten Sie das Programm neu um die Sprache zu wechseln."));
        break;
    case kCmdLanguageEnglish:
        chooseLanguage(kLanguageEnglish,
                       QStringLiteral("Please restart the software to change the language."));
        break;
    case kCmdAbout:
        showAbout();
        break;
    case kCmdExit:
        close();
        break;
    default:
        break; // a command without a handler in this window is ignored
    }
}

void CMainFrame::actOnCommandLine(const QString& commandLine) {
    const CommandLineActions actions = ActionsFromCommandLine(commandLine);
    if (actions.mailto)
        qCInfo(lcCommandLine).noquote() << "mailto:" << *actions.mailto;
    if (actions.emlFile)
        qCInfo(lcCommandLine).noquote() << "emlfile:" << *actions.emlFile;
}

void CMainFrame::restartReceiveTimer() {
    // Stopping first also covers the case where the check has just been switched off; the timer
    // then stays idle.
    receiveTimer_.stop();
    if (state_.settings.checkForInboxUpdates)
        receiveTimer_.start(ReceiveTimerPeriodMs(state_.settings.inboxUpdatesInterval));
}

void CMainFrame::showOptions() {
    COptionsDlg dialog(state_.settings.checkForInboxUpdates, state_.settings.inboxUpdatesInterval, this);
    if (dialog.exec() == QDialog::Accepted) {
        state_.settings.checkForInboxUpdates = dialog.checkForInboxUpdates();
        state_.settings.inboxUpdatesInterval = dialog.intervalMinutes();
    }
    // This runs after Cancel too, so a running countdown begins again with its full interval.
    restartReceiveTimer();
}

// The choice is just stored, as it takes effect at the next start. The message comes in the chosen
// language, whatever the interface shows now.
void CMainFrame::chooseLanguage(int32_t languageId, const QString& restartMessage) {
    writeLanguageId(languageId);
    QMessageBox::information(this, LoadText(57344), restartMessage);
}

void CMainFrame::showAbout() {
    auto* about = new SplashWindow(QRect(QPoint(50, 90), QPoint(500, 200)), this);
    // The window outlives this method and deletes itself when closed, by the user or by the timer
    // below.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setCursor(Qt::ArrowCursor);
    about->addLine(LoadText(57344));
    about->centreOn(this);
    about->show();
    // With the window as context object, the timer call is dropped if the window has already been
    // deleted.
    QTimer::singleShot(kAboutDurationMs, about, &QWidget::close);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A window can receive more than one close event; the flag makes the saving and clearing
    // happen once.
    if (!closed_) {
        closed_ = true;
        state_.cancelRequested = true;
        receiveTimer_.stop();
        state_.saveAtClose();
        state_.emptyTempFolder();
    }
    event->accept();
}

} // namespace quill
