// Quillmere beside other mail programs, on the same servers and the same messages in one run: a
// POP3 receive against getmail6, an IMAP first download against mbsync, the peak memory of a POP3
// receive of a mailbox of 1 GB, and delivering an Outbox over SMTP against msmtp. Every program runs as its
// own process, as a user starts it, so start-up counts for all alike; each run is checked for every message
// arriving.
#include "IndexRows.h"
#include "MixedMessages.h"
#include "TestServers.h"
#include "accounts/AccountDirectories.h"
#include "accounts/AccountInfo.h"
#include "accounts/AccountsFile.h"
#include "accounts/PasswordProtection.h"
#include "app/DataRoot.h"
#include "compose/OutgoingStore.h"
#include "store/FolderIndex.h"
#include "store/StoreLayout.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace quill;

namespace {

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0; // the program's peak resident memory
    double cpuSeconds = 0;
};

// Runs a program to its end with extra environment variables, its output into `log`. GNU time
// measures its peak memory: a process started from this one would count this one's memory too.
ChildRun runChild(const QStringList& command, const QStringList& extraEnvironment, const QString& log) {
    const QString peakFile = log + ".peak";
    std::vector<QByteArray> args;
    for (const QString& a : QStringList{"/usr/bin/time", "-f", "%M", "-o", peakFile} + command)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> envs;
    for (char** e = environ; *e; ++e)
        envs.emplace_back(*e);
    for (const QString& e : extraEnvironment)
        envs.push_back(e.toUtf8());
    std::vector<char*> envp;
    for (QByteArray& e : envs)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const QByteArray logName = QFile::encodeName(log);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ChildRun run;
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile peak(peakFile);
    if (peak.open(QIODevice::ReadOnly))
        run.peakMiB = peak.readAll().trimmed().split('\n').last().toDouble() / 1024.0; // kilobytes
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return run;
}

// Ends the benchmark with an error and the end of the failed program's output.
void failWithLog(benchmark::State& state, const char* what, const QString& log) {
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    state.SkipWithError((what + (": " + file.readAll().right(400).toStdString())).c_str());
}

int filesIn(const QString& dir) {
    return int(QDir(dir).entryList(QDir::Files).size());
}

// A data root for quillmere-cli: XDG_DATA_HOME and XDG_CONFIG_HOME inside `dir`, the test
// servers' authority trusted, one account saved with its password.
struct CliHome {
    QString root;
    QStringList environment;
    QString inbox;

    CliHome(const QString& dir, const ACCOUNT_INFO& account, const test::TestServers& servers) {
        root = dir + "/data/Quillmere/";
        environment = {"XDG_DATA_HOME=" + dir + "/data", "XDG_CONFIG_HOME=" + dir + "/config"};
        QDir().mkpath(dir + "/config/Quillmere");
        QFile settings(dir + "/config/Quillmere/Quillmere.conf");
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Setup]\nTrustedCaFile=" + QFile::encodeName(servers.caFile) + "\n");
        EnsureAccountDirectories(root, account, QDate::currentDate());
        saveAccounts(root + "accounts.dat", {account},
                     PasswordProtection(dir + "/config/Quillmere/protection.key"));
        inbox = JoinPath(AccountDirectory(root, account), QStringLiteral("Inbox"));
    }
};

ACCOUNT_INFO pop3Account(const test::TestServers& servers, const QString& user) {
    ACCOUNT_INFO account;
    account.accountName = "Work";
    account.emailAddress = user + "@example.com";
    account.pop3Server = "localhost";
    account.pop3Port = QString::number(servers.pop3sPort);
    account.pop3Ssl = 1;
    account.pop3User = user;
    account.pop3Password = "secret";
    return account;
}

ACCOUNT_INFO imapAccount(const test::TestServers& servers, const QString& user) {
    ACCOUNT_INFO account;
    account.accountName = "Office";
    account.emailAddress = user + "@example.com";
    account.accountType = 1;
    account.imapServer = "localhost";
    account.imapPort = QString::number(servers.imapsPort);
    account.imapSsl = true;
    account.imapUser = user;
    account.imapPassword = "secret";
    return account;
}

void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
}

// The runs of both programs over a benchmark's iterations: seconds summed, peak memory the largest.
// The iterations alternate which program goes first, so the caches of the server and the disk
// favour neither.
struct Comparison {
    ChildRun ours, peer;
    int runs = 0;

