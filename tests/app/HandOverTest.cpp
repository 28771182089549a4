// Two real processes: the first instance runs, a later one hands its command line over and ends.
#include "StoreFixtures.h"
#include "TestDirs.h"
#include "accounts/AccountsFile.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Gives started programs their own configuration, data and runtime directories below home, named
// after the lower-cased variables. Processes given the same environment share accounts and socket
// with each other but not with the user's own session. The directories get mode 0700, which the
// XDG rules demand of a runtime directory.
QProcessEnvironment isolatedEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const QString dir = home + "/" + QString::fromLatin1(name).toLower();
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(name, dir);
    }
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Turns on the info messages in which the running instance reports the mailto and emlfile
    // actions it handles. The hand-over tests read them from its standard error.
    env.insert("QT_LOGGING_RULES", "quillmere.commandline.info=true");
    // One account, so that the program starts without asking for one.
    quill::ACCOUNT_INFO account;
    account.accountName = "Work";
    const QString root = env.value("XDG_DATA_HOME") + "/Quillmere";
    QDir().mkpath(root);
    EXPECT_TRUE(quill::saveAccounts(
        root + "/accounts.dat", {account},
        quill::PasswordProtection(env.value("XDG_CONFIG_HOME") + "/Quillmere/protection.key")));
    return env;
}

// Tests the condition before the clock, so it is evaluated at least once, and returns false on
// timeout instead of failing the test itself. No event loop runs here: a condition on a QProcess
// has to call one of its waitFor functions to see new output or a changed state.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

TEST(HandOver, SecondStartPassesItsCommandLineToTheFirstAndEnds) {
    quill::test::TempDir home;
    const QProcessEnvironment env = isolatedEnvironment(home.path());
    const QString socket =
        env.value("XDG_RUNTIME_DIR") +
        QStringLiteral("/quillmere-%1.sock").arg(::getuid()); // where the first instance listens

    QProcess first;
    first.setProcessEnvironment(env);
    first.setProcessChannelMode(QProcess::SeparateChannels);
    first.start(QUILLMERE_PATH, {});
    ASSERT_TRUE(first.waitForStarted());
    // Until the socket exists, the second process could start before the first one listens, and it
    // would be open which of them stays.
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(socket); }, 60000));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QUILLMERE_PATH, {"-mailto:mailto:x@example.com", "-emlfile:/tmp/Saved Mail/a.eml"});
    ASSERT_TRUE(second.waitForFinished(60000)) << "the later instance did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // The actions are logged where they are handled, so silence here shows that the second process
    // did not handle them itself.
    EXPECT_TRUE(second.readAllStandardError().isEmpty());

    QByteArray log;
    const bool handled = waitFor(
        [&] {
            // Output may arrive in pieces, so it is collected in log and the whole of it is
            // searched each time.
            first.waitForReadyRead(50);
            log += first.readAllStandardError();
            return log.contains("emlfile: /tmp/Saved Mail/a.eml");
        },
        60000);
    EXPECT_TRUE(handled) << log.constData();
    EXPECT_TRUE(log.contains("mailto: x@example.com")) << log.constData();
    EXPECT_EQ(first.state(), QProcess::Running);

    first.terminate();
    // A first instance that ignores the request is killed, so that it does not outlive the test.
    if (!first.waitForFinished(5000))
        first.kill();
}

TEST(HandOver, OfThreeSimultaneousStartsOneRunsAndTheOthersEnd) {
    quill::test::TempDir home;
    const QProcessEnvironment env = isolatedEnvironment(home.path());
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < 3; ++i) {
        starts.push_back(std::make_unique<QProcess>());
        starts.back()->setProcessEnvironment(env);
        starts.back()->start(QUILLMERE_PATH, {QStringLiteral("-mailto:n%1@example.com").arg(i)});
    }
    const auto ended = [&] {
        return std::count_if(starts.begin(), starts.end(), [](auto& p) {
            // The short wait lets QProcess notice that its program has ended; without it state()
            // would stay at Running, as no event loop runs here.
            p->waitForFinished(20);
            return p->state() == QProcess::NotRunning;
        });
    };
    // Exactly two: a count of three would mean that no instance had stayed.
    EXPECT_TRUE(waitFor([&] { return ended() == 2; }, 60000));

    // The one that runs has taken its own command line and both hand-overs, and runs on.
    QByteArray log;
    for (auto& p : starts) {
        if (p->state() != QProcess::Running)
            continue;
        // The result can be ignored, because the count is checked after the loop. If no process is
        // running, log stays empty and that check fails.
        waitFor(
            [&] {
                p->waitForReadyRead(50);
                log += p->readAllStandardError();
                return log.count("mailto: n") == 3;
            },
            60000);
        EXPECT_EQ(ended(), 2);
        p->terminate();
        p->waitForFinished(60000);
    }
    EXPECT_EQ(log.count("mailto: n"), 3) << log.constData(); // its own and both hand-overs
}

