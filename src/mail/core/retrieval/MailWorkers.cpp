#include "retrieval/MailWorkers.h"

#include "retrieval/OutboxDelivery.h"

#include "retrieval/ImapFolders.h"
#include "retrieval/WorkerMessages.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace quill {

MailWorkers::MailWorkers(WorkerMessages& messages, QObject* parent) : QObject(parent), messages_(messages) {}

MailWorkers::~MailWorkers() {
    waitForAll();
}

void MailWorkers::start(std::unique_ptr<QThread>& slot, std::atomic<bool>& running,
                        std::function<void()> work) {
    if (slot)
        slot->wait(); // the previous worker has cleared its flag and is ending
    running = true;
    slot.reset(QThread::create(std::move(work))); // the work clears `running` as its last act
    slot->start();
}

QString MailWorkers::syncFolderPath() const {
    QMutexLocker guard(&syncFolderLock_);
    return syncFolderPath_;
}

QString MailWorkers::syncFolderName() const {
    QMutexLocker guard(&syncFolderLock_);
    return syncFolderName_;
}

void MailWorkers::StartImapFolderThread(ReceiveContext context, ACCOUNT_INFO account, MAIL_FOLDER folder,
                                        ImapSyncMode mode) {
    if (imapRunning_)
        return;
    {
        QMutexLocker guard(&syncFolderLock_);
        syncFolderPath_ = folder.path;
        syncFolderName_ = folder.title.isEmpty() ? folder.dirName : folder.title;
    }
    cancelRequested_ = false;
    context.messages = &messages_;
    context.cancel = &cancelRequested_;
    start(
        imapThread_, imapRunning_,
        [this, context = std::move(context), account = std::move(account), folder = std::move(folder), mode] {
            if (!receiveRunning_ && !sendRunning_) {
                const ImapSyncOutcome outcome = SynchroniseImapFolder(account, folder, mode, context);
                if (outcome.error && !cancelRequested_)
                    emit messages_.errorBalloon(*outcome.error);
                if (!cancelRequested_)
                    emit messages_.folderChanged(folder.path);
            }
            {
                QMutexLocker guard(&syncFolderLock_);
                syncFolderPath_.clear();
                syncFolderName_.clear();
            }
            cancelRequested_ = false;
            imapRunning_ = false;
            emit messages_.workerDone(false);
        });
}

void MailWorkers::StartMirrorImapFolders(ReceiveContext context) {
    if (mirrorRunning_)
        return;
    start(mirrorThread_, mirrorRunning_, [this, context = std::move(context)] {
        int changed = 0;
        for (const ACCOUNT_INFO& account : context.accounts)
            if (account.accountType == 1) {
                const ImapFolderListOutcome outcome =
                    MirrorImapMailboxes(account, context.dataRoot, context.trust);
                changed += outcome.added + outcome.removed;
            }
        mirrorRunning_ = false;
        if (changed > 0)
            emit messages_.imapFoldersChanged();
    });
}

void MailWorkers::StartReceiveThread(ReceiveContext context) {
    if (receiveRunning_ || imapRunning_) {
        emit messages_.workerDone(false);
        return;
    }
    context.messages = &messages_;
    context.cancel = &cancelRequested_;
    start(receiveThread_, receiveRunning_, [this, context = std::move(context)] {
        // A refused pass (Send & Receive's own is running) leaves that one its balloon.
        const bool notify = !ReceiveAllAccounts(context).refused && showResultBalloon_.exchange(false);
        receiveRunning_ = false; // before the window hears of it, so a next start is not refused
        emit messages_.workerDone(notify);
    });
}

void MailWorkers::StartSendThread(ReceiveContext context) {
    if (imapRunning_) {
        // Delivery comes first: the folder work stops at its next step.
        cancelRequested_ = true;
        while (imapThread_ && !imapThread_->wait(20))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (receiveRunning_) {
        sendAfterReceive_ = true; // started when the pass has ended (the window's thread asks)
        emit messages_.workerDone(false);
        return;
    }
    if (sendRunning_) {
        // A message stored meanwhile goes with one more round of the running delivery.
        sendAgain_ = true;
        return;
    }
    context.messages = &messages_;
    context.cancel = &cancelRequested_;
    sendAgain_ = false;
    start(sendThread_, sendRunning_, [this, context = std::move(context)]() mutable {
        // The Outboxes are delivered; a cycle of Send & Receive then receives on this thread.
        const auto deliver = [this, &context] {
            const DeliveryOutcome delivered = DeliverAllOutboxes(context);
            for (const QString& folder : delivered.changedFolders)
                emit messages_.folderChanged(folder);
            for (const QString& report : delivered.reports)
                emit messages_.errorBalloon(report);
            if (delivered.foldersAdded)
                emit messages_.imapFoldersChanged();
        };
        do {
            deliver();
        } while (sendAgain_.exchange(false) && !cancelRequested_);
        if (showResultBalloon_) {
            const ReceiveOutcome outcome = ReceiveAllAccounts(context);
            if (outcome.refused) // the balloon tells why nothing was received
                emit messages_.receiveResult(outcome.resultText);
            // A message stored while this cycle received goes now, not at some later Send.
            if (sendAgain_.exchange(false) && !cancelRequested_)
                deliver();
        } else
            emit messages_.receiveDone();
        const bool notify = showResultBalloon_.exchange(false);
        sendRunning_ = false;
        emit messages_.workerDone(notify);
    });
}

void MailWorkers::waitForAll() {
    for (std::unique_ptr<QThread>* slot : {&sendThread_, &receiveThread_, &imapThread_, &mirrorThread_}) {
        if (!*slot)
            continue;
        while (!(*slot)->wait(20))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

} // namespace quill
