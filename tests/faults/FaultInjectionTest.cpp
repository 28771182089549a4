// Faults while quillmere-cli writes: files that can grow only so far (a file size limit in the
// child process) and processes killed at random points. The old files stay whole, the failure is
// reported, and every message ends up exactly once.
#include "ReceiveFixture.h"
#include "StoreFixtures.h"
#include "accounts/AccountsFile.h"
#include "cli/CliProcess.h"
#include "mailkit/MailMessage.h"
#include "store/MailIndexFile.h"
#include "tasks/TasksFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace quill;
using namespace quill::test;

namespace {

// Runs quillmere-cli on the data root, within the limits given.
CliRun runCli(const QString& dataHome, const QStringList& args, CliLimits limits = {},
              const QByteArray& input = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    return runCliProcess(env, args, input, std::move(limits));
}

CliRun runCli(const QString& dataHome, const QStringList& args, qint64 fileSizeLimit,
              const QByteArray& input = {}) {
    return runCli(dataHome, args, CliLimits{fileSizeLimit, {}}, input);
}

// Where a run of `steps` steps (messages stored, moved or filed, as seen from outside) is
// killed: 0 kills it at once, before its work; k in 1..steps once k steps are seen (k == steps
// kills it in what follows its last step); steps + 1 lets it end by itself. Half of the draws
// fall inside the work, the rest at its ends.
struct KillPoints {
    QRandomGenerator random;
    int next(int steps) {
        switch (random.bounded(6)) {
        case 0:
            return 0;
        case 1:
            return steps;
        case 2:
            return steps + 1;
        default:
            return 1 + int(random.bounded(qMax(1, steps - 1)));
        }
    }
};

// The number of message files in a folder.
int fileCount(const QString& folder) {
    return int(QDir(folder).entryList({"*.eml"}, QDir::Files).size());
}

// The subjects of the messages stored in a folder (files, not rows), counted.
QMap<QString, int> storedSubjects(const QString& folder) {
    QMap<QString, int> subjects;
    QDirIterator it(folder, {"*.eml"}, QDir::Files);
    while (it.hasNext()) {
        mailkit::MailMessage message;
        message.LoadEml(it.next());
        ++subjects[message.GetDecodedHeaderField("Subject")];
    }
    return subjects;
}

QMap<QString, int> rowSubjects(const QString& folder) {
    std::vector<MAIL_INFO> rows;
    OpenFolderIndex(rows, folder); // as the window opens it: files and rows reconciled
    QMap<QString, int> subjects;
    for (const MAIL_INFO& row : rows)
        ++subjects[row.subject];
    return subjects;
}

// The subjects of two folders together, counted by `count` (files or rows).
QMap<QString, int> inEither(QMap<QString, int> (*count)(const QString&), const QString& one,
                            const QString& other) {
    QMap<QString, int> subjects = count(one);
    for (const auto& [subject, times] : count(other).asKeyValueRange())
        subjects[subject] += times;
    return subjects;
}

// The rows of a folder's index as stored (removed ones left out); nothing when it cannot be read.
std::optional<std::vector<MAIL_INFO>> storedRows(const QString& folder) {
    std::vector<MAIL_INFO> rows;
    if (!readMailIndexFile(folder + "/maildb.dat", rows).loaded())
        return std::nullopt;
    return rows;
}

// The file names of a folder's messages, or of its rows as stored or as the window opens them.
QStringList messageNames(const QString& folder) {
    QStringList names = QDir(folder).entryList({"*.eml"}, QDir::Files);
    names.sort();
    return names;
}
QStringList namesOf(const std::vector<MAIL_INFO>& rows) {
    QStringList names;
    for (const MAIL_INFO& row : rows)
        names << QFileInfo(row.filePath).fileName();
    names.sort();
    return names;
}
QStringList openedRowNames(const QString& folder) {
    std::vector<MAIL_INFO> rows;
    OpenFolderIndex(rows, folder);
    return namesOf(rows);
}

// How many bytes a process has written into a new index of the folder that has not yet taken the
// index's name (an unnamed file, or a temporary one where the file system has no unnamed files),
// or -1 while it has none open.
qint64 unfinishedIndexBytes(qint64 processId, const QString& folder) {
    const QString fds = QStringLiteral("/proc/%1/fd").arg(processId);
    for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        const QByteArray link = QFile::encodeName(fds + "/" + fd);
        char target[4096];
        const ssize_t length = ::readlink(link.constData(), target, sizeof target);
        struct stat info {};
        const QByteArray path(target, std::max<ssize_t>(length, 0));
        if ((path.startsWith(QFile::encodeName(folder) + "/#") ||
             path.startsWith(QFile::encodeName(folder) + "/maildb.dat.")) &&
            ::stat(link.constData(), &info) == 0)
            return info.st_size;
    }
    return -1;
}

ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