    // Runs both programs, the peer first in every other iteration.
    template <class Ours, class Peer>
    std::pair<ChildRun, ChildRun> run(const Ours& runOurs, const Peer& runPeer) const {
        if (runs % 2 == 1) {
            const ChildRun peer = runPeer();
            return {runOurs(), peer};
        }
        const ChildRun ours = runOurs();
        return {ours, runPeer()};
    }
    void add(benchmark::State& state, const ChildRun& o, const ChildRun& p) {
        state.SetIterationTime(o.seconds);
        for (auto [total, run] : {std::pair{&ours, &o}, std::pair{&peer, &p}}) {
            total->seconds += run->seconds;
            total->cpuSeconds += run->cpuSeconds;
            total->peakMiB = std::max(total->peakMiB, run->peakMiB);
        }
        ++runs;
    }
    void report(benchmark::State& state, const std::string& peerName) const {
        if (runs == 0)
            return;
        state.counters["quillmere_s"] = ours.seconds / runs;
        state.counters[peerName + "_s"] = peer.seconds / runs;
        state.counters["ratio"] = ours.seconds / peer.seconds;
        state.counters["quillmere_cpu_s"] = ours.cpuSeconds / runs;
        state.counters[peerName + "_cpu_s"] = peer.cpuSeconds / runs;
        state.counters["quillmere_MiB"] = ours.peakMiB;
        state.counters[peerName + "_MiB"] = peer.peakMiB;
    }
};

constexpr int kPop3Waiting = 1000;
constexpr int kPop3AlreadyThere = 20000;

// 1,000 messages of mixed size over POP3 with TLS, deleted from the server once stored: Quillmere
// into an Inbox of 20,000 messages, getmail6 into a Maildir of as many.
void BM_Pop3ReceiveBesideGetmail(benchmark::State& state) {
    const test::TestServers servers = test::TestServers::startPrivate();
    Comparison comparison;
    for (auto _ : state) {
        const QString ourUser = servers.addUser();
        const QString peerUser = servers.addUser();
        for (int i = 0; i < kPop3Waiting; ++i) {
            const QByteArray message = bench::MixedMessage(i);
            servers.deliver(ourUser, message);
            servers.deliver(peerUser, message);
        }
        QTemporaryDir dir;
        const CliHome home(dir.path(), pop3Account(servers, ourUser), servers);
        const std::vector<MAIL_INFO> rows = bench::MakeIndexRows(home.inbox, kPop3AlreadyThere);
        bench::TouchRowFiles(rows);
        SaveIndex(rows, home.inbox);

        const QString maildir = dir.path() + "/getmail/Maildir/";
        for (int i = 0; i < kPop3AlreadyThere; ++i) {
            QDir().mkpath(maildir + "cur");
            QFile(maildir + QStringLiteral("cur/%1.bench:2,S").arg(i)).open(QIODevice::WriteOnly);
        }
        // getmail refuses to deliver as root: it then delivers as nobody, into folders of nobody's.
        const passwd* nobody = ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
        if (nobody)
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ExeGroup | QFile::ExeOther);
        for (const char* sub : {"..", "", "cur", "new", "tmp"}) {
            QDir().mkpath(maildir + sub);
            if (nobody) [[maybe_unused]]
                const int ignored =
                    ::chown(QFile::encodeName(maildir + sub).constData(), nobody->pw_uid, nobody->pw_gid);
        }
        writeFile(dir.path() + "/getmail/getmailrc",
                  QStringLiteral("[retriever]\ntype = SimplePOP3SSLRetriever\nserver = localhost\nport = %1\n"
                                 "username = %2\npassword = secret\nca_certs = %3\n\n"
                                 "[destination]\ntype = Maildir\npath = %4\n%5\n"
                                 "[options]\ndelete = true\nread_all = true\nverbose = 0\n")
                      .arg(servers.pop3sPort)
                      .arg(peerUser, servers.caFile, maildir, nobody ? "user = nobody\n" : ""));

        const auto runOurs = [&] {
            return runChild({QUILLMERE_CLI_PATH, "receive"}, home.environment, dir.path() + "/ours.log");
        };
        const auto runPeer = [&] {
            return runChild({"getmail", "--rcfile", dir.path() + "/getmail/getmailrc", "--getmaildir",
                             dir.path() + "/getmail", "--quiet"},
                            {}, dir.path() + "/peer.log");
        };
        const auto [ours, peer] = comparison.run(runOurs, runPeer);

        std::vector<MAIL_INFO> after;
        LoadIndex(after, home.inbox);
        if (!ours.ok || after.size() != size_t(kPop3AlreadyThere + kPop3Waiting))
            failWithLog(state, "quillmere-cli receive failed or lost messages", dir.path() + "/ours.log");
        else if (!peer.ok || filesIn(maildir + "new") != kPop3Waiting)
            failWithLog(state, "getmail failed (is getmail6 installed?)", dir.path() + "/peer.log");
        else
            comparison.add(state, ours, peer);
    }
    comparison.report(state, "getmail");
    servers.stopPrivate();
}
BENCHMARK(BM_Pop3ReceiveBesideGetmail)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

