#pragma once

#include "display/MessageSequence.h"
#include "shell/CommandAvailability.h"
#include "store/MailFolder.h"

#include <QDialog>
#include <QTimer>
#include <functional>

class QAction;
class QLabel;
class QToolButton;

namespace quill {

class CAttachmentExtListCtrl;
class CChildView;
class CommandTable;
class Session;

// "Show mail": one message at a time out of a sequence (a folder's messages or the search
// results), with Up and Down through it and the message commands on its ribbon. Modeless; it
// deletes itself when closed. The subsystems that own the message commands register them for the
// window (`registerCommands`); it owns Up, Down and printing. Every change is made where the
// message's file lies; the window then tells the main window what changed (rowChanged,
// messageMoved), naming the file.
class CShowMailDlg : public QDialog {
    Q_OBJECT
public:
    using RegisterCommands = std::function<void(CommandTable&, CShowMailDlg&)>;
    CShowMailDlg(Session& session, const RegisterCommands& registerCommands, QWidget* parent = nullptr);
    ~CShowMailDlg() override;

    // Takes the sequence and the main window's folder at that moment (from the search: whatever
    // folder it shows), and loads the message at `position`.
    void Open(std::vector<MAIL_INFO> sequence, int position, const MAIL_FOLDER& folderRecord,
              bool searchMode);
    // Shows the message at the position (the attachments listed, the read timer started); a file
    // that cannot be loaded leaves the view blank.
    void LoadMessage(int position);

    // Runs one of the window's commands as the user would: ignored while unavailable.
    void runCommand(int id);
    QAction* action(int id) const;

    MessageSequence& sequence() { return sequence_; }
    const MessageSequence& sequence() const { return sequence_; }
    CChildView* view() const { return view_; }
    CAttachmentExtListCtrl* attachmentList() const { return attachments_; }
    const QTimer& readTimer() const { return readTimer_; }

    // For the commands of the message shown: the folder it lies in, from the folder list (level
    // -1 when it is not there); its read or flagged state written; shown again (after a change of
    // its sender's standing); and its leaving, after which the next one is shown.
    MAIL_FOLDER ownFolder() const;
    void setShownState(std::optional<int32_t> read, std::optional<int32_t> flagged);
    void showAgain();
    void shownMessageLeft(const QString& filePath, const QString& sourceFolder, const QString& destination);
    void stopReadTimer() { readTimer_.stop(); }

signals:
    // A message's read or flagged state was written into its folder's index.
    void rowChanged(const MAIL_INFO& row);
    // A message's file left sourceFolder for destinationFolder (empty: deleted on the server).
    void messageMoved(const QString& filePath, const QString& sourceFolder, const QString& destinationFolder);
    // A folder was created (the archive of the year): the folder tree is to be built anew.
    void foldersAdded();

private:
    void registerOwnCommands();
    void buildRibbon(QWidget* bar);
    CommandContext commandContext() const;
    void updateCommandStates();
    void markRead();
    void print(bool preview);

    Session& session_;
    CommandTable* commands_ = nullptr;
    MessageSequence sequence_;
    MAIL_FOLDER record_;
    bool searchMode_ = false;
    CChildView* view_ = nullptr;
    QLabel* attachmentLabel_ = nullptr;
    CAttachmentExtListCtrl* attachments_ = nullptr;
    QToolButton* security_ = nullptr;
    QTimer readTimer_; // timer 100: the message shown is read after two seconds
};

} // namespace quill