class FaultInjection : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings settings("Quillmere", "Quillmere");
        settings.setValue("Setup/TrustedCaFile", servers.caFile);
        settings.sync();
    }
    void saveAccounts() { ASSERT_TRUE(quill::saveAccounts(f.root + "accounts.dat", f.accounts)); }
    QString dataHome() const { return f.dir.path(); }
    // A saved account of the test user that sends through Postfix.
    const ACCOUNT_INFO& addSender(const QString& user) {
        const ACCOUNT_INFO& account = f.addSender(user);
        saveAccounts();
        return account;
    }

    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
};

} // namespace

TEST_F(FaultInjection, AnIndexOrListFileThatCannotBeWrittenWholeKeepsTheOldOne) {
    // An index of 300 rows; rebuilt under a limit below its size, the write fails part way.
    const QString folder = f.dir.file("mail/Inbox");
    for (int i = 0; i < 300; ++i)
        writeMessage(folder, QStringLiteral("m%1.eml").arg(i), "s@example.com", "me@example.com",
                     QStringLiteral("Subject number %1 with some length to it").arg(i));
    ASSERT_EQ(runCli(dataHome(), {"index", folder}).exitCode, 0);
    const QByteArray index = readBytes(folder + "/maildb.dat");
    ASSERT_GT(index.size(), 20000);
    const CliRun cut = runCli(dataHome(), {"index", folder, "--rebuild"}, index.size() / 2);
    EXPECT_EQ(cut.exitCode, 1) << cut.err.constData(); // the rows are shown, the index not kept
    EXPECT_TRUE(cut.err.contains("the index could not be saved")) << cut.err.constData();
    EXPECT_EQ(readBytes(folder + "/maildb.dat"), index);
    EXPECT_EQ(QDir(folder).entryList({"*.tmp", ".*"}, QDir::Files | QDir::Hidden).size(), 0);

    // A task list written over an old one.
    QDir().mkpath(f.root);
    TASK_INFO task;
    task.subject = "Old";
    ASSERT_TRUE(saveTasks(f.root + "tasks.dat", {task}));
    const QByteArray tasks = readBytes(f.root + "tasks.dat");
    QByteArray json = R"({"file": "tasks", "version": 257, "records": [)";
    for (int i = 0; i < 200; ++i)
        json += QByteArray(i ? "," : "") + R"({"reservedNumber": 0, "start": 0, "end": 0, "category": "c",
            "description": "a description long enough to fill the file", "reservedText": "", "location": "l",
            "subject": "New", "colour": 0})";
    json += "]}";
    const CliRun load = runCli(dataHome(), {"load", f.root + "tasks.dat"}, 4096, json);
    EXPECT_EQ(load.exitCode, 2);
    EXPECT_EQ(readBytes(f.root + "tasks.dat"), tasks);
}

