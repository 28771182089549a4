/*
 * Runs receive passes for POP3 accounts against a running test server and checks what gets stored,
 * what is deleted there and what is reported. Most tests deliver mail to a new user, call the
 * fixture's receive() or ReceiveAllAccounts() with an adjusted context, and compare the outcome
 * with the index rows, the files and the number of messages left on the server. The accounts in
 * the fixture are shared state: each receive() copies them afresh, so a changed port or password
 * takes effect with the next pass. A relay between client and server provides the broken and the
 * stalled transfers.
 */
#include "CuttingRelay.h"
#include "ReceiveFixture.h"
#include "accounts/AccountDirectories.h"
#include "contacts/ContactStore.h"
#include "filtering/RuleMatcher.h"
#include "retrieval/ServerEndpoints.h"
#include "retrieval/StoredUidls.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace quill;
using namespace quill::test;

// Messages leave the server once they are stored, and a second pass finds nothing. The Inbox ends
// up with four files: three messages and the index, maildb.dat. The list of known ids shrinks to
// its header line, as none of the listed messages exists on the server any more.
TEST(Pop3Receive, StoresEachMessageOnceWithItsRowThenEmptiesTheServer) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addPop3(user);
    for (int i = 0; i < 3; ++i)
        servers.deliver(user, testMessage(QStringLiteral("Message %1").arg(i)));

    const ReceiveOutcome first = f.receive();
    ASSERT_EQ(first.accounts.size(), 1u);
    EXPECT_FALSE(first.accounts[0].error) << first.accounts[0].error.value_or("").toStdString();
    EXPECT_EQ(first.total, 3);
    EXPECT_EQ(first.resultText, "3 new messages received.");
    const std::vector<MAIL_INFO> rows = f.rowsOf(account);
    ASSERT_EQ(rows.size(), 3u);
    QSet<QString> subjects;
    for (const MAIL_INFO& row : rows) {
        // The date in the file name comes from the message, 5 March 2026, and not from the day of
        // the run.
        EXPECT_TRUE(QFileInfo(row.filePath).fileName().startsWith("e_20260305_"))
            << row.filePath.toStdString();
        // Masks out the read bits of group and others; the result must be 0 because mail is
        // private to the user.
        EXPECT_EQ(QFileInfo(row.filePath).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
        EXPECT_EQ(row.read, 0);
        subjects.insert(row.subject);
    }
    EXPECT_EQ(subjects.size(), 3);
    EXPECT_EQ(servers.messageCount(user), 0);
    // Nothing half-written is left beside the messages.
    EXPECT_EQ(QDir(f.folderOf(account, "Inbox")).entryList(QDir::Files | QDir::Hidden).size(), 4);

    const ReceiveOutcome second = f.receive();
    EXPECT_EQ(second.total, 0);
    EXPECT_EQ(second.resultText, "No new messages received.");
    EXPECT_EQ(f.rowsOf(account).size(), 3u);
    // The ids of messages gone from the server leave the list.
    EXPECT_EQ(readBytes(AccountDirectory(f.root, account) + "/pop3-uidls.txt"), "Quillmere POP3 UIDLs 1\n");
}

TEST(Pop3Receive, CopiesLeftOnTheServerAreStoredOnceAndForgottenWhenDeletedThere) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    // A reference, since the setting below has to reach the account in the fixture's list, which
    // receive() copies.
    ACCOUNT_INFO& account = f.addPop3(user, false); // STLS on the plain port
    account.leaveOnServer = 1;
    const QString kept = servers.deliver(user, testMessage("Kept"));
    // deliver() returns the path of the message's file. A Maildir server may later move the file
    // from new to cur and append flags to its name, so the removal further down looks in both
    // directories for names that begin with the original one.
    const QString removed = servers.deliver(user, testMessage("Removed later"));

    EXPECT_EQ(f.receive().total, 2);
    // Both messages are still on the server. They are not fetched again because their ids were
    // recorded in the first pass.
    EXPECT_EQ(f.receive().total, 0);
    EXPECT_EQ(f.rowsOf(account).size(), 2u);
    EXPECT_EQ(servers.messageCount(user), 2);

    // Another program deletes one; a new one arrives.
    for (const char* dir : {"/new/", "/cur/"})
        for (const QString& name :
             QDir(servers.maildir(user) + dir).entryList({QFileInfo(removed).fileName() + "*"}, QDir::Files))
            QFile::remove(servers.maildir(user) + dir + name);
    servers.deliver(user, testMessage("New"));
    EXPECT_EQ(f.receive().total, 1);
    // The message deleted on the server keeps its local row, so the two old ones and the new one
    // make three.
    EXPECT_EQ(f.rowsOf(account).size(), 3u);
    StoredUidls stored(AccountDirectory(f.root, account));
    ASSERT_TRUE(stored.load());
    const QByteArray list = readBytes(stored.path());
    EXPECT_EQ(list.count('\n'), 3); // the header and the two messages still on the server
    Q_UNUSED(kept);
}

