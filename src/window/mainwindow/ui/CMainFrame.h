#pragma once

#include "mainwindow/ui/MailBrowser.h"
#include "retrieval/WorkerMessages.h"
#include "session/Session.h"
#include "shell/CommandAvailability.h"

#include <QMainWindow>
#include <QTimer>

class QDockWidget;
class QLabel;
class QProgressBar;

namespace quill {

class AppCommands;
class PaneSet;
class ThemeBar;
class SendReceiveCommands;
class ComposeCommands;
class CSearchDlg;
class TaskCommands;
class NotesPane;
class CContactListWnd;
class MessageWindows;

class CommandTable;
class CSystemTray;
class FolderTreeWidget;
class MainStatusBar;
class MessageListView;
class PreviewPane;
class Ribbon;

// The one top-level window: it assembles the ribbon, the seven panes and the status bar from the
// subsystems, which register their own commands; it owns the session, brings the commands'
// availability up to date, and takes the command lines handed over by later instances.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Runs the creation sequence behind the splash window and then acts on the process's command
    // line. False when the program cannot go on (no account).
    bool create(const QString& commandLine);

    Session& session() { return session_; }
    CommandTable& commands() { return *commands_; }
    WorkerMessages& workerMessages() { return workerMessages_; }
    SendReceiveCommands& sendReceive() { return *sendReceive_; }
    const QTimer& readMarkTimer() const { return browser_->readMarkTimer(); }
    MessageListView* messageList() const { return browser_ ? browser_->messageList() : nullptr; }
    PreviewPane* preview() const { return preview_; }
    FolderTreeWidget* folderTree() const { return browser_ ? browser_->folderTree() : nullptr; }
    Ribbon* ribbon() const { return ribbon_; }
    QLabel* statusCounts() const { return statusCounts_; }
    MainStatusBar* status() const { return status_; }
    QDockWidget* pane(int commandId) const;
    MessageWindows& messageWindows() const { return *messageWindows_; }
    int currentFolderIndex() const { return browser_ ? browser_->currentFolderIndex() : -1; }

    // Acts on a command line: the process's own, or one handed over by a later instance.
    void actOnCommandLine(const QString& commandLine);
    // The program is ending on a signal: messages being written are kept as drafts, unasked.
    void keepUnsentMessages();
    // Runs a command as the user would: ignored while it is unavailable.
    void runCommand(int id);
    // Opens a folder of the folder list in the message list.
    void openFolder(int folderIndex) { browser_->openFolder(folderIndex); }
    // Refills the message list from the current rows, selecting the row at the position
    // (-1: the selection mark, or the first row).
    void fillList(int position) { browser_->fillList(position); }
    // Recomputes the availability of every command and the status pane.
    void updateCommandStates();

    // Notifications; both may be called from any thread and return at once.
    void ShowTrayBalloon(const QString& text, int seconds);
    void ShowErrorBalloon(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildPanes();
    void restoreLayout();
    void saveLayout();

    // The commands whose work the window itself does.
    void registerCommands();
    CommandContext commandContext() const;
    void scheduleUpdate();

    // Commands of the application core.
    void restartReceiveTimer();

    Session session_;
    WorkerMessages workerMessages_;
    CommandTable* commands_ = nullptr;
    Ribbon* ribbon_ = nullptr;
    ThemeBar* themeBar_ = nullptr;
    PreviewPane* preview_ = nullptr;
    MainStatusBar* status_ = nullptr;
    QLabel* statusCounts_ = nullptr;
    QProgressBar* progress_ = nullptr;
    CSystemTray* tray_ = nullptr;
    SendReceiveCommands* sendReceive_ = nullptr;
    ComposeCommands* compose_ = nullptr;
    MessageWindows* messageWindows_ = nullptr;
    CSearchDlg* search_ = nullptr;
    TaskCommands* tasks_ = nullptr;
    NotesPane* notes_ = nullptr;
    CContactListWnd* contactGrid_ = nullptr;
    MailBrowser* browser_ = nullptr;
    AppCommands* appCommands_ = nullptr;
    PaneSet* panes_ = nullptr;
    QTimer updateTimer_; // recomputes the command states once the event loop is idle
    bool closed_ = false;
};

} // namespace quill
