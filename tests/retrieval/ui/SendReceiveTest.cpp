#include "MainFrameFixture.h"
#include "TestServers.h"
#include "accounts/ui/CPWDialog.h"
#include "compose/ui/CSendMailDlg.h"
#include "display/ui/CChildView.h"
#include "display/ui/CShowMailDlg.h"
#include "display/ui/MessageWindows.h"
#include "mailkit/ImapSession.h"
#include "mainwindow/ui/CMainFrame.h"
#include "mainwindow/ui/MainStatusBar.h"
#include "mainwindow/ui/MessageListView.h"
#include "retrieval/ServerEndpoints.h"
#include "retrieval/ui/CSendReceiveInfoDlg.h"
#include "retrieval/ui/SendReceiveCommands.h"
#include "shell/Commands.h"
#include "store/FolderIndex.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <memory>

using namespace quill;
using namespace quill::test;

// The waits below allow a minute: Dovecot slows every login from 127.0.0.1 for up to 15 s after
// the wrong passwords of other tests.

namespace {

class SendReceive : public MainFrameFixture {
protected:
    // A POP3 account on the test server, its password stored, the servers' authority trusted.
    QString addPop3Account() {
        const TestServers& servers = TestServers::get();
        const QString user = servers.addUser();
        ACCOUNT_INFO a;
        a.accountName = "Work";
        a.emailAddress = user + "@example.com";
        a.pop3Server = "localhost";
        a.pop3Port = QString::number(servers.pop3sPort);
        a.pop3Ssl = 1;
        a.pop3User = user;
        a.pop3Password = "secret";
        QDir().mkpath(root);
        EXPECT_TRUE(saveAccounts(root + "accounts.dat", {a}));
        QSettings settings("Quillmere", "Quillmere");
        settings.setValue("Setup/TrustedCaFile", servers.caFile);
        settings.setValue("Setup/bCheckForInboxUpdates", 0);
        return user;
    }
    // An IMAP account "Mirror" of a new user on the test server.
    ACCOUNT_INFO addImapAccount(const QString& user) {
        const TestServers& servers = TestServers::get();
        ACCOUNT_INFO a;
        a.accountName = "Mirror";
        a.emailAddress = user + "@example.com";
        a.accountType = 1;
        a.imapServer = "localhost";
        a.imapPort = QString::number(servers.imapsPort);
        a.imapSsl = true;
        a.imapUser = user;
        a.imapPassword = "secret";
        QDir().mkpath(root);
        EXPECT_TRUE(saveAccounts(root + "accounts.dat", {a}));
        QSettings("Quillmere", "Quillmere").setValue("Setup/TrustedCaFile", servers.caFile);
        return a;
    }
    int folderIndex(CMainFrame& frame, const QString& account, const QString& dirName) {
        for (size_t i = 0; i < frame.session().folders.size(); ++i)
            if (frame.session().folders[i].account == account &&
                frame.session().folders[i].dirName == dirName)
                return int(i);
        return -1;
    }
};

} // namespace

TEST_F(SendReceive, SendAndReceiveShowsItsWindowFillsTheInboxAndTellsTheResult) {
    const TestServers& servers = TestServers::get();
    const QString user = addPop3Account();
    servers.deliver(user, testMessage("First"));
    servers.deliver(user, testMessage("Second"));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    ASSERT_EQ(frame.session().currentRows.size(), 0u); // the Inbox, empty

    bool dialogShown = false;
    onNextModal([&](QWidget* modal) { dialogShown = qobject_cast<CSendReceiveInfoDlg*>(modal) != nullptr; });
    frame.runCommand(kCmdSendReceive); // returns when the progress window has closed
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(frame.sendReceive().workers().isBusy());
    const auto statusText = [&] { return frame.findChild<MainStatusBar*>()->counts()->text(); };
    EXPECT_TRUE(waitFor([&] { return statusText().contains("2 new messages received."); }))
        << statusText().toStdString();
    ASSERT_TRUE(waitFor([&] { return frame.session().currentRows.size() >= 2; }));
    ASSERT_EQ(frame.session().currentRows.size(), 2u);
    EXPECT_EQ(frame.session().currentRows[0].read, 0);
    EXPECT_EQ(servers.messageCount(user), 0);

    // Receive again while nothing waits: the result text says so.
    frame.runCommand(kCmdReceive);
    EXPECT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
    EXPECT_TRUE(waitFor([&] { return statusText().contains("No new messages received."); }))
        << statusText().toStdString();
    EXPECT_EQ(frame.session().currentRows.size(), 2u);
}

