/*
 * Runs the real command-line program as a child process against the test mail servers, and judges
 * it by its exit code, the JSON it prints and what it leaves in the data root. A test first builds
 * accounts in the fixture, then writes them out with saveAccounts(), since the child shares no
 * memory with the test, then delivers mail and starts the program. Most runs go through receive(),
 * which waits for the end of the child; the kill test uses runCliProcess so that it can stop the
 * child midway. What was stored is then read back from the folder index and the files, and what
 * was left from the server's message count.
 */
#include "ReceiveFixture.h"
#include "accounts/AccountsFile.h"
#include "cli/CliProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

class ReceiveCommand : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings settings("Quillmere", "Quillmere");
        settings.setValue("Setup/TrustedCaFile", TestServers::get().caFile);
        // Writes the setting out now, so that a child started later finds it on disk.
        settings.sync();
    }

    // Call it again after each change to f.accounts, or the child works from the old list. The
    // ASSERT leaves only this helper when it fails; the calling test goes on.
    void saveAccounts() { ASSERT_TRUE(quill::saveAccounts(f.root + "accounts.dat", f.accounts)); }

    // Starts `quillmere-cli receive` on the fixture's data root (XDG_DATA_HOME is its parent).
    void start(QProcess& p, const QStringList& args = {}, const QString& command = "receive") {
        // The rest of the environment is inherited, so a child looks up its settings under the
        // same home as SetUp() wrote them.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", f.dir.path());
        p.setProcessEnvironment(env);
        p.start(QUILLMERE_CLI_PATH, QStringList{command} + args);
        // ASSERT needs a function that returns void, which is why the process is passed in by
        // reference and not returned.
        ASSERT_TRUE(p.waitForStarted());
    }

    QJsonObject receive(const QStringList& args = {}, int* exitCode = nullptr,
                        const QString& command = "receive") {
        QProcess p;
        start(p, args, command);
        EXPECT_TRUE(p.waitForFinished(120000));
        if (exitCode)
            *exitCode = p.exitCode();
        // Output that is not a JSON object gives an empty one, so that later lookups yield "" or 0
        // and fail their checks without a crash.
        return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    }

    ReceiveFixture f;
};

} // namespace

TEST_F(ReceiveCommand, PrintsWhatBecameOfEachAccount) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    f.addPop3(user);
    // The second account is spoiled through the returned reference, so one pass has an account
    // that works and one that does not.
    f.addPop3(servers.addUser()).pop3Password = "wrong";
    servers.deliver(user, testMessage("One"));
    servers.deliver(user, testMessage("Two"));
    saveAccounts();

    int exitCode = -1;
    const QJsonObject all = receive({}, &exitCode);
    // One failed account is enough for exit code 1, although the other received both of its
    // messages.
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(all["resultText"].toString(), "2 new messages received.");
    const QJsonArray accounts = all["accounts"].toArray();
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].toObject()["account"].toString(), "Pop 0");
    EXPECT_EQ(accounts[0].toObject()["received"].toInt(), 2);
    // A missing key would be undefined, not null, so this also demands that "error" is printed for
    // an account that succeeded.
    EXPECT_TRUE(accounts[0].toObject()["error"].isNull());
    EXPECT_EQ(accounts[1].toObject()["error"].toString(),
              "POP3 login failed! Please check your password and login settings.");

    // The name is matched without regard to case. Only the chosen account counts, so the wrong
    // password of the second no longer affects the exit code.
    const QJsonObject one = receive({"--account", "pop 0"}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(one["accounts"].toArray().size(), 1);
    EXPECT_EQ(one["resultText"].toString(), "No new messages received.");
    receive({"--account", "Nobody"}, &exitCode);
    EXPECT_EQ(exitCode, 2);

    // No password stored and no terminal to ask on: the account is not received, and says so.
    f.addPop3(user).pop3Password.clear();
    saveAccounts();
    servers.deliver(user, testMessage("Waiting"));
    const QJsonObject unasked = receive({"--account", "Pop 2"}, &exitCode);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(unasked["accounts"].toArray().size(), 1);
    EXPECT_EQ(unasked["accounts"].toArray()[0].toObject()["error"].toString(), "No POP3 password was given.");
    // Just "Waiting" is there: the first pass took "One" and "Two" off the server, and the refused
    // one fetched nothing.
    EXPECT_EQ(servers.messageCount(user), 1);
}

