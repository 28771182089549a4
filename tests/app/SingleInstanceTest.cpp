/*
 * Checks that of two instances on one folder only the first to claim holds the role, and that the
 * refused one can hand it a command line, which arrives as one signal with its text whole. A claim
 * must also succeed where the folder cannot take the socket.
 */
#include "app/SingleInstance.h"
#include "TestDirs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>

using namespace quill;

TEST(SingleInstance, OnlyTheFirstClaimsAndReceivesWholeCommandLines) {
    quill::test::TempDir dir;
    SingleInstance first(dir.path());
    SingleInstance second(dir.path());
    ASSERT_TRUE(first.claim());
    EXPECT_FALSE(second.claim());

    QStringList received;
    QObject::connect(&first, &SingleInstance::commandLineReceived,
                     [&](const QString& line) { received << line; });
    const QString line = QString::fromUtf8("quillmere -emlfile:\"/home/ü/a b.eml\"");
    // The sender blocks until written; the receiver needs the event loop, so send from a thread.
    std::thread sender([&] { EXPECT_TRUE(second.handOver(line)); });
    QElapsedTimer clock;
    clock.start();
    // The loop gives up after five seconds, so a line that never arrives shows as a failed
    // comparison below.
    while (received.isEmpty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    sender.join();
    EXPECT_EQ(received, QStringList{line});

    EXPECT_FALSE(second.handOver(QString(70000, QChar(u'x')), 200)); // too long: refused whole
}

TEST(SingleInstance, AFolderWithoutRoomForTheSocketStillStartsTheProgram) {
    SingleInstance instance("/proc/no-such-place");
    EXPECT_TRUE(instance.claim());
}
