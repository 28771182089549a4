#pragma once

#include "retrieval/MailWorkers.h"
#include "store/MailFolder.h"

#include <functional>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QProgressBar>
class QWidget;

namespace quill {

class CommandTable;
class CSendReceiveInfoDlg;
class FolderTreeWidget;
class MainFrameState;
class WorkerMessages;

// The main window's send and receive commands: Send & Receive (5008) with its progress window,
// send (5052), receive (5053), the automatic check, the work on an IMAP folder when it is opened
// and the full synchronisation (5106); the workers' progress in the status bar.
class SendReceiveCommands : public QObject {
    Q_OBJECT
public:
    using CurrentFolder = std::function<const MAIL_FOLDER*()>;
    SendReceiveCommands(CommandTable& commands, MainFrameState& state, WorkerMessages& messages,
                        CurrentFolder currentFolder, QWidget* window);

    // The status bar's progress control, once the window has one.
    void setStatusProgress(QProgressBar* progress) { statusProgress_ = progress; }
    // The folder tree, whose item of the synchronising folder turns a sync icon meanwhile.
    void setFolderTree(FolderTreeWidget* tree) { folderTree_ = tree; }
    MailWorkers& workers() { return workers_; }

    // A folder was opened: an IMAP folder is downloaded (no index yet) or synchronised.
    void folderOpened(const MAIL_FOLDER& folder, bool hadIndex);
    // The folder tree was built: the IMAP accounts' mailboxes are looked up in the background.
    void mirrorImapFolders() { workers_.StartMirrorImapFolders(context()); }
    // The ellipsis count 0..2 behind the status bar's sync text.
    int syncDots() const { return syncDots_; }
    // The automatic check: every `minutes` a receive pass (no delivery, no balloon); off when not enabled.
    void restartTimer(bool enabled, int minutes);
    void stopTimer() { timer_.stop(); }
    const QTimer& timer() const { return timer_; }

signals:
    // The IMAP folder work started, advanced or ended: the sync text and the tree animation follow.
    void syncProgressed();

private:
    void sendAndReceive();
    void fullFolderSync();
    void startImapFolderWork(const MAIL_FOLDER& folder, ImapSyncMode mode);
    // What a pass works with, taken now on the window's thread.
    ReceiveContext context();

    MainFrameState& state_;
    CurrentFolder currentFolder_;
    WorkerMessages& messages_;
    QPointer<QProgressBar> statusProgress_;
    FolderTreeWidget* folderTree_ = nullptr;
    void showSyncingFolder();
    QWidget* window_;
    MailWorkers workers_;
    QPointer<CSendReceiveInfoDlg> dialog_;
    QTimer timer_;    // the automatic check
    QTimer syncTick_; // advances the sync text and animation while an IMAP folder synchronises
    int syncDots_ = 0;
};

} // namespace quill
