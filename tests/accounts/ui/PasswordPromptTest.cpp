/*
 * Calls AskPassword from a worker thread and from the GUI thread while whenModal plays the user in
 * the CPWDialog that opens. whenModal has to be armed first, since AskPassword does not return
 * until the dialog is answered.
 */
#include "accounts/ui/PasswordPrompt.h"
#include "Modals.h"
#include "accounts/ui/CPWDialog.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QThread>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

TEST(PasswordPrompt, AskedFromAWorkerThread) {
    const struct {
        bool ok;
        std::optional<QString> want;
    } cases[] = {{true, QString("secret")}, {false, std::nullopt}};
    for (const auto& c : cases) {
        QString shown;
        whenModal<CPWDialog>([&](CPWDialog* d) {
            shown = d->findChild<QLineEdit*>("userName")->text() + "@" +
                    d->findChild<QLineEdit*>("server")->text() + "|" +
                    d->findChild<QLineEdit*>("password")->text();
            d->findChild<QLineEdit*>("password")->setText("secret");
            c.ok ? d->accept() : d->reject();
        });
        std::optional<QString> answer;
        bool onWorker = false;
        std::unique_ptr<QThread> worker(QThread::create([&] {
            onWorker = QThread::currentThread() != qApp->thread();
            answer = AskPassword("jo@d.org", "pop3.d.org");
        }));
        // The GUI thread has to process events while the worker waits, or neither the polling
        // timer nor the dialog would run. The quit is queued to this thread, so a worker that ends
        // before exec() still ends the loop.
        QEventLoop loop;
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        loop.exec();
        worker->wait();
        EXPECT_TRUE(onWorker);
        // Nothing follows the bar because the password field was read before "secret" was typed
        // into it.
        EXPECT_EQ(shown, "jo@d.org@pop3.d.org|");
        EXPECT_EQ(answer, c.want);
    }
}

TEST(PasswordPrompt, AskedOnTheGuiThread) {
    whenModal<CPWDialog>([](CPWDialog* d) {
        d->findChild<QLineEdit*>("password")->setText("typed");
        d->accept();
    });
    EXPECT_EQ(AskPassword("jo", "pop3.d.org"), QString("typed"));
}