TEST(Pop3Receive, FailuresAreReportedPerAccountAndStoreNothing) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    // The password is set through the returned reference at once, because the next addPop3() may
    // move the accounts and leave that reference dangling.
    f.addPop3(user).pop3Password = "wrong";
    f.addPop3(servers.addUser());
    // Copied after both accounts are in the list; it serves only to find the account's folder.
    const ACCOUNT_INFO wrong = f.accounts[0];
    servers.deliver(user, testMessage("Waiting"));

    const ReceiveOutcome outcome = f.receive();
    ASSERT_EQ(outcome.accounts.size(), 2u);
    EXPECT_EQ(outcome.accounts[0].error.value_or(""),
              "POP3 login failed! Please check your password and login settings.");
    EXPECT_FALSE(outcome.accounts[1].error); // the next account goes on
    EXPECT_TRUE(f.rowsOf(wrong).empty());
    // The refused login left the message on the server, where the later passes can still find it.
    EXPECT_EQ(servers.messageCount(user), 1);

    // A server whose certificate no trusted authority signed is refused, with the reason.
    f.accounts[0].pop3Password = "secret";
    // The password is right by now and the CA file is left out, so the certificate is the one
    // thing that can stop this pass.
    const ReceiveOutcome untrusted = f.receive(QString());
    ASSERT_TRUE(untrusted.accounts[0].error);
    EXPECT_TRUE(untrusted.accounts[0].error->contains("certificate"))
        << untrusted.accounts[0].error->toStdString();
    EXPECT_TRUE(f.rowsOf(wrong).empty());
    // The message that waited through both failures arrives now. The second account has no mail,
    // so the total is 1.
    EXPECT_EQ(f.receive().total, 1); // accepted with the authority named in the settings
}

TEST(Pop3Receive, ASecondPassIsRefusedWhileOneRuns) {
    ReceiveFixture f;
    // No account was added, so nothing has created the data root yet, and opening the lock file
    // would fail without its directory.
    QDir().mkpath(f.root);
    // The root ends with a slash, so the lock file lies inside it. The test holds the lock in
    // place of another running pass.
    const int fd = ::open(QFile::encodeName(f.root + ".receive.lock").constData(), O_RDWR | O_CREAT, 0600);
    // A flock lock belongs to the opened file and not to the process, so a second open of the same
    // file within this program is kept out as well.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const ReceiveOutcome refused = f.receive();
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.resultText, "Other mail work is running; try again when it has ended.");
    ::close(fd);
    // Closing the descriptor released the lock. The file itself still exists, so it is the lock
    // that refuses a pass and not the presence of the file.
    const ReceiveOutcome free = f.receive();
    EXPECT_FALSE(free.refused);
    EXPECT_EQ(free.resultText, "No new messages received.");
}

// Leading digits count and whatever follows them is ignored, as are spaces around the number.
// Without digits, or above the highest port 65535, the default given as second argument is used:
// "1100x" gives 1100, while "99999" gives 110.
TEST(Pop3Receive, PortsFromTheAccountText) {
    EXPECT_EQ(PortFromText("", 110), 110);
    EXPECT_EQ(PortFromText("abc", 995), 995);
    EXPECT_EQ(PortFromText("1100x", 110), 1100);
    EXPECT_EQ(PortFromText(" 995 ", 110), 995);
    EXPECT_EQ(PortFromText("99999", 110), 110);
}