TEST_F(FaultInjection, AMessageThatCannotBeStoredWholeStaysOnTheServer) {
    const QString user = servers.addUser();
    const ACCOUNT_INFO& account = f.addPop3(user);
    saveAccounts();
    servers.deliver(user, testMessage("Small"));
    servers.deliver(user, testMessage("Large", QByteArray(300000, 'y') + "\r\n"));
    const QString inbox = f.folderOf(account, "Inbox");

    // Files may not grow past 100 KB: the large message fails part way and stays on the server.
    const CliRun limited = runCli(dataHome(), {"receive"}, 100000);
    EXPECT_EQ(limited.exitCode, 1) << limited.out.constData();
    EXPECT_EQ(storedSubjects(inbox).value("Large"), 0);
    EXPECT_GE(servers.messageCount(user), 1); // the large one, at least

    const CliRun whole = runCli(dataHome(), {"receive"});
    EXPECT_EQ(whole.exitCode, 0) << whole.out.constData();
    EXPECT_EQ(storedSubjects(inbox), (QMap<QString, int>{{"Small", 1}, {"Large", 1}}));
    EXPECT_EQ(rowSubjects(inbox), (QMap<QString, int>{{"Small", 1}, {"Large", 1}}));
    EXPECT_EQ(servers.messageCount(user), 0);
}

TEST_F(FaultInjection, AReceivePassKilledAnywhereStoresEveryMessageExactlyOnce) {
    const QString user = servers.addUser();
    const ACCOUNT_INFO& account = f.addPop3(user);
    saveAccounts();
    // Each run finds new messages waiting and is killed at a random point of its work.
    QMap<QString, int> expected;
    const auto deliver = [&](int run) {
        for (int i = 0; i < 10; ++i) {
            const QString subject = QStringLiteral("Message %1.%2").arg(run).arg(i);
            servers.deliver(user, testMessage(subject, QByteArray(3000 * (i + 1), 'x') + "\r\n"));
            expected[subject] = 1;
        }
    };
    deliver(-1);
    const QString inbox = f.folderOf(account, "Inbox");
    ASSERT_FALSE(inbox.isEmpty());
    KillPoints kills{QRandomGenerator(20261214)};
    // At least 50 runs, and on until 20 of them were killed while storing. A run is killed once
    // the k-th of the messages it has to store stands in the Inbox or, past its last one, once
    // the server shows the first message it removed.
    int killedWhileStoring = 0;
    int run = 0;
    for (; (run < 50 || killedWhileStoring < 20) && run < 200; ++run) {
        deliver(run);
        const int before = fileCount(inbox);
        const int onServer = servers.messageCount(user);
        const int steps = int(expected.size()) - before;
        const int k = kills.next(steps);
        const CliRun killed =
            runCli(dataHome(), {"receive"}, {-1, [&] {
                                                 return k <= steps ? fileCount(inbox) - before >= k
                                                                   : servers.messageCount(user) < onServer;
                                             }});
        const int after = fileCount(inbox);
        killedWhileStoring += killed.exitCode == -1 && after > before && after < before + steps;
    }
    // The kills fell in the middle of the work often enough.
    EXPECT_GE(killedWhileStoring, 20) << "in " << run << " runs";
    const CliRun last = runCli(dataHome(), {"receive"});
    EXPECT_EQ(last.exitCode, 0) << last.out.constData();
    EXPECT_EQ(storedSubjects(inbox), expected);
    EXPECT_EQ(rowSubjects(inbox), expected);
    EXPECT_EQ(servers.messageCount(user), 0);
}

