#pragma once

#include "retrieval/MailWorkers.h"
#include "store/MailFolder.h"

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <functional>

class QWidget;

namespace quill {

class CommandTable;
class CSendReceiveInfoDlg;
class FolderTreeWidget;
class Session;
struct StatusInputs;
class WorkerMessages;

// The main window's send and receive commands: Send & Receive (5008) with its progress window,
// send (5052), receive (5053), the automatic check, the work on an IMAP folder when it is opened
// and the full synchronisation (5106); the workers' progress and result in the status bar, and
// the balloon at the end of Send & Receive.
class SendReceiveCommands : public QObject {
    Q_OBJECT
public:
    using CurrentFolder = std::function<const MAIL_FOLDER*()>;
    SendReceiveCommands(CommandTable& commands, Session& session, WorkerMessages& messages,
                        CurrentFolder currentFolder, QWidget* window);

    // The status bar's progress control, once the window has one.
    void setStatusProgress(QProgressBar* progress) { statusProgress_ = progress; }
    // The folder tree, whose item of the synchronising folder turns a sync icon meanwhile.
    void setFolderTree(FolderTreeWidget* tree) { folderTree_ = tree; }
    MailWorkers& workers() { return workers_; }

    // A folder was opened: an IMAP folder is downloaded (no index yet) or synchronised.
    void folderOpened(const MAIL_FOLDER& folder, bool hadIndex);
    // The folder tree was built: the IMAP accounts' mailboxes are looked up again in the
    // background, so mailboxes made or removed elsewhere come and go.
    void mirrorImapFolders() { workers_.StartMirrorImapFolders(context()); }
    // The status bar's share: the last result text and the synchronisation under way.
    void fillStatus(StatusInputs& status) const;
    // The automatic check: every `minutes` a receive pass (no delivery, no balloon); off when not enabled.
    void restartTimer(bool enabled, int minutes);
    const QTimer& timer() const { return timer_; }
    // Closing: no new work starts, and the running workers are asked to stop and waited for.
    void shutDown();

signals:
    // The status bar's text changes (a result, or the synchronisation started, advanced or ended).
    void statusChanged();
    // Send & Receive ended: its result is shown in a balloon.
    void resultBalloon(const QString& text);
    // Mirroring added or removed folders for mailboxes of the server: the tree is built again.
    void foldersChanged();

private:
    void startSend();
    void startReceive();
    void sendAndReceive();
    void fullFolderSync();
    void startImapFolderWork(const MAIL_FOLDER& folder, ImapSyncMode mode);
    void showSyncingFolder();
    // What a pass works with, taken now on the window's thread.
    ReceiveContext context();

    Session& session_;
    CurrentFolder currentFolder_;
    WorkerMessages& messages_;
    QPointer<QProgressBar> statusProgress_;
    FolderTreeWidget* folderTree_ = nullptr;
    QWidget* window_;
    MailWorkers workers_;
    QPointer<CSendReceiveInfoDlg> dialog_;
    QTimer timer_;    // the automatic check
    QTimer syncTick_; // advances the sync text while an IMAP folder synchronises
    int syncDots_ = 0;
    QString resultText_;
    bool closing_ = false; // set by shutDown: no new work starts
};

} // namespace quill