// A POP3 server deletes marked messages only after QUIT, so a broken connection leaves all three
// there. The next pass must fetch what is missing and must not store again what was already
// complete.
TEST(Pop3Receive, AConnectionDroppedMidTransferStoresNothingHalfAndLosesNothing) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    f.addPop3(user, false); // plain port with STLS, through the relay
    servers.deliver(user, testMessage("Small"));
    servers.deliver(user, testMessage("Large", QByteArray(200000, 'y') + "\r\n"));
    servers.deliver(user, testMessage("After"));
    {
        const CuttingRelay relay(servers.pop3Port, 60000); // inside the large message
        // The account connects to the relay for this pass only. The block ends the relay's life,
        // and the account gets the server's own port again before the second pass.
        f.accounts[0].pop3Port = QString::number(relay.port());
        const ReceiveOutcome cut = f.receive();
        ASSERT_TRUE(cut.accounts[0].error);
    }
    EXPECT_EQ(servers.messageCount(user), 3); // no QUIT came: the server deleted nothing
    // Only whole messages were stored (the server's order decides which came before the cut).
    const std::vector<MAIL_INFO> before = f.rowsOf(f.accounts[0]);
    for (const MAIL_INFO& row : before)
        EXPECT_NE(row.subject, "Large");
    // Hidden files are listed too, so that a partly written file under a dot name would be
    // noticed. Without the index, the number of files must equal the number of rows.
    QStringList files = QDir(f.folderOf(f.accounts[0], "Inbox")).entryList(QDir::Files | QDir::Hidden);
    files.removeAll("maildb.dat");
    EXPECT_EQ(files.size(), qsizetype(before.size())) << files.join(", ").toStdString();

    f.accounts[0].pop3Port = QString::number(servers.pop3Port);
    const ReceiveOutcome whole = f.receive();
    EXPECT_FALSE(whole.accounts[0].error);
    // Counting by subject shows a duplicate as 2 and a lost message as a missing key, which a
    // plain row count could not tell apart.
    QMap<QString, int> subjects;
    for (const MAIL_INFO& row : f.rowsOf(f.accounts[0]))
        ++subjects[row.subject];
    EXPECT_EQ(subjects, (QMap<QString, int>{{"Small", 1}, {"Large", 1}, {"After", 1}}));
    EXPECT_EQ(servers.messageCount(user), 0);
}

TEST(Pop3Receive, AStalledTransferIsGivenUpAfterTheTimeOut) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    f.addPop3(user, false);
    servers.deliver(user, testMessage("Large", QByteArray(200000, 'y') + "\r\n"));
    // With the last argument the relay stops passing data on but keeps the connection open. No
    // error comes from the network then, and only the time limit can end the pass.
    const CuttingRelay relay(servers.pop3Port, 60000, true);
    f.accounts[0].pop3Port = QString::number(relay.port());
    ReceiveContext context = f.context();
    // Shortens the wait for the test. The limit of 20 seconds below leaves ample room on a slow
    // machine and still fails if the transfer hangs.
    context.stallTimeoutSeconds = 2;
    QElapsedTimer clock;
    clock.start();
    const ReceiveOutcome stalled = ReceiveAllAccounts(context);
    ASSERT_TRUE(stalled.accounts[0].error);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(f.rowsOf(f.accounts[0]).empty());
    EXPECT_EQ(servers.messageCount(user), 1);
}