TEST_F(SendReceive, AFailingAccountIsShownAsAnErrorBalloon) {
    addPop3Account();
    std::vector<ACCOUNT_INFO> accounts;
    loadAccounts(root + "accounts.dat", accounts);
    accounts[0].pop3Password = "wrong";
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", accounts));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    frame.runCommand(kCmdReceive);
    QWidget* balloon = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "ErrorBalloon")
                balloon = w;
        return balloon != nullptr;
    }));
    bool found = false;
    for (QLabel* label : balloon->findChildren<QLabel*>())
        found |= label->text().contains("POP3 login failed!");
    EXPECT_TRUE(found);
}

// Both the automatic check and Send & Receive's own receiving: a message sent meanwhile goes when
// the receiving ends.
TEST_F(SendReceive, AMessageSentFromTheComposerWhileACheckRunsGoesWhenTheCheckEnds) {
    const TestServers& servers = TestServers::get();
    for (const int command : {kCmdReceive, kCmdSendReceive}) {
        SCOPED_TRACE(command);
        const QString to = servers.addUser();
        const QString user = servers.addUser();
        // A POP3 server that takes the connection and says nothing until the test lets it go.
        QTcpServer silent;
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        QPointer<QTcpSocket> held;
        QObject::connect(&silent, &QTcpServer::newConnection, [&] { held = silent.nextPendingConnection(); });
        ACCOUNT_INFO a;
        a.accountName = "Work";
        a.emailAddress = servers.address(user);
        a.pop3Server = "127.0.0.1";
        a.pop3Port = QString::number(silent.serverPort());
        a.pop3User = user;
        a.pop3Password = "secret";
        a.smtpServer = "localhost";
        a.smtpPort = QString::number(servers.smtpPort);
        a.smtpAuth = 1;
        a.smtpUser = user;
        a.smtpPassword = "secret";
        QDir().mkpath(root);
        ASSERT_TRUE(saveAccounts(root + "accounts.dat", {a}));
        QSettings settings("Quillmere", "Quillmere");
        settings.setValue("Setup/TrustedCaFile", servers.caFile);
        settings.setValue("Setup/bCheckForInboxUpdates", 0);
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        frame.show();
        frame.runCommand(kCmdNewMail);
        QPointer<CSendMailDlg> composer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<CSendMailDlg*>(w); c && c->isVisible())
                composer = c;
        ASSERT_TRUE(composer);
        composer->findChild<QComboBox*>("to")->setEditText(servers.address(to));
        composer->findChild<QLineEdit*>("subject")->setText("Sent during the check");
        composer->setBody("Hello", false);
        const auto outbox = [&] {
            std::vector<MAIL_INFO> rows;
            LoadIndex(rows, root + "Work/Outbox");
            return rows.size();
        };

        const auto sendWhileReceiving = [&] {
            ASSERT_TRUE(waitFor([&] { return !held.isNull(); })); // the check waits for its server
            composer->findChild<QPushButton*>("send")->click();
            EXPECT_EQ(outbox(), 1u);
            EXPECT_TRUE(frame.sendReceive().workers().isBusy());
            held->close(); // the server hangs up: the check ends, and the message goes
            // The window's events run meanwhile: the end of the check reaches it.
            ASSERT_TRUE(waitFor([&] { return !servers.messageFiles(to).isEmpty(); })) << outbox();
        };
        if (command == kCmdReceive) {
            frame.runCommand(kCmdReceive);
            ASSERT_TRUE(frame.sendReceive().workers().receiveRunning());
            sendWhileReceiving();
        } else {
            onNextModal([&](QWidget*) { sendWhileReceiving(); }); // the Send & Receive window
            frame.runCommand(kCmdSendReceive);
        }
        EXPECT_TRUE(waitFor([&] { return outbox() == 0; }));
        EXPECT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
        delete composer.data();
    }
}

TEST_F(SendReceive, TheWindowStaysLiveWhileAnImapServerDoesNotAnswer) {
    // An IMAP server that takes every connection and says nothing until the test lets it go.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QList<QPointer<QTcpSocket>> held;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = silent.nextPendingConnection())
            held << socket;
    });
    ACCOUNT_INFO a = addImapAccount("nobody");
    a.imapServer = "127.0.0.1";
    a.imapPort = QString::number(silent.serverPort());
    a.imapSsl = false;
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", {a}));
    writeMessage(root + "Mirror/Inbox", "m0.eml", "ann@example.com", a.emailAddress, "Held");
    RebuildIndex(root + "Mirror/Inbox"); // shown at once; the server is asked meanwhile
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    const int inbox = folderIndex(frame, "Mirror", "Inbox");
    ASSERT_GE(inbox, 0);
    frame.openFolder(inbox);
    ASSERT_EQ(frame.session().currentRows.size(), 1u);
    frame.messageList()->selectOnly(0);

    // Delete waits for the server: meanwhile the window's timers run. Each tick inside the
    // command lets the server's connections go, which ends it with the server's error.
    bool inCommand = false;
    bool tickedInCommand = false;
    bool letGo = false; // at the end, the other connections go too
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!inCommand && !letGo)
            return;
        tickedInCommand |= inCommand;
        for (const QPointer<QTcpSocket>& socket : held)
            if (socket)
                socket->close();
    });
    tick.start(20);
    MessageBoxAnswerer answers;
    inCommand = true;
    frame.runCommand(kCmdDelete);
    inCommand = false;
    EXPECT_TRUE(tickedInCommand);
    EXPECT_EQ(answers.texts.size(), 1); // the server's error, and nothing deleted
    EXPECT_EQ(frame.session().currentRows.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(root + "Mirror/Inbox/m0.eml"));
    letGo = true;
    EXPECT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
}