// A receive pass killed at random points loses nothing and stores nothing twice.
TEST_F(ReceiveCommand, APassKilledAtAnyPointLosesAndDoublesNothing) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    f.addPop3(user);
    saveAccounts();
    // One message in ten is large: 30 bodies of about 300000 bytes among 270 of about 3000.
    constexpr int kMessages = 300;
    constexpr int kLarge = 300000;
    for (int i = 0; i < kMessages; ++i) {
        // Mixed sizes, so that kills land inside transfers as well as between them.
        const QByteArray body =
            QByteArray(i % 10 == 0 ? kLarge : 3000, 'x').replace(1000, 2, "\r\n") + "\r\n";
        servers.deliver(user, testMessage(QStringLiteral("Message %1").arg(i), body));
    }

    const QString inbox = f.folderOf(f.accounts[0], "Inbox");
    // Each subject is delivered once, so a count above 1 in the index means a message stored
    // twice.
    const auto storedSubjects = [&] {
        std::vector<MAIL_INFO> rows;
        OpenFolderIndex(rows, inbox);
        QMap<QString, int> counts;
        for (const MAIL_INFO& row : rows)
            ++counts[row.subject];
        return counts;
    };
    const auto fileCount = [&] { return int(QDir(inbox).entryList({"*.eml"}, QDir::Files).size()); };
    const auto incomingFiles = [&] {
        return QDir(inbox).entryInfoList({".incoming-*"}, QDir::Files | QDir::Hidden);
    };
    // The size of the message being received (the file it is written to before it enters the
    // folder; `old` are those an earlier pass left), 0 when there is none.
    const auto incomingSize = [&](const QFileInfoList& old) {
        qint64 size = 0;
        // QFileInfo compares by path, so a leftover of an earlier pass is passed over whatever its
        // size.
        for (const QFileInfo& file : incomingFiles())
            if (!old.contains(file))
                size = qMax(size, file.size());
        return size;
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", f.dir.path());
    const quint32 seed = QRandomGenerator::global()->generate();
    // Adds the seed to each failure message, so the same choices of k and inTransfer can be drawn
    // again.
    SCOPED_TRACE(seed);
    QRandomGenerator random(seed);
    // Each pass is killed once k more messages stand in the Inbox (k = 0: at once) or, half the
    // time, in the middle of the next large message after them.
    int killedInside = 0;
    int killedInTransfer = 0;
    int run = 0;
    for (; run < 30 && servers.messageCount(user) > 0; ++run) {
        // Both are taken before the start, so that the kill condition measures this pass alone:
        // with 40 files before and k = 3, it waits for 43.
        const int before = fileCount();
        const QFileInfoList leftovers = incomingFiles();
        const int k = int(random.bounded(20));
        const bool inTransfer = random.bounded(2) == 1;
        const CliRun killed = runCliProcess(env, {"receive"}, {},
                                            {-1, [&] {
                                                 // The size asked for is above 100000 bytes, which a
                                                 // small message never reaches, so such a kill falls
                                                 // inside a large one.
                                                 return fileCount() - before >= k &&
                                                        (!inTransfer || incomingSize(leftovers) > kLarge / 3);
                                             }});
        // Counted again after the kill, since more messages may have entered the folder after the
        // condition held.
        const int after = fileCount();
        const bool halfReceived = incomingSize(leftovers) > 0; // the next pass removes it
        // A kill counts only if the pass had left a trace, a new file or a half-received one, and
        // messages were still outstanding.
        killedInside += killed.exitCode == -1 && (after > before || halfReceived) && after < kMessages;
        killedInTransfer += killed.exitCode == -1 && halfReceived;
        // Only doubles can be judged here. Whether something was lost shows after the last,
        // undisturbed pass.
        for (const auto& [subject, count] : storedSubjects().asKeyValueRange())
            ASSERT_EQ(count, 1) << subject.toStdString() << " after run " << run;
    }
    // The kills fell inside the work, some of them inside a transfer.
    EXPECT_GE(killedInside, 10) << "in " << run << " runs";
    // Without these floors the test could pass with kills that all came before or after the real
    // work.
    EXPECT_GE(killedInTransfer, 3) << "in " << run << " runs";
    int exitCode = -1;
    receive({}, &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(servers.messageCount(user), 0);
    const QMap<QString, int> subjects = storedSubjects();
    // 300 different subjects mean that nothing was lost; a count of 1 for each means that nothing
    // was doubled.
    EXPECT_EQ(subjects.size(), kMessages);
    for (const auto& [subject, count] : subjects.asKeyValueRange())
        EXPECT_EQ(count, 1) << subject.toStdString();
    // Every file has its row, and nothing half-written stays behind.
    QStringList files = QDir(inbox).entryList(QDir::Files | QDir::Hidden);
    files.removeAll("maildb.dat");
    // Hidden files are listed too, so a single leftover ".incoming-" file would make this 301.
    EXPECT_EQ(files.size(), kMessages);
}

TEST_F(ReceiveCommand, SyncBringsOneImapFolderUpToDate) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    f.addImap(user);
    f.imapFolder(f.accounts[0], "INBOX");
    saveAccounts();
    servers.deliver(user, testMessage("New"));
    servers.deliver(user, testMessage("Old"), "INBOX", true);

    int exitCode = -1;
    const QJsonObject first = receive({"imap 0", "inbox"}, &exitCode, "sync");
    EXPECT_EQ(exitCode, 0);
    // Both messages are stored, but the one delivered with the last argument true is not counted
    // as new.
    EXPECT_EQ(first["resultText"].toString(), "1 new messages received.");
    EXPECT_EQ(f.rowsOf(f.accounts[0], "INBOX").size(), 2u);
    EXPECT_EQ(receive({"Imap 0", "INBOX", "--full"}, &exitCode, "sync")["resultText"].toString(),
              "No new messages received.");
    EXPECT_EQ(exitCode, 0);
    // An unknown folder gives exit code 2, as an unknown account does for receive.
    receive({"Imap 0", "Nowhere"}, &exitCode, "sync");
    EXPECT_EQ(exitCode, 2);
}

TEST_F(ReceiveCommand, ANewImapAccountsInboxArrivesWithItsMailboxes) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    f.addImap(user); // no folders yet: the window would mirror the mailboxes at its start
    saveAccounts();
    servers.deliver(user, testMessage("First"));

    int exitCode = -1;
    const QJsonObject all = receive({}, &exitCode);
    EXPECT_EQ(exitCode, 0) << QJsonDocument(all).toJson().toStdString();
    EXPECT_EQ(all["resultText"].toString(), "1 new messages received.");
    // The same pass had to create the local folder and then file the message in it.
    EXPECT_EQ(f.rowsOf(f.accounts[0], "INBOX").size(), 1u);
}