TEST(Pop3Receive, RulesFileMessagesAndAGoneFolderMeansTheInbox) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addPop3(user);
    const QString bills = JoinPath(AccountDirectory(f.root, account), "Bills");
    // Made before f.context() is called, because the context takes its folder list from the
    // directories on disk.
    QDir().mkpath(bills);
    const QString local = JoinPath(f.root, "Local/Archive 2026");
    RULE_INFO invoices; // for this account, into one of its folders
    // Upper case on purpose: the rule must still apply to the account, so the names are compared
    // without regard to case.
    invoices.ruleAccount = account.accountName.toUpper();
    invoices.matchField = RULE_INFO::Subject;
    // Lower case here, while the delivered subject has RECHNUNG in capitals.
    invoices.matchText = QString::fromUtf8("rechnung für");
    invoices.destinationPath = bills;
    invoices.destinationFolder = "Bills";
    RULE_INFO news = invoices; // for all accounts, into a Local folder
    news.ruleAccount = kAllAccountsRuleName;
    news.matchText = "newsletter";
    news.destinationPath = local;
    news.destinationFolder = "Archive 2026";
    RULE_INFO gone = invoices; // its folder was deleted since
    gone.matchText = "gone";
    // No directory is made at this path, so the rule matches but has nowhere to put the message,
    // which then belongs in the Inbox.
    gone.destinationPath = JoinPath(AccountDirectory(f.root, account), "Deleted folder");
    gone.destinationFolder = "Deleted folder";

    // In this encoded subject an underscore stands for a space and =C3=BC for the two UTF-8 bytes
    // of ü. The rule text can match only after decoding, which gives "Ihre RECHNUNG für März".
    servers.deliver(user, "Subject: =?utf-8?Q?Ihre_RECHNUNG_f=C3=BCr_M=C3=A4rz?=\r\n\r\nx\r\n");
    servers.deliver(user, testMessage("Weekly Newsletter"));
    servers.deliver(user, testMessage("Something gone"));
    servers.deliver(user, testMessage("Hello"));
    ReceiveContext context = f.context();
    context.rules = {invoices, news, gone};
    EXPECT_EQ(ReceiveAllAccounts(context).total, 4);

    const auto subjects = [](const QString& folder) {
        std::vector<MAIL_INFO> rows;
        LoadIndex(rows, folder);
        QStringList out;
        for (const MAIL_INFO& row : rows)
            out << row.subject;
        return out;
    };
    EXPECT_EQ(subjects(bills), QStringList{QString::fromUtf8("Ihre RECHNUNG für März")});
    EXPECT_EQ(subjects(local), QStringList{"Weekly Newsletter"});
    QStringList inbox = subjects(f.folderOf(account, "Inbox"));
    // Sorted because the server's order of messages is not fixed, and the comparison should depend
    // on the contents alone.
    inbox.sort();
    EXPECT_EQ(inbox, (QStringList{"Hello", "Something gone"}));
}

// Four messages cover the order of decisions: a matching rule comes before the check for blocked
// senders, and just the blocked mail that no rule matches goes to the junk folder.
TEST(Pop3Receive, MailOfBlockedSendersGoesToTheJunkFolderUnlessARuleFiledIt) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addPop3(user);
    ContactStore contacts;
    CONTACT_INFO spammer;
    spammer.fields[CONTACT_INFO::EMail] = "spam@example.com";
    contacts.AddSenderContact(spammer);
    contacts.SetSenderStatus("spam@example.com", CONTACT_INFO::Blocked);
    // The address was stored in lower case, so this shows that the lookup ignores case.
    EXPECT_TRUE(contacts.IsBlockedSender("Spam@Example.com"));
    EXPECT_FALSE(contacts.IsBlockedSender("stranger@example.com"));
    const QString bills = JoinPath(AccountDirectory(f.root, account), "Bills");
    QDir().mkpath(bills);
    RULE_INFO invoices;
    invoices.ruleAccount = account.accountName;
    invoices.matchField = RULE_INFO::Subject;
    invoices.matchText = "invoice";
    invoices.destinationPath = bills;
    invoices.destinationFolder = "Bills";

    // A rule whose folder is gone files into the Inbox, even for a blocked sender.
    RULE_INFO offers = invoices;
    offers.matchText = "offer";
    offers.destinationPath = JoinPath(AccountDirectory(f.root, account), "Offers");
    offers.destinationFolder = "Offers";

    servers.deliver(user, testMessage("Buy now", "x\r\n", "Spammer <spam@example.com>"));
    servers.deliver(user, testMessage("Your invoice", "x\r\n", "spam@example.com")); // a rule comes first
    servers.deliver(user, testMessage("Hi", "x\r\n", "stranger@example.com"));
    servers.deliver(user, testMessage("An offer", "x\r\n", "spam@example.com"));
    ReceiveContext context = f.context();
    context.rules = {invoices, offers};
    // The context keeps just a pointer, so the contact store has to live until the pass has ended.
    context.contacts = &contacts;
    EXPECT_EQ(ReceiveAllAccounts(context).total, 4);
    const auto count = [](const QString& folder) {
        std::vector<MAIL_INFO> rows;
        LoadIndex(rows, folder);
        return rows.size();
    };
    // "Buy now" alone: no rule matches it and its sender is blocked.
    EXPECT_EQ(count(f.folderOf(account, "Junk E-mail")), 1u);
    EXPECT_EQ(count(bills), 1u);
    // "Hi" from the unknown sender, and "An offer", whose rule matched although its folder does
    // not exist.
    EXPECT_EQ(count(f.folderOf(account, "Inbox")), 2u);
}
