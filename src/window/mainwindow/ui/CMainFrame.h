#pragma once

#include "accounts/AccountDirectories.h"
#include "retrieval/WorkerMessages.h"
#include "session/Session.h"
#include "shell/CommandAvailability.h"
#include "store/FolderTree.h"

#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>

class QDockWidget;
class QLabel;
class QProgressBar;
class QToolBar;
class QTreeWidgetItem;

namespace quill {

class ImapFolderCommands;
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
class MessageListModel;
class MessageListView;
class PreviewPane;
class Ribbon;

// The one top-level window: ribbon, seven panes, status bar; it owns the run's state and routes
// commands, timers, worker messages and the command lines handed over by later instances.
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
    const QTimer& readMarkTimer() const { return readMarkTimer_; }
    MessageListView* messageList() const { return messageList_; }
    PreviewPane* preview() const { return preview_; }
    FolderTreeWidget* folderTree() const { return folderTree_; }
    Ribbon* ribbon() const { return ribbon_; }
    QLabel* statusCounts() const { return statusCounts_; }
    MainStatusBar* status() const { return status_; }
    QDockWidget* pane(int commandId) const;
    MessageWindows& messageWindows() const { return *messageWindows_; }
    int currentFolderIndex() const { return currentFolder_; }

    // Acts on a command line: the process's own, or one handed over by a later instance.
    void actOnCommandLine(const QString& commandLine);
    // The program is ending on a signal: messages being written are kept as drafts, unasked.
    void keepUnsentMessages();
    // Runs a command as the user would: ignored while it is unavailable.
    void runCommand(int id);
    // Opens a folder of the folder list in the message list.
    void openFolder(int folderIndex);
    // Refills the message list from the current rows, selecting the row at the position
    // (-1: the selection mark, or the first row).
    void fillList(int position);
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
    void buildStatusBar();
    void buildSearchPane();
    QDockWidget* addPane(int commandId, QWidget* content, Qt::DockWidgetArea area);
    void restoreLayout();
    void saveLayout();
    void applyTheme(const QString& styleName);

    // The commands whose work the window itself does.
    void registerCommands();
    CommandContext commandContext() const;
    bool isShown(int id) const;
    void scheduleUpdate();

    // Folder tree and folders.
    void rebuildFolderTree(bool openStartupFolder);
    const MAIL_FOLDER* currentFolder() const;
    // Folder commands act on a folder item selected in the tree (not an account or "Local").
    bool folderItemSelected() const;
    QString currentAccountDirectory() const;
    void selectTreeFolder(int folderIndex);
    void refreshFolderState(int folderIndex);
    void updateCurrentUnread();
    void showFolderMenu(QTreeWidgetItem* item, const QPoint& globalPos);
    void newFolder();
    void renameFolder();
    void deleteFolder();
    void markAll(bool read);
    void deleteAllMessages();
    void openAccounts(int preselected, bool rebuildAfterwards);

    // Messages.
    void onSelectionChanged();
    void markSelectedRead();
    void transferSelection(const QString& destination, bool copy);
    // Delete (no destination) and moves where an IMAP folder takes part: done on the server.
    void imapTransfer(const MAIL_FOLDER* destination);
    void transferToChosenFolder(bool copy);
    // The junk half of Junk-Mail, and the move of Trust sender out of the junk folder.
    void moveSelectionToJunk();
    void moveSelectionTo(const MAIL_FOLDER& destination);
    void archiveSelection();
    void saveSelectedAs();
    void copyToClipboard(int id);
    void showSource();
    void rebuildFolderDb();
    void moveSelectionMark(bool down);
    void focusPane(bool next);
    // The messages the commands act on: the selected search results while that list is active,
    // else the message list's selection; the marked one of them.
    std::vector<MAIL_INFO> selectedMessages() const;
    QStringList selectedFiles() const;
    std::optional<MAIL_INFO> markedMessage() const;

    // What a message window changed: a row's state in its folder's index, a message moved.
    void showRowChange(const MAIL_INFO& row);
    void showMessageMoved(const QString& filePath, const QString& sourceFolder,
                          const QString& destinationFolder);

    // Worker messages.
    void appendMail(const QString& folderPath, const MAIL_INFO& row);
    void folderUnreadChanged(const QString& folderPath, int unreadCount);
    void folderChanged(const QString& folderPath);

    // Commands of the application core.
    void restartReceiveTimer();
    void showOptions();
    void chooseLanguage(int32_t languageId, const QString& restartMessage);
    void showAbout();
    void importMail();

    Session session_;
    WorkerMessages workerMessages_;
    CommandTable* commands_ = nullptr;
    Ribbon* ribbon_ = nullptr;
    QToolBar* themeBar_ = nullptr;
    FolderTreeWidget* folderTree_ = nullptr;
    MessageListView* messageList_ = nullptr;
    MessageListModel* messageModel_ = nullptr;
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
    std::unique_ptr<ImapFolderCommands> imapCommands_;
    std::vector<std::pair<int, QDockWidget*>> panes_;
    QTimer readMarkTimer_; // marks the selected message read after one second
    QTimer updateTimer_;   // recomputes the command states once the event loop is idle
    int currentFolder_ = -1;
    int readMarkRow_ = -1;
    bool filling_ = false;
    bool closed_ = false;
};

} // namespace quill