TEST_F(FaultInjection, AMoveKilledAnywhereLeavesEveryMessageExactlyOnce) {
    const QString a = f.dir.file("mail/A");
    const QString b = f.dir.file("mail/B");
    QDir().mkpath(b);
    QMap<QString, int> expected;
    for (int i = 0; i < 400; ++i) {
        const QString subject = QStringLiteral("Message %1").arg(i);
        writeMessage(a, QStringLiteral("m%1.eml").arg(i), "s@example.com", "me@example.com", subject);
        expected[subject] = 1;
    }
    ASSERT_EQ(runCli(dataHome(), {"index", a}).exitCode, 0);
    KillPoints kills{QRandomGenerator(1214)};
    int killedWhileMoving = 0;
    int killedWhileIndexing = 0;
    int run = 0;
    for (; (run < 50 || killedWhileMoving < 20 || killedWhileIndexing < 5) && run < 250; ++run) {
        // Back and forth, killed once the k-th file of those to move stands in the destination;
        // once all stand there, in the index work that follows (rows appended to the destination,
        // removed from the source where they stand, the source's index compacted).
        const bool forth = run % 2 == 1;
        const QString from = forth ? a : b;
        const QString to = forth ? b : a;
        const int before = fileCount(to);
        const int steps = fileCount(from);
        const int k = kills.next(steps);
        const CliRun killed = runCli(dataHome(), {"move", from, to},
                                     {-1, [&] { return k <= steps && fileCount(to) - before >= k; }});
        const int after = fileCount(to);
        killedWhileMoving += killed.exitCode == -1 && after > before && after < before + steps;
        killedWhileIndexing += killed.exitCode == -1 && steps > 0 && after == before + steps;
        ASSERT_EQ(inEither(storedSubjects, a, b), expected) << "after run " << run;
        // Opened as the window opens them, the folders show every message exactly once.
        ASSERT_EQ(inEither(rowSubjects, a, b), expected) << "after run " << run;
    }
    EXPECT_GE(killedWhileMoving, 20) << "in " << run << " runs";
    EXPECT_GE(killedWhileIndexing, 5) << "in " << run << " runs";
}

TEST_F(FaultInjection, MarkingKilledAnywhereLeavesEveryMessageOneRowInEitherState) {
    const QString a = f.dir.file("mail/A");
    QStringList files;
    for (int i = 0; i < 1500; ++i)
        files << writeMessage(a, QStringLiteral("m%1.eml").arg(i), "s@example.com", "me@example.com",
                              QStringLiteral("Message %1").arg(i));
    ASSERT_EQ(runCli(dataHome(), {"index", a}).exitCode, 0);
    const QStringList names = messageNames(a);
    KillPoints kills{QRandomGenerator(1216)};
    int killedWhileMarking = 0;
    int run = 0;
    for (; (run < 30 || killedWhileMarking < 15) && run < 150; ++run) {
        // Every message unread, read again, flagged, unflagged; killed once the k-th of the rows
        // to change holds its new state in the index.
        const char* const options[] = {"--unread", "--read", "--flag", "--unflag"};
        int32_t MAIL_INFO::*const field = run % 4 < 2 ? &MAIL_INFO::read : &MAIL_INFO::flagged;
        const int32_t value = run % 4 == 1 || run % 4 == 2 ? 1 : 0;
        const auto holding = [&] {
            int count = 0;
            for (const MAIL_INFO& row : storedRows(a).value_or(std::vector<MAIL_INFO>{}))
                count += row.*field == value;
            return count;
        };
        const int before = holding();
        const int steps = int(names.size()) - before;
        const int k = kills.next(steps);
        const CliRun killed = runCli(dataHome(), QStringList{"mark"} + files + QStringList{options[run % 4]},
                                     {-1, [&] { return k <= steps && holding() - before >= k; }});
        const int after = holding();
        killedWhileMarking += killed.exitCode == -1 && after > before && after < before + steps;
        // The index stays whole, every message with one row whose state is either.
        const std::optional<std::vector<MAIL_INFO>> rows = storedRows(a);
        ASSERT_TRUE(rows) << "after run " << run;
        ASSERT_EQ(namesOf(*rows), names) << "after run " << run;
        for (const MAIL_INFO& row : *rows)
            ASSERT_TRUE((row.read == 0 || row.read == 1) && (row.flagged == 0 || row.flagged == 1)) << run;
        ASSERT_EQ(openedRowNames(a), names) << "after run " << run;
    }
    EXPECT_GE(killedWhileMarking, 15) << "in " << run << " runs";
}