TEST_F(SendReceive, ATypedPasswordIsKeptOnlyOnceTheServerTookIt) {
    const TestServers& servers = TestServers::get();
    const QString user = addPop3Account();
    std::vector<ACCOUNT_INFO> accounts;
    loadAccounts(root + "accounts.dat", accounts);
    accounts[0].pop3Password.clear(); // asked for at each pass until one is taken
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", accounts));
    servers.deliver(user, testMessage("Waiting"));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    MessageBoxAnswerer boxes;
    int prompts = 0;
    QStringList typed{"mistyped", "secret"};
    QTimer answer; // answers each password prompt with the next of `typed`
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* prompt = qobject_cast<CPWDialog*>(QApplication::activeModalWidget())) {
            ++prompts;
            prompt->findChild<QLineEdit*>("password")->setText(typed.isEmpty() ? "" : typed.takeFirst());
            prompt->accept();
        }
    });
    answer.start(10);
    const auto pass = [&] {
        frame.runCommand(kCmdReceive);
        EXPECT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
    };
    pass(); // refused: forgotten, so the next pass asks again
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(frame.session().accounts[0].sessionPassword, "");
    pass();
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(waitFor([&] { return frame.session().accounts[0].sessionPassword == "secret"; }));
    EXPECT_EQ(servers.messageCount(user), 0);
    pass(); // taken: not asked again
    EXPECT_EQ(prompts, 2);
}

TEST_F(SendReceive, AnImapAccountsMailboxesAppearAndOpeningOneDownloadsIt) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    const ACCOUNT_INFO a = addImapAccount(user);
    servers.deliver(user, testMessage("Kept"));
    servers.deliver(user, testMessage("Removed elsewhere"));

    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    const auto inboxIndex = [&] { return folderIndex(frame, "Mirror", "INBOX"); };
    waitFor([&] { return inboxIndex() >= 0; });
    ASSERT_GE(inboxIndex(), 0); // the server's mailboxes became folders
    waitFor([&] { return !frame.session().currentFolderPath.isEmpty(); });
    // Its Inbox opens, as the start-up folder, and opening it downloads it.
    EXPECT_EQ(frame.session().currentFolderPath, frame.session().folders[size_t(inboxIndex())].path);
    waitFor([&] { return frame.session().currentRows.size() >= 2; });
    ASSERT_EQ(frame.session().currentRows.size(), 2u);
    const QProgressBar* progress = frame.findChild<QProgressBar*>();
    ASSERT_TRUE(progress);
    waitFor([&] { return !frame.sendReceive().workers().isBusy() && progress->value() < 0; });
    EXPECT_EQ(progress->value(), progress->minimum() - 1); // the download's progress goes when it ends

    // Another client removes one; the full synchronisation takes its copy away.
    std::map<QString, int32_t> uidOf;
    for (const MAIL_INFO& row : frame.session().currentRows)
        uidOf[row.subject] = row.imapUid;
    mailkit::ImapSession other(ImapEndpointOf(a, {servers.caFile, {}}));
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.SelectMailbox("INBOX"));
    ASSERT_TRUE(other.SetDeleted({uint32_t(uidOf["Removed elsewhere"])}));
    ASSERT_TRUE(other.Expunge({uint32_t(uidOf["Removed elsewhere"])}));
    frame.runCommand(kCmdFullFolderSync);
    waitFor([&] { return frame.session().currentRows.size() == 1; });
    ASSERT_EQ(frame.session().currentRows.size(), 1u);
    EXPECT_EQ(frame.session().currentRows[0].subject, "Kept");
    ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));

    // Junk-Mail moves it on the server; opening the junk folder brings it there; Delete removes it.
    frame.messageList()->selectOnly(0);
    frame.runCommand(kCmdJunkMail);
    EXPECT_TRUE(frame.session().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user), 0);
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 1);
    int junk = -1;
    for (size_t i = 0; i < frame.session().folders.size(); ++i)
        if (frame.session().folders[i].account == "Mirror" &&
            frame.session().folders[i].dirName == "Junk E-mail")
            junk = int(i);
    ASSERT_GE(junk, 0);
    const auto openAndWait = [&](int folder) {
        frame.openFolder(folder);
        waitFor([&] { return frame.session().currentRows.size() == 1; });
        ASSERT_EQ(frame.session().currentRows.size(), 1u);
        ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
        frame.messageList()->selectOnly(0);
    };
    openAndWait(junk);

    // Trusting its sender in the junk folder brings it back to the server's Inbox; blocking
    // the sender there files it as junk again.
    MessageBoxAnswerer answers;
    frame.runCommand(kCmdTrustSender);
    EXPECT_EQ(answers.texts, QStringList{"Sender has been set as trusted."});
    EXPECT_TRUE(frame.session().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user), 1);
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 0);
    ASSERT_EQ(frame.session().contacts.size(), 1u);
    EXPECT_EQ(frame.session().contacts.contacts()[0].status, CONTACT_INFO::Trusted);
    openAndWait(inboxIndex());
    frame.runCommand(kCmdBlockSender);
    EXPECT_TRUE(frame.session().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 1);
    ASSERT_EQ(frame.session().contacts.size(), 1u);
    EXPECT_EQ(frame.session().contacts.contacts()[0].status, CONTACT_INFO::Blocked);
    openAndWait(junk);
    frame.runCommand(kCmdDelete);
    EXPECT_TRUE(frame.session().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 0);
}

