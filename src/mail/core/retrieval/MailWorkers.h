#pragma once

#include "retrieval/ImapSync.h"
#include "retrieval/ReceivePass.h"

#include <QMutex>

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>
#include <utility>

namespace quill {

class WorkerMessages;

// The program's network workers: at most one receive worker and one send worker at a time, each
// on its own thread, reporting through WorkerMessages. A worker's "running" flag is set by its
// starter on the window's thread and cleared by the worker as its last act.
class MailWorkers : public QObject {
    Q_OBJECT
public:
    explicit MailWorkers(WorkerMessages& messages, QObject* parent = nullptr);
    // Waits for the workers (see waitForAll).
    ~MailWorkers() override;

    bool isBusy() const { return receiveRunning_ || sendRunning_ || imapRunning_; }
    bool receiveRunning() const { return receiveRunning_; }
    // A send asked for while a receive pass ran waits for its end: true once, when one waits.
    bool takeSendAfterReceive() { return std::exchange(sendAfterReceive_, false); }
    bool sendRunning() const { return sendRunning_; }
    bool imapRunning() const { return imapRunning_; }
    // The folder the IMAP worker works on (empty when none) and its display name.
    QString syncFolderPath() const;
    QString syncFolderName() const;

    // Receive (command 5053, and the automatic check): a receive pass, unless one runs already;
    // then only workerDone(false) is sent.
    void StartReceiveThread(ReceiveContext context);
    // Send (command 5052, and Send & Receive): delivers the Outboxes and, when the cycle was
    // started by Send & Receive, receives on the same thread. Asked for while a receive pass runs,
    // it waits for the pass's end (workerDone(false) now; takeSendAfterReceive then); while a send
    // worker runs, that one delivers once more.
    void StartSendThread(ReceiveContext context);
    // Opening an IMAP folder (download or incremental synchronisation) and the full synchronisation
    // command: one folder brought up to date on the IMAP worker, then folderChanged(folder). Nothing
    // happens while an IMAP worker runs; the worker gives way to a running receive or send worker.
    void StartImapFolderThread(ReceiveContext context, ACCOUNT_INFO account, MAIL_FOLDER folder,
                               ImapSyncMode mode);
    // Gives the mailboxes of the IMAP accounts local folders and drops those of mailboxes removed
    // elsewhere, on a thread of its own; reports imapFoldersChanged when folders came or went.
    // Servers that cannot be reached change nothing.
    void StartMirrorImapFolders(ReceiveContext context);
    // Send & Receive: the worker that ends next shows its result as a balloon.
    void requestResultBalloon() { showResultBalloon_ = true; }

    // Asks IMAP work to stop at its next step.
    std::atomic<bool>& cancelRequested() { return cancelRequested_; }
    // Waits for the send, the receive, then the IMAP worker, handling the calling thread's events meanwhile
    // (a worker may be waiting for the window to answer).
    void waitForAll();

private:
    // Runs work on a new thread in slot once the previous one has ended; `running` is set now and
    // cleared by the work itself as its last act.
    void start(std::unique_ptr<QThread>& slot, std::atomic<bool>& running, std::function<void()> work);

    WorkerMessages& messages_;
    std::unique_ptr<QThread> receiveThread_;
    std::unique_ptr<QThread> sendThread_;
    std::unique_ptr<QThread> imapThread_;
    std::unique_ptr<QThread> mirrorThread_;
    std::atomic<bool> mirrorRunning_{false};
    std::atomic<bool> imapRunning_{false};
    mutable QMutex syncFolderLock_; // guards the two names below
    QString syncFolderPath_;
    QString syncFolderName_;
    std::atomic<bool> receiveRunning_{false};
    std::atomic<bool> sendRunning_{false};
    std::atomic<bool> showResultBalloon_{false};
    std::atomic<bool> sendAgain_{false}; // a send was asked for while one ran
    bool sendAfterReceive_ = false;      // a send was asked for while a receive pass ran
    std::atomic<bool> cancelRequested_{false};
};

} // namespace quill