TEST(Termination, SigtermAndSigintCloseThroughTheNormalCloseSequence) {
    struct Case {
        int signalNumber;
        bool windowUp; // or still being made
    };
    for (const Case& c : {Case{SIGTERM, true}, Case{SIGINT, true}, Case{SIGTERM, false}}) {
        const std::string what =
            std::to_string(c.signalNumber) + (c.windowUp ? " with the window up" : " at start");
        quill::test::TempDir home;
        const QProcessEnvironment env = isolatedEnvironment(home.path());
        const QString root = env.value("XDG_DATA_HOME") + "/Quillmere/";
        // The preview needs a message to show. Without this one, the wait for the window below
        // would run into its timeout.
        quill::test::writeMessage(root + "Work/Inbox", "m.eml", "ina@example.com", "work@example.com",
                                  "Hello");
        const QString socket =
            env.value("XDG_RUNTIME_DIR") + QStringLiteral("/quillmere-%1.sock").arg(::getuid());
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QUILLMERE_PATH, {});
        ASSERT_TRUE(app.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(socket); }, 60000)) << what;
        // The window is up once the first message shows in the preview.
        const auto previewed = [&] {
            return !QDir(root + "Temp").entryList({"message-*"}, QDir::Dirs).isEmpty();
        };
        // Without this wait the signal goes out as soon as the socket exists, while start-up may
        // still be under way.
        if (c.windowUp) {
            ASSERT_TRUE(waitFor(previewed, 60000)) << what;
        }
        ::kill(static_cast<pid_t>(app.processId()), c.signalNumber);
        ASSERT_TRUE(app.waitForFinished(60000)) << what;
        // A signal left to its default action would end the process at once, and QProcess would
        // report CrashExit. NormalExit with code 0 shows that the program caught it and returned
        // by itself.
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(app.exitCode(), 0) << what;
        // What only the close sequence does.
        for (const char* name : {"folders.dat", "contacts.dat", "signatures.dat", "tasks.dat", "rules.dat"})
            EXPECT_TRUE(QFileInfo::exists(root + name)) << name << ", " << what;
        EXPECT_FALSE(previewed()) << what;
    }
}

TEST(Termination, AMessageBeingWrittenIsKeptAsADraft) {
    quill::test::TempDir home;
    const QProcessEnvironment env = isolatedEnvironment(home.path());
    const QString root = env.value("XDG_DATA_HOME") + "/Quillmere/";
    QProcess app;
    app.setProcessEnvironment(env);
    // Both channels are merged so that readAll() can show all the output if the draft is missing.
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QUILLMERE_PATH, {"-mailto:mailto:bob@example.com?subject=Unfinished"});
    ASSERT_TRUE(app.waitForStarted());
    // The compose window is up once its own folder exists.
    ASSERT_TRUE(
        waitFor([&] { return !QDir(root + "Temp").entryList({"compose-*"}, QDir::Dirs).isEmpty(); }, 60000));
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM);
    ASSERT_TRUE(app.waitForFinished(60000)) << "a question blocked the end";
    EXPECT_EQ(app.exitCode(), 0);
    // Work is the account that isolatedEnvironment has saved, so the draft is expected in its
    // folder.
    const QStringList drafts = QDir(root + "Work/Drafts").entryList({"*.eml"}, QDir::Files);
    ASSERT_EQ(drafts.size(), 1) << app.readAll().constData();
    QFile draft(root + "Work/Drafts/" + drafts.front());
    ASSERT_TRUE(draft.open(QIODevice::ReadOnly));
    const QByteArray bytes = draft.readAll();
    // Recipient and subject were given in the mailto argument and never saved by hand, so finding
    // them proves that closing stored the open message.
    EXPECT_TRUE(bytes.contains("To: bob@example.com"));
    EXPECT_TRUE(bytes.contains("Unfinished"));
}

TEST(PrivateStart, FoldersOthersCouldEnterAreClosedAndWhatTheProgramWritesIsTheUsersAlone) {
    quill::test::TempDir home;
    const QProcessEnvironment env = isolatedEnvironment(home.path());
    const QString root = env.value("XDG_DATA_HOME") + "/Quillmere";
    const QString settings = env.value("XDG_CONFIG_HOME") + "/Quillmere";
    // Opens both folders to others on purpose; the program has to bring them back to 0700. chmod
    // fails on a missing folder, so both must exist before the start.
    for (const QString& folder : {root, settings})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString socket =
        env.value("XDG_RUNTIME_DIR") + QStringLiteral("/quillmere-%1.sock").arg(::getuid());
    QProcess app;
    app.setProcessEnvironment(env);
    // Runs in the child between fork and exec, so the mask of the test process stays as it is.
    // Under 022 new files would normally get 0644 and folders 0755, so the stricter modes expected
    // below must come from the program.
    app.setChildProcessModifier([] { ::umask(022); }); // a user whose files everyone may read
    app.start(QUILLMERE_PATH, {});
    ASSERT_TRUE(app.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(socket); }, 15000));
    ::kill(static_cast<pid_t>(app.processId()), SIGTERM); // closes as the user would: lists, settings
    ASSERT_TRUE(app.waitForFinished(15000));
    ASSERT_TRUE(QFileInfo::exists(settings + "/Quillmere.conf"));
    ASSERT_TRUE(QFileInfo::exists(root + "/folders.dat"));

    // Counts the entries of both folders, because a walk that found nothing would pass without
    // having compared a single mode.
    int checked = 0;
    for (const QString& folder : {root, settings}) {
        EXPECT_EQ(quill::test::modeOf(folder), 0700u) << folder.toStdString();
        // The iterator returns what lies below the folder but not the folder itself, hence the
        // separate check above. Hidden and System add dot files and special files that a plain
        // listing leaves out.
        for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext(); ++checked) {
            const QString path = it.next();
            EXPECT_EQ(quill::test::modeOf(path), it.fileInfo().isDir() ? 0700u : 0600u) << path.toStdString();
        }
    }
    EXPECT_GE(checked, 5);
}