TEST_F(FaultInjection, ACompactionKilledAnywhereKeepsEveryRow) {
    const QString a = f.dir.file("mail/A");
    const QString b = f.dir.file("mail/B");
    QDir().mkpath(b);
    for (int i = 0; i < 2000; ++i)
        writeMessage(a, QStringLiteral("m%1.eml").arg(i, 4, 10, QChar(u'0')), "s@example.com",
                     "me@example.com", QStringLiteral("Message %1").arg(i));
    ASSERT_EQ(runCli(dataHome(), {"index", a}).exitCode, 0);
    const QStringList all = messageNames(a);
    QRandomGenerator random(1612);
    int killedWhileCompacting = 0;
    int run = 0;
    for (; (run < 20 || killedWhileCompacting < 10) && run < 150; ++run) {
        // Two in five of the fuller folder's messages move to the other: with more than a quarter
        // of its rows removed, the run ends by writing the folder's index anew, into an unnamed
        // file that takes the index's name once whole. Most runs are killed once that file is
        // open, or once it holds bytes.
        const bool aFuller = fileCount(a) >= fileCount(b);
        const QString from = aFuller ? a : b;
        const QString to = aFuller ? b : a;
        const QStringList moving = messageNames(from).mid(0, fileCount(from) * 2 / 5);
        const qint64 threshold = qint64(random.bounded(3)) - 1; // -1: not killed
        const ino_t index = inodeOf(from + "/maildb.dat");
        qint64 child = 0;
        const CliRun killed =
            runCli(dataHome(), QStringList{"move", from, to} + moving,
                   {-1, [&] { return threshold >= 0 && unfinishedIndexBytes(child, from) >= threshold; },
                    [&](qint64 processId) { child = processId; }});
        const bool compacting = killed.exitCode == -1 && inodeOf(from + "/maildb.dat") == index;
        killedWhileCompacting += compacting;
        // The index written anew or the old one, with its removed rows marked: either is whole and
        // holds the rows of the messages left.
        if (killed.exitCode != -1 || compacting) {
            const std::optional<std::vector<MAIL_INFO>> rows = storedRows(from);
            ASSERT_TRUE(rows) << "after run " << run;
            ASSERT_EQ(namesOf(*rows), messageNames(from)) << "after run " << run;
        }
        QStringList shown = openedRowNames(a) + openedRowNames(b);
        shown.sort();
        ASSERT_EQ(shown, all) << "after run " << run;
    }
    EXPECT_GE(killedWhileCompacting, 10) << "in " << run << " runs";
}

TEST_F(FaultInjection, ASendPassKilledAnywhereKeepsEveryMessageExactlyOnceAndDeliversIt) {
    if (servers.smtpPort == 0)
        GTEST_SKIP() << "Postfix does not run here (it needs root)";
    const QString to = servers.addUser();
    const QString from = servers.addUser();
    const ACCOUNT_INFO& account = addSender(from);
    writeBytes(f.dir.file("body.txt"), QByteArray(20000, 'z') + "\n");
    QMap<QString, int> expected;
    const auto compose = [&](int run) {
        for (int i = 0; i < 3; ++i) {
            const QString subject = QStringLiteral("Sent %1.%2").arg(run).arg(i);
            ASSERT_EQ(
                runCli(dataHome(), {"compose", "--account", account.accountName, "--to", servers.address(to),
                                    "--subject", subject, "--text", f.dir.file("body.txt")})
                    .exitCode,
                0);
            expected[subject] = 1;
        }
    };
    compose(-1);
    const QString outbox = f.folderOf(account, "Outbox");
    const QString sentItems = f.folderOf(account, "Sent Items");
    ASSERT_FALSE(outbox.isEmpty() || sentItems.isEmpty());
    KillPoints kills{QRandomGenerator(1412)};
    // A run is killed once the k-th of the messages waiting in the Outbox folder was filed into
    // Sent Items (the server took it before).
    int killedWhileSending = 0;
    int run = 0;
    for (; (run < 50 || killedWhileSending < 20) && run < 200; ++run) {
        compose(run);
        const int before = fileCount(sentItems);
        const int steps = fileCount(outbox);
        const int k = kills.next(steps);
        const CliRun killed = runCli(dataHome(), {"send"},
                                     {-1, [&] { return k <= steps && fileCount(sentItems) - before >= k; }});
        const int after = fileCount(sentItems);
        killedWhileSending += killed.exitCode == -1 && after > before && after < before + steps;
    }
    EXPECT_GE(killedWhileSending, 20) << "in " << run << " runs";
    const CliRun last = runCli(dataHome(), {"send"});
    EXPECT_EQ(last.exitCode, 0) << last.out.constData();

    // Each message is in the Outbox or in Sent Items, once, as file and as row.
    EXPECT_EQ(inEither(storedSubjects, outbox, sentItems), expected);
    EXPECT_EQ(inEither(rowSubjects, outbox, sentItems), expected);
    // Nothing waits in the Outbox folder, not even as a sent message still to be filed.
    EXPECT_TRUE(QDir(outbox).entryList(QDir::Files).filter(".eml").isEmpty());
    // Each one was delivered; a pass killed after the server took a message but before it was
    // filed sends it again (SMTP cannot take back what it accepted), so some may arrive twice.
    ASSERT_TRUE(servers.waitForMessages(to, int(expected.size())));
    QMap<QString, int> arrived;
    for (const QString& file : servers.messageFiles(to)) {
        mailkit::MailMessage message;
        message.LoadEml(file);
        ++arrived[message.GetDecodedHeaderField("Subject")];
    }
    EXPECT_EQ(arrived.keys(), expected.keys());
}

