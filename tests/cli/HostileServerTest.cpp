// quillmere-cli receive against servers that misbehave on purpose: it ends with an error, in
// bounded memory, and gives no password to a server it cannot reach encrypted.
#include "ScriptedServer.h"
#include "TestDirs.h"
#include "accounts/AccountDirectories.h"
#include "accounts/AccountsFile.h"
#include "cli/CliProcess.h"
#include "store/StoreLayout.h"

#include <QDate>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QSettings>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace quill;
using namespace quill::test;

namespace {

constexpr char kPassword[] = "Hostile-S3cret";

#if defined(__SANITIZE_ADDRESS__)
#define QUILL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILL_ADDRESS_SANITIZER 1
#endif
#endif

// The bound on the peak resident size of `receive`. AddressSanitizer adds shadow memory and
// red zones around every allocation, a quarter more for this work.
#ifdef QUILL_ADDRESS_SANITIZER
constexpr long kPeakBoundMiB = 125;
#else
constexpr long kPeakBoundMiB = 100;
#endif

// The largest peak resident size of the child processes this test waited for, in MiB (each
// case runs in a process of its own under CTest, so this is the one `receive`).
long childPeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024;
}

struct DataRoot {
    TempDir dir;
    QString root = dir.path() + "/Quillmere/";

    void addAccount(bool imap, const QString& host, int port) {
        ACCOUNT_INFO account;
        account.accountName = imap ? QStringLiteral("Imap") : QStringLiteral("Pop");
        account.emailAddress = QStringLiteral("user@example.com");
        account.accountType = imap ? 1 : 0;
        (imap ? account.imapServer : account.pop3Server) = host;
        (imap ? account.imapPort : account.pop3Port) = QString::number(port);
        (imap ? account.imapUser : account.pop3User) = QStringLiteral("user");
        (imap ? account.imapPassword : account.pop3Password) = QString::fromLatin1(kPassword);
        EnsureAccountDirectories(root, account, QDate::currentDate());
        ASSERT_TRUE(saveAccounts(root + "accounts.dat", {account}));
    }

    // Runs `quillmere-cli receive`; the account's error, and the exit code in *exitCode.
    QString receive(int* exitCode) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dir.path());
#ifdef QUILL_ADDRESS_SANITIZER
        // Freed memory goes back at once rather than into the sanitizer's quarantine, so the
        // peak is what the program holds.
        env.insert("ASAN_OPTIONS", env.value("ASAN_OPTIONS") + ":quarantine_size_mb=0");
#endif
        const CliRun run = runCliProcess(env, {"receive"});
        *exitCode = run.exitCode;
        const QJsonArray accounts = QJsonDocument::fromJson(run.out).object()["accounts"].toArray();
        return accounts.isEmpty() ? QString::fromUtf8(run.err) : accounts[0].toObject()["error"].toString();
    }
};

// The answers of an IMAP server up to the FETCH of the message itself: the receive pass first
// lists the mailboxes, making "Sent" which the list lacks (one connection), then synchronises the
// Inbox (another).
QList<QByteArray> imapAnswersUpToTheMessage() {
    const QByteArray capability = "* CAPABILITY IMAP4rev1\r\n$TAG OK done\r\n";
    const QByteArray ok = "$TAG OK done\r\n";
    return {capability,
            ok,
            ok,
            ok,
            "* LIST () \"/\" INBOX\r\n" + ok,
            ok,
            "* BYE\r\n" + ok,
            capability,
            ok,
            "* 1 EXISTS\r\n* OK [UIDVALIDITY 7] ok\r\n$TAG OK [READ-WRITE] done\r\n",
            "* SEARCH 1\r\n" + ok,
            "* 1 FETCH (UID 1 FLAGS ())\r\n" + ok,
            "* 1 FETCH (UID 1 RFC822.SIZE 1000)\r\n" + ok};
}

struct Hostile {
    const char* name;
    bool imap;
    QByteArray greeting;
    QList<QByteArray> answers;
    QByteArray flood;
};

