#pragma once

#include "retrieval/MailWorkers.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QProgressBar>
class QWidget;

namespace quill {

class CommandTable;
class CSendReceiveInfoDlg;
class MainFrameState;
class WorkerMessages;

// The main window's send and receive commands: Send & Receive (5008) with its progress window,
// send (5052), receive (5053) and the automatic check; the workers' progress in the status bar.
class SendReceiveCommands : public QObject {
    Q_OBJECT
public:
    SendReceiveCommands(CommandTable& commands, MainFrameState& state, WorkerMessages& messages,
                        QWidget* window);

    // The status bar's progress control, once the window has one.
    void setStatusProgress(QProgressBar* progress) { statusProgress_ = progress; }
    MailWorkers& workers() { return workers_; }
    // The automatic check: every `minutes` a receive pass (no delivery, no balloon); off when not enabled.
    void restartTimer(bool enabled, int minutes);
    void stopTimer() { timer_.stop(); }
    const QTimer& timer() const { return timer_; }

private:
    void sendAndReceive();
    // What a pass works with, taken now on the window's thread.
    ReceiveContext context();

    MainFrameState& state_;
    WorkerMessages& messages_;
    QPointer<QProgressBar> statusProgress_;
    QWidget* window_;
    MailWorkers workers_;
    QPointer<CSendReceiveInfoDlg> dialog_;
    QTimer timer_; // the automatic check
};

} // namespace quill