constexpr int kImapMessages = 5000;

// The first download of an IMAP Inbox of 5,000 messages of mixed size over TLS: Quillmere into a
// new folder, mbsync into a new Maildir; four rounds, as the two are close and the machine noisy.
void BM_ImapDownloadBesideMbsync(benchmark::State& state) {
    const test::TestServers servers = test::TestServers::startPrivate();
    Comparison comparison;
    for (auto _ : state) {
        const QString ourUser = servers.addUser();
        const QString peerUser = servers.addUser();
        for (int i = 0; i < kImapMessages; ++i) {
            const QByteArray message = bench::MixedMessage(i);
            servers.deliver(ourUser, message);
            servers.deliver(peerUser, message);
        }
        QTemporaryDir dir;
        const ACCOUNT_INFO account = imapAccount(servers, ourUser);
        const CliHome home(dir.path(), account, servers);
        // The folder as mirroring the account's mailboxes makes it.
        const QString inbox = JoinPath(AccountDirectory(home.root, account), QStringLiteral("INBOX"));
        QDir().mkpath(inbox);
        const QString mail = dir.path() + "/mbsync/";
        QDir().mkpath(mail);
        writeFile(dir.path() + "/mbsyncrc",
                  QStringLiteral("IMAPAccount bench\nHost localhost\nPort %1\nUser %2\nPass secret\n"
                                 "SSLType IMAPS\nCertificateFile %3\n\n"
                                 "IMAPStore bench-remote\nAccount bench\n\n"
                                 "MaildirStore bench-local\nPath %4\nInbox %4INBOX\n\n"
                                 "Channel bench\nFar :bench-remote:\nNear :bench-local:\nPatterns INBOX\n"
                                 "Create Near\nSync Pull\nSyncState *\n")
                      .arg(servers.imapsPort)
                      .arg(peerUser, servers.caFile, mail));

        const auto runOurs = [&] {
            return runChild({QUILLMERE_CLI_PATH, "sync", "Office", "INBOX"}, home.environment,
                            dir.path() + "/ours.log");
        };
        const auto runPeer = [&] {
            return runChild({"mbsync", "-c", dir.path() + "/mbsyncrc", "-q", "bench"}, {},
                            dir.path() + "/peer.log");
        };
        const auto [ours, peer] = comparison.run(runOurs, runPeer);

        std::vector<MAIL_INFO> after;
        LoadIndex(after, inbox);
        if (!ours.ok || after.size() != size_t(kImapMessages))
            failWithLog(state, "quillmere-cli sync failed or lost messages", dir.path() + "/ours.log");
        else if (!peer.ok || filesIn(mail + "INBOX/cur") + filesIn(mail + "INBOX/new") != kImapMessages)
            failWithLog(state, "mbsync failed (is isync installed?)", dir.path() + "/peer.log");
        else
            comparison.add(state, ours, peer);
    }
    comparison.report(state, "mbsync");
    servers.stopPrivate();
}
BENCHMARK(BM_ImapDownloadBesideMbsync)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

constexpr int kBigMessages = 100;
constexpr int kBigMessageBytes = 10 * 1024 * 1024;