void PrintTo(const Hostile& h, std::ostream* os) {
    *os << h.name;
}

class HostileServer : public ::testing::TestWithParam<Hostile> {};

} // namespace

TEST_P(HostileServer, EndsReceiveWithAnErrorInBoundedMemory) {
    const Hostile& h = GetParam();
    ScriptedServer server(h.greeting, h.answers, {h.flood, QStringLiteral("127.0.0.1"), 10000});
    DataRoot data;
    data.addAccount(h.imap, QStringLiteral("127.0.0.1"), server.port());
    int exitCode = -1;
    const QString error = data.receive(&exitCode);
    server.stop();
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_GT(server.flooded(), 0); // the server did flood
    const long peak = childPeakMiB();
    EXPECT_LT(peak, kPeakBoundMiB) << "peak resident size " << peak << " MiB";
    std::cout << h.name << ": " << error.toStdString() << "; peak resident size " << peak << " MiB\n";
}

INSTANTIATE_TEST_SUITE_P(
    Receive, HostileServer,
    ::testing::Values(Hostile{"Pop3GreetingWithoutEnd", false, "+OK ", {}, QByteArray(65536, 'A')},
                      Hostile{"Pop3ListWithoutEnd",
                              false,
                              "+OK ready\r\n",
                              {"+OK\r\nUSER\r\n.\r\n", "+OK\r\n", "+OK\r\n", "+OK list follows\r\n"},
                              QByteArray("1 1000\r\n").repeated(8192)},
                      Hostile{"ImapGreetingWithoutEnd", true, "* OK ", {}, QByteArray(65536, 'A')},
                      Hostile{"ImapLiteralOf4GiB", true, "* OK IMAP4rev1 ready\r\n",
                              imapAnswersUpToTheMessage() << "* 1 FETCH (UID 1 BODY[] {4294967296}\r\n",
                              QByteArray(65536, 'A')},
                      // The IMAP library keeps a list cell for every number of a SEARCH answer and a
                      // structure for every FETCH line: many times their bytes.
                      Hostile{"ImapSearchWithoutEnd", true, "* OK IMAP4rev1 ready\r\n",
                              imapAnswersUpToTheMessage().mid(0, 10) << "* SEARCH",
                              QByteArray(" 1").repeated(32768)},
                      Hostile{"ImapFlagsWithoutEnd", true, "* OK IMAP4rev1 ready\r\n",
                              imapAnswersUpToTheMessage().mid(0, 11) << "",
                              QByteArray("* 1 FETCH (UID 1 FLAGS ())\r\n").repeated(2048)}),
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// A server reached over the network (not loopback) that offers no STARTTLS gets no password; one
// the user lists in AllowPlainLoginHosts does.
TEST(PlainLogin, ReceiveSendsNoPasswordToAServerWithoutStarttlsUnlessTheUserListedIt) {
    QString address;
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
            address = a.toString();
    if (address.isEmpty())
        GTEST_SKIP() << "this machine has no address besides loopback";
    const QList<QByteArray> answers = {"+OK\r\nUSER\r\n.\r\n",    "+OK\r\n",      "+OK\r\n",
                                       "+OK 0 messages\r\n.\r\n", "+OK\r\n.\r\n", "+OK\r\n"};
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed);
        QSettings settings("Quillmere", "Quillmere");
        settings.setValue("Setup/AllowPlainLoginHosts", listed ? "mail.example.com, " + address : QString());
        settings.sync();
        ScriptedServer server("+OK ready\r\n", answers, {{}, address, 10000});
        DataRoot data;
        data.addAccount(false, address, server.port());
        int exitCode = -1;
        const QString error = data.receive(&exitCode);
        server.stop();
        EXPECT_EQ(server.received().contains(kPassword), listed) << server.received().toStdString();
        if (listed) {
            EXPECT_EQ(exitCode, 0) << error.toStdString();
        } else {
            EXPECT_EQ(exitCode, 1);
            EXPECT_TRUE(error.contains(address) && error.contains("password was not sent"))
                << error.toStdString();
        }
    }
}
