/*
 * Runs mail passes on background threads, with one thread slot and one running flag each for
 * receiving and sending. The flag goes up on the calling thread and comes down as the worker's
 * last step, after workerDone was emitted. The workers use this object's members, so the
 * destructor waits for both.
 */
#include "retrieval/MailWorkers.h"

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
    // Raised before the thread starts, so that a second request made right after this one already
    // finds the pass running.
    running = true;
    slot.reset(QThread::create([work = std::move(work), &running] {
        work();
        running = false;
    }));
    slot->start();
}

void MailWorkers::StartReceiveThread(ReceiveContext context) {
    if (receiveRunning_) {
        emit messages_.workerDone(false);
        return;
    }
    context.messages = &messages_;
    context.cancel = &cancelRequested_;
    start(receiveThread_, receiveRunning_, [this, context = std::move(context)] {
        ReceiveAllAccounts(context);
        emit messages_.workerDone(showResultBalloon_.exchange(false));
    });
}

// A running receive pass is answered with workerDone(false), but a send already under way makes
// the call return without any signal.
void MailWorkers::StartSendThread(ReceiveContext context) {
    if (receiveRunning_) {
        emit messages_.workerDone(false);
        return;
    }
    if (sendRunning_)
        return;
    context.messages = &messages_;
    context.cancel = &cancelRequested_;
    start(sendThread_, sendRunning_, [this, context = std::move(context)] {
        // The Outboxes are delivered here; a cycle of Send & Receive then receives on this thread.
        if (showResultBalloon_)
            ReceiveAllAccounts(context);
        else
            emit messages_.receiveDone();
        emit messages_.workerDone(showResultBalloon_.exchange(false));
    });
}

void MailWorkers::waitForAll() {
    for (std::unique_ptr<QThread>* slot : {&sendThread_, &receiveThread_}) {
        if (!*slot)
            continue;
        // Waits in slices of 20 ms and handles events in between, so that calls queued to this
        // thread still get through while a worker ends.
        while (!(*slot)->wait(20))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

} // namespace quill