// A POP3 receive of a mailbox of 1 GB (100 messages with attachments of 10 MB): the peak resident
// memory of quillmere-cli receive, which streams each message to disk and must stay under 200 MB.
void BM_Pop3Receive1GBPeakMemory(benchmark::State& state) {
    const test::TestServers servers = test::TestServers::startPrivate();
    for (auto _ : state) {
        const QString user = servers.addUser();
        QByteArray attachment;
        attachment.reserve(kBigMessageBytes + kBigMessageBytes / 76 * 2);
        const QByteArray line = QByteArray(76, 'A') + "\r\n";
        while (attachment.size() < kBigMessageBytes)
            attachment += line;
        for (int i = 0; i < kBigMessages; ++i)
            servers.deliver(user, test::testMessage(QStringLiteral("Big %1").arg(i), attachment));
        QTemporaryDir dir;
        const CliHome home(dir.path(), pop3Account(servers, user), servers);

        const ChildRun ours =
            runChild({QUILLMERE_CLI_PATH, "receive"}, home.environment, dir.path() + "/ours.log");

        std::vector<MAIL_INFO> after;
        LoadIndex(after, home.inbox);
        if (!ours.ok || after.size() != size_t(kBigMessages)) {
            failWithLog(state, "quillmere-cli receive failed or lost messages", dir.path() + "/ours.log");
            continue;
        }
        state.SetIterationTime(ours.seconds);
        state.counters["peak_MiB"] = ours.peakMiB;
        state.counters["mailbox_MiB"] = double(kBigMessages) * double(attachment.size()) / (1024.0 * 1024.0);
    }
    servers.stopPrivate();
}
BENCHMARK(BM_Pop3Receive1GBPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

constexpr int kOutgoing = 200;

// The text of outgoing message `i`, of mixed size as the received ones: mostly 3 KB, every fifth
// 30 KB, every twentieth 150 KB, in lines of 76 characters.
QString mixedText(int i) {
    const int size = i % 20 == 0 ? 150000 : i % 5 == 0 ? 30000 : 3000;
    QString text;
    text.reserve(size + size / 76);
    while (text.size() < size)
        text += QString(76, u'x') + u'\n';
    return text;
}

// 200 messages of mixed size written by the compose window's writer into an Outbox, delivered over
// SMTP with STARTTLS and a login through the test servers' Postfix: `quillmere-cli send` beside
// msmtp sending the same 200 files one after the other, as a script around it would. Each run is
// checked for every message arriving in the recipient's mailbox.
void BM_SendBesideMsmtp(benchmark::State& state) {
    const test::TestServers servers = test::TestServers::startPrivate();
    if (servers.smtpPort == 0) {
        state.SkipWithError("the test servers have no Postfix (it needs root)");
        return;
    }
    Comparison comparison;
    for (auto _ : state) {
        const QString sender = servers.addUser();
        const QString ourRecipient = servers.addUser();
        const QString peerRecipient = servers.addUser();
        QTemporaryDir dir;
        ACCOUNT_INFO account = pop3Account(servers, sender);
        account.emailAddress = servers.address(sender);
        account.smtpServer = "localhost";
        account.smtpPort = QString::number(servers.smtpPort);
        account.smtpAuth = 1;
        account.smtpUser = sender;
        account.smtpPassword = "secret";
        const CliHome home(dir.path(), account, servers);
        const QString outbox = ComposedMessageFolder(StoreKind::Outbox, account, home.root);
        const QString peerFiles = dir.path() + "/msmtp-files";
        QDir().mkpath(peerFiles);
        bool composed = true;
        for (int i = 0; i < kOutgoing && composed; ++i) {
            ComposedMessage message;
            message.to = servers.address(ourRecipient);
            message.subject = QStringLiteral("Message %1").arg(i);
            message.body = mixedText(i);
            message.htmlMode = false;
            const StoredMessage stored = StoreComposedMessage(StoreKind::Outbox, message, account, home.root);
            composed =
                stored.stored && QFile::copy(stored.filePath, peerFiles + QStringLiteral("/%1.eml").arg(i));
        }
        writeFile(dir.path() + "/msmtprc",
                  QStringLiteral("defaults\ntls on\ntls_starttls on\ntls_trust_file %1\n\naccount default\n"
                                 "host localhost\nport %2\nauth on\nuser %3\npassword secret\nfrom %4\n")
                      .arg(servers.caFile)
                      .arg(servers.smtpPort)
                      .arg(sender, servers.address(sender)));
        QFile::setPermissions(dir.path() + "/msmtprc", QFile::ReadOwner | QFile::WriteOwner);

        const auto runOurs = [&] {
            return runChild({QUILLMERE_CLI_PATH, "send"}, home.environment, dir.path() + "/ours.log");
        };
        const auto runPeer = [&] {
            return runChild(
                {"/bin/sh", "-c",
                 QStringLiteral("for f in %1/*.eml; do msmtp -C %2/msmtprc %3 < \"$f\" || exit 1; done")
                     .arg(peerFiles, dir.path(), servers.address(peerRecipient))},
                {}, dir.path() + "/peer.log");
        };
        const auto [ours, peer] = comparison.run(runOurs, runPeer);

        std::vector<MAIL_INFO> waiting;
        LoadIndex(waiting, outbox);
        if (!composed || !ours.ok || !waiting.empty() ||
            !servers.waitForMessages(ourRecipient, kOutgoing, 120))
            failWithLog(state, "quillmere-cli send failed or lost messages", dir.path() + "/ours.log");
        else if (!peer.ok || !servers.waitForMessages(peerRecipient, kOutgoing, 120))
            failWithLog(state, "msmtp failed (is msmtp installed?)", dir.path() + "/peer.log");
        else
            comparison.add(state, ours, peer);
    }
    comparison.report(state, "msmtp");
    servers.stopPrivate();
}
BENCHMARK(BM_SendBesideMsmtp)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

} // namespace
