#pragma once

#include <QObject>

class QSocketNotifier;

namespace quill {

// Turns SIGTERM and SIGINT into a signal on the main thread, so that the program ends through its
// normal close sequence (workers asked to stop, lists and indexes saved) instead of dying where it
// stands. The handler only writes a byte into a pipe; everything else happens in the event loop.
// One object per process.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace quill
