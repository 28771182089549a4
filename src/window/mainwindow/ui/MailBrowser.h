#pragma once

#include "actions/ui/MailView.h"
#include "shell/CommandAvailability.h"
#include "shell/MessageListRules.h"

#include <QObject>
#include <QTimer>
#include <functional>

class QPoint;
class QTreeWidgetItem;
class QWidget;

namespace quill {

class CSearchDlg;
class CommandTable;
class FolderTreeWidget;
class MailActions;
class MessageListModel;
class MessageListView;
class MessageWindows;
class PreviewPane;
class SendReceiveCommands;
class Session;
class WorkerMessages;

// The folder tree and the message list of the main window working together: the folder open in
// the list, the selection, the read timer, the preview of the selected row, and what workers and
// message windows changed. It presents the message and folder commands (MailActions) and the
// sender and junk commands (FilteringCommands) on its lists, and owns Up, Down and Refresh.
class MailBrowser : public QObject, public MailView {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> scheduleUpdate;      // the commands' availability is to be recomputed soon
        std::function<void()> updateCommandStates; // ... now (before a menu opens)
        std::function<void()> showMailsPane;
        std::function<void(const QString&)> showErrorBalloon;
        std::function<void(const MAIL_INFO&)> openDraft; // in a compose window
    };
    // The other parts of the window it works with.
    struct Parts {
        PreviewPane& preview;
        CSearchDlg& search;
        SendReceiveCommands& sendReceive;
        WorkerMessages& workerMessages;
        MessageWindows& messageWindows;
    };
    MailBrowser(CommandTable& commands, Session& session, Parts parts, Hooks hooks, QWidget* window);

    FolderTreeWidget* folderTree() const { return folderTree_; }
    MessageListView* messageList() const { return messageList_; }
    const QTimer& readMarkTimer() const { return readMarkTimer_; }

    // Builds the tree again from the data root (and opens the first Inbox when asked).
    void rebuildFolderTree(bool openStartupFolder);
    // Opens a folder of the folder list in the message list.
    void openFolder(int folderIndex);
    // Refills the message list from the current rows, selecting the row at the position
    // (-1: the selection mark, or the first row).
    void fillList(int position);
    // The parts of the commands' context and of the status pane that the lists decide.
    void describe(CommandContext& context) const;
    StatusInputs statusOf(const CommandContext& context) const;

    // The message list's column widths, order and sorting, as the settings keep them.
    void restoreListHeader(const QByteArray& state);
    QByteArray listHeaderState() const;

    // The window closes: the tree's expanded states go into the folders, to be saved.
    void keepExpandedStates();

    // What a message window changed: a row's state in its folder's index, a message moved.
    void showRowChange(const MAIL_INFO& row);
    void showMessageMoved(const QString& filePath, const QString& sourceFolder,
                          const QString& destinationFolder);
    // What the workers changed.
    void appendMail(const QString& folderPath, const MAIL_INFO& row);
    void folderUnreadChanged(const QString& folderPath, int unreadCount);
    void folderChanged(const QString& folderPath);

    // MailView
    const MAIL_FOLDER* currentFolder() const override;
    int currentFolderIndex() const override { return currentFolder_; }
    int treeFolderIndex() const override;
    bool folderItemSelected() const override;
    std::vector<int> selectedRowPositions() const override;
    std::vector<MAIL_INFO> selectedMessages() const override;
    std::optional<MAIL_INFO> markedMessage() const override;
    void refillList(int position) override { fillList(position); }
    void rowsChanged(const std::vector<int>& positions) override;
    void currentUnreadChanged() override { updateCurrentUnread(); }
    void folderStateChanged(int folderIndex) override { refreshFolderState(folderIndex); }
    void foldersChanged(bool openStartupFolder) override { rebuildFolderTree(openStartupFolder); }
    void showFolder(int folderIndex) override;
    void stopReadMark() override { readMarkTimer_.stop(); }

private:
    void buildFolderTree();
    void buildMessageList();
    void followSearchResults();
    void followWorkersAndWindows(WorkerMessages& workerMessages);
    void selectTreeFolder(int folderIndex);
    void refreshFolderState(int folderIndex);
    void updateCurrentUnread();
    void showFolderMenu(QTreeWidgetItem* item, const QPoint& globalPos);
    void onSelectionChanged();
    void markSelectedRead();
    void moveSelectionMark(bool down);

    CommandTable& commands_;
    Session& session_;
    PreviewPane* preview_;
    CSearchDlg* search_;
    SendReceiveCommands* sendReceive_;
    MessageWindows* messageWindows_;
    Hooks hooks_;
    QWidget* window_;
    FolderTreeWidget* folderTree_ = nullptr;
    MessageListView* messageList_ = nullptr;
    MessageListModel* messageModel_ = nullptr;
    MailActions* actions_ = nullptr;
    QTimer readMarkTimer_; // marks the selected message read after one second
    int currentFolder_ = -1;
    bool filling_ = false;
};

} // namespace quill
