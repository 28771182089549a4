#pragma once

#include "compose/ReplyBuilder.h"
#include "display/MessageSequence.h"
#include "shell/CommandAvailability.h"
#include "store/MailFolder.h"

#include <QDialog>
#include <QHash>
#include <QTimer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolButton;

namespace quill {

class CAttachmentExtListCtrl;
class CChildView;
class ImapFolderCommands;
class Session;

// "Show mail": one message at a time out of a sequence (a folder's messages or the search
// results), with Up and Down through it and the message commands on its ribbon. Modeless; it
// deletes itself when closed. Every change is made where the message's file lies: its folder's
// index, its account's junk and deleted-items folders, the server for an IMAP folder; the window
// then tells the main window what changed (rowChanged, messageMoved), naming the file.
class CShowMailDlg : public QDialog {
    Q_OBJECT
public:
    CShowMailDlg(Session& session, std::function<void(ReplyKind, const MAIL_INFO&)> reply,
                 QWidget* parent = nullptr);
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
    CommandState stateOf(int id) const;

    const MessageSequence& sequence() const { return sequence_; }
    CChildView* view() const { return view_; }
    CAttachmentExtListCtrl* attachmentList() const { return attachments_; }
    QAction* action(int id) const { return actions_.value(id); }
    const QTimer& readTimer() const { return readTimer_; }

signals:
    // A message's read or flagged state was written into its folder's index.
    void rowChanged(const MAIL_INFO& row);
    // A message's file left sourceFolder for destinationFolder (empty: deleted on the server).
    void messageMoved(const QString& filePath, const QString& sourceFolder, const QString& destinationFolder);
    // A folder was created (the archive of the year): the folder tree is to be built anew.
    void foldersAdded();

private:
    void buildRibbon(QWidget* bar);
    void updateCommandStates();
    void markRead();
    void toggle(int32_t MAIL_INFO::*field);
    void setSenderStatus(int status);
    void moveToJunk();
    void deleteMessage();
    void archiveMessage();
    // Moves the message shown into the folder (local folders); a failure is reported with text 102.
    void moveTo(const QString& destination);
    // Delete (no destination) or a move on the server, for a message of an IMAP folder.
    void imapTransfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination);
    // After the message shown left the sequence: the next one, or the view kept when none is left.
    void afterRemoval(const QString& filePath, const QString& sourceFolder, const QString& destination);
    // The folder the message shown lies in, from the folder list (level -1 when it is not there).
    MAIL_FOLDER ownFolder() const;
    // The same for a move of the message shown; nothing (and 102 told) when it is not found.
    std::optional<MAIL_FOLDER> folderToMoveFrom();
    void print(bool preview);

    Session& session_;
    std::function<void(ReplyKind, const MAIL_INFO&)> reply_;
    std::unique_ptr<ImapFolderCommands> imap_;
    MessageSequence sequence_;
    MAIL_FOLDER record_;
    bool searchMode_ = false;
    CChildView* view_ = nullptr;
    QLabel* attachmentLabel_ = nullptr;
    CAttachmentExtListCtrl* attachments_ = nullptr;
    QToolButton* security_ = nullptr;
    QHash<int, QAction*> actions_;
    QTimer readTimer_; // timer 100: the message shown is read after two seconds
};

} // namespace quill
