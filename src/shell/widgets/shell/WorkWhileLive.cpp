#include "shell/WorkWhileLive.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <memory>

namespace quill {

namespace {

constexpr int kBusyBoxDelayMs = 400;

// Holds back every window's close while the work runs: the window that started it, or one whose
// rows it acts on, must outlive it.
class HoldCloses : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void RunWhileWindowLives(QWidget* window, const QString& text, const std::function<void()>& work) {
    HoldCloses holdCloses;
    QCoreApplication::instance()->installEventFilter(&holdCloses);
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create(work));
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QProgressDialog busy(text, QString(), 0, 0, window);
    busy.setWindowModality(Qt::WindowModal);
    busy.reset(); // not after its own delay: shown by the timer below
    QTimer showBusy;
    showBusy.setSingleShot(true);
    QObject::connect(&showBusy, &QTimer::timeout, &busy, &QProgressDialog::show);
    showBusy.start(kBusyBoxDelayMs);
    worker->start();
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
}

} // namespace quill