TEST_F(FaultInjection, ASentMessageThatCannotBeFiledIsReportedAndKept) {
    if (servers.smtpPort == 0)
        GTEST_SKIP() << "Postfix does not run here (it needs root)";
    const QString to = servers.addUser();
    const QString from = servers.addUser();
    const ACCOUNT_INFO& account = addSender(from);
    // Sent Items holds enough that its index outgrows the limit below when one more row joins it.
    const QString sent = f.folderOf(account, "Sent Items");
    for (int i = 0; i < 300; ++i)
        writeMessage(sent, QStringLiteral("old%1.eml").arg(i), servers.address(from), "x@example.com",
                     QStringLiteral("Old message number %1 with a subject of some length").arg(i));
    ASSERT_EQ(runCli(dataHome(), {"index", sent}).exitCode, 0);
    const QByteArray index = readBytes(sent + "/maildb.dat");
    writeBytes(f.dir.file("body.txt"), "Hello\n");
    ASSERT_EQ(runCli(dataHome(), {"compose", "--account", account.accountName, "--to", servers.address(to),
                                  "--subject", "Filed later", "--text", f.dir.file("body.txt")})
                  .exitCode,
              0);

    // Delivered, but the Sent Items index cannot take its row: reported, and the message waits.
    const CliRun limited = runCli(dataHome(), {"send"}, index.size() - 100);
    EXPECT_EQ(limited.exitCode, 1) << limited.out.constData();
    EXPECT_TRUE(limited.err.contains("Could not move")) << limited.err.constData();
    EXPECT_EQ(readBytes(sent + "/maildb.dat"), index);
    EXPECT_EQ(storedSubjects(sent).value("Filed later"), 0);
    ASSERT_TRUE(servers.waitForMessages(to, 1));

    // A pass still without room says again that it waits, and sends nothing.
    const CliRun stillLimited = runCli(dataHome(), {"send"}, index.size() - 100);
    EXPECT_EQ(stillLimited.exitCode, 1) << stillLimited.out.constData();
    EXPECT_TRUE(stillLimited.err.contains("Could not move")) << stillLimited.err.constData();
    EXPECT_EQ(readBytes(sent + "/maildb.dat"), index);

    // The next pass, with room again, files it where the user sees it, once; nothing goes out again.
    const CliRun next = runCli(dataHome(), {"send"});
    EXPECT_EQ(next.exitCode, 0) << next.err.constData();
    EXPECT_EQ(storedSubjects(sent).value("Filed later"), 1);
    EXPECT_EQ(rowSubjects(sent).value("Filed later"), 1);
    EXPECT_TRUE(QDir(f.folderOf(account, "Outbox")).entryList(QDir::Files).filter(".eml").isEmpty());
    EXPECT_EQ(servers.messageFiles(to).size(), 1);
}