// Mailboxes made and removed by another client appear and vanish when the folder tree is built
// again (here after a new folder of a POP3 account), without a restart.
TEST_F(SendReceive, TheServersMailboxesAreListedAgainAtEveryRebuildOfTheTree) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    const ACCOUNT_INFO a = addImapAccount(user);
    ACCOUNT_INFO local; // a POP3 account, where a new folder is made on this machine only
    local.accountName = "Work";
    local.emailAddress = "work@example.com";
    ASSERT_TRUE(saveAccounts(root + "accounts.dat", {a, local}));
    QSettings("Quillmere", "Quillmere").setValue("Setup/bCheckForInboxUpdates", 0);
    mailkit::ImapSession other(ImapEndpointOf(a, {servers.caFile, {}}));
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.CreateMailbox("Old plans"));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    ASSERT_TRUE(waitFor([&] { return folderIndex(frame, "Mirror", "Old plans") >= 0; }));
    ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));

    ASSERT_TRUE(other.CreateMailbox("Made elsewhere"));
    ASSERT_TRUE(other.DeleteMailbox("Old plans"));
    frame.openFolder(folderIndex(frame, "Work", "Inbox"));
    onNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("folderName")->setText("Made here");
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(kCmdNewFolder);
    EXPECT_GE(folderIndex(frame, "Work", "Made here"), 0);
    EXPECT_TRUE(waitFor([&] {
        return folderIndex(frame, "Mirror", "Made elsewhere") >= 0 &&
               folderIndex(frame, "Mirror", "Old plans") < 0;
    }));
}

TEST_F(SendReceive, AMessageWindowFromTheSearchFilesABlockedSendersImapMessageOnTheServer) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    addImapAccount(user);
    servers.deliver(user, testMessage("Cheap offer"));
    servers.deliver(user, testMessage("Another offer"));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    waitFor([&] { return frame.session().currentRows.size() >= 2; });
    ASSERT_EQ(frame.session().currentRows.size(), 2u);
    ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
    const int junk = folderIndex(frame, "Mirror", "Junk E-mail");
    ASSERT_GE(junk, 0);
    frame.openFolder(junk); // the main window shows another folder than the message's
    ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));

    // The search window on both messages of the Inbox.
    std::vector<MAIL_INFO> inbox;
    ASSERT_TRUE(
        LoadIndex(inbox, frame.session().folders[size_t(folderIndex(frame, "Mirror", "INBOX"))].path));
    ASSERT_EQ(inbox.size(), 2u);
    CShowMailDlg* window =
        frame.messageWindows().open(inbox, 0, &frame.session().folders[size_t(junk)], true);
    const QString first = window->view()->currentFile();

    // Delete and Junk-Mail are off there; Block sender moves it to the server's junk mailbox.
    EXPECT_FALSE(window->action(kCmdDelete)->isEnabled());
    EXPECT_FALSE(window->action(kCmdJunkMail)->isEnabled());
    MessageBoxAnswerer answers;
    window->runCommand(kCmdBlockSender);
    EXPECT_EQ(servers.messageCount(user), 1);
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 1);
    EXPECT_FALSE(QFileInfo::exists(first));
    ASSERT_EQ(window->sequence().size(), 1);
    inbox.clear();
    LoadIndex(inbox, frame.session().folders[size_t(folderIndex(frame, "Mirror", "INBOX"))].path);
    EXPECT_EQ(inbox.size(), 1u);
    EXPECT_TRUE(answers.texts.filter("Error").isEmpty()) << answers.texts.join("; ").toStdString();
}
