#include "MainFrameFixture.h"
#include "TestServers.h"
#include "display/ui/CChildView.h"
#include "display/ui/CShowMailDlg.h"
#include "display/ui/MessageWindows.h"
#include "mailkit/ImapSession.h"
#include "mainwindow/Commands.h"
#include "mainwindow/ui/CMainFrame.h"
#include "mainwindow/ui/MainStatusBar.h"
#include "mainwindow/ui/MessageListView.h"
#include "retrieval/ServerEndpoints.h"
#include "retrieval/ui/CSendReceiveInfoDlg.h"
#include "retrieval/ui/SendReceiveCommands.h"
#include "store/FolderIndex.h"

#include <QLabel>
#include <QProgressBar>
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
        for (size_t i = 0; i < frame.state().folders.size(); ++i)
            if (frame.state().folders[i].account == account && frame.state().folders[i].dirName == dirName)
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
    ASSERT_EQ(frame.state().currentRows.size(), 0u); // the Inbox, empty

    bool dialogShown = false;
    onNextModal([&](QWidget* modal) { dialogShown = qobject_cast<CSendReceiveInfoDlg*>(modal) != nullptr; });
    frame.runCommand(kCmdSendReceive); // returns when the progress window has closed
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(frame.sendReceive().workers().isBusy());
    const auto statusText = [&] { return frame.findChild<MainStatusBar*>()->counts()->text(); };
    EXPECT_TRUE(waitFor([&] { return statusText().contains("2 new messages received."); }))
        << statusText().toStdString();
    ASSERT_TRUE(waitFor([&] { return frame.state().currentRows.size() >= 2; }));
    ASSERT_EQ(frame.state().currentRows.size(), 2u);
    EXPECT_EQ(frame.state().currentRows[0].read, 0);
    EXPECT_EQ(servers.messageCount(user), 0);

    // Receive again while nothing waits: the result text says so.
    frame.runCommand(kCmdReceive);
    EXPECT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
    EXPECT_TRUE(waitFor([&] { return statusText().contains("No new messages received."); }))
        << statusText().toStdString();
    EXPECT_EQ(frame.state().currentRows.size(), 2u);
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
    waitFor([&] { return !frame.state().currentFolderPath.isEmpty(); });
    // Its Inbox opens, as the start-up folder, and opening it downloads it.
    EXPECT_EQ(frame.state().currentFolderPath, frame.state().folders[size_t(inboxIndex())].path);
    waitFor([&] { return frame.state().currentRows.size() >= 2; });
    ASSERT_EQ(frame.state().currentRows.size(), 2u);
    const QProgressBar* progress = frame.findChild<QProgressBar*>();
    ASSERT_TRUE(progress);
    waitFor([&] { return !frame.sendReceive().workers().isBusy() && progress->value() < 0; });
    EXPECT_EQ(progress->value(), progress->minimum() - 1); // the download's progress goes when it ends

    // Another client removes one; the full synchronisation takes its copy away.
    std::map<QString, int32_t> uidOf;
    for (const MAIL_INFO& row : frame.state().currentRows)
        uidOf[row.subject] = row.imapUid;
    mailkit::ImapSession other(ImapEndpointOf(a, {servers.caFile, {}}));
    ASSERT_TRUE(other.Connect());
    ASSERT_TRUE(other.SelectMailbox("INBOX"));
    ASSERT_TRUE(other.SetDeleted({uint32_t(uidOf["Removed elsewhere"])}));
    ASSERT_TRUE(other.Expunge());
    frame.runCommand(kCmdFullFolderSync);
    waitFor([&] { return frame.state().currentRows.size() == 1; });
    ASSERT_EQ(frame.state().currentRows.size(), 1u);
    EXPECT_EQ(frame.state().currentRows[0].subject, "Kept");
    ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));

    // Junk-Mail moves it on the server; opening the junk folder brings it there; Delete removes it.
    frame.messageList()->selectOnly(0);
    frame.runCommand(kCmdJunkMail);
    EXPECT_TRUE(frame.state().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user), 0);
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 1);
    int junk = -1;
    for (size_t i = 0; i < frame.state().folders.size(); ++i)
        if (frame.state().folders[i].account == "Mirror" && frame.state().folders[i].dirName == "Junk E-mail")
            junk = int(i);
    ASSERT_GE(junk, 0);
    const auto openAndWait = [&](int folder) {
        frame.openFolder(folder);
        waitFor([&] { return frame.state().currentRows.size() == 1; });
        ASSERT_EQ(frame.state().currentRows.size(), 1u);
        ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
        frame.messageList()->selectOnly(0);
    };
    openAndWait(junk);

    // Trusting its sender in the junk folder brings it back to the server's Inbox; blocking
    // the sender there files it as junk again.
    MessageBoxAnswerer answers;
    frame.runCommand(kCmdTrustSender);
    EXPECT_EQ(answers.texts, QStringList{"Sender has been set as trusted."});
    EXPECT_TRUE(frame.state().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user), 1);
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 0);
    ASSERT_EQ(frame.state().contacts.size(), 1u);
    EXPECT_EQ(frame.state().contacts.contacts()[0].status, CONTACT_INFO::Trusted);
    openAndWait(inboxIndex());
    frame.runCommand(kCmdBlockSender);
    EXPECT_TRUE(frame.state().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 1);
    ASSERT_EQ(frame.state().contacts.size(), 1u);
    EXPECT_EQ(frame.state().contacts.contacts()[0].status, CONTACT_INFO::Blocked);
    openAndWait(junk);
    frame.runCommand(kCmdDelete);
    EXPECT_TRUE(frame.state().currentRows.empty());
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 0);
}

TEST_F(SendReceive, AMessageWindowFromTheSearchFilesAnImapMessageOnTheServer) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    addImapAccount(user);
    servers.deliver(user, testMessage("Cheap offer"));
    servers.deliver(user, testMessage("Another offer"));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    waitFor([&] { return frame.state().currentRows.size() >= 2; });
    ASSERT_EQ(frame.state().currentRows.size(), 2u);
    ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));
    const int junk = folderIndex(frame, "Mirror", "Junk E-mail");
    ASSERT_GE(junk, 0);
    frame.openFolder(junk); // the main window shows another folder than the message's
    ASSERT_TRUE(waitFor([&] { return !frame.sendReceive().workers().isBusy(); }));

    // The search window on both messages of the Inbox.
    std::vector<MAIL_INFO> inbox;
    ASSERT_TRUE(LoadIndex(inbox, frame.state().folders[size_t(folderIndex(frame, "Mirror", "INBOX"))].path));
    ASSERT_EQ(inbox.size(), 2u);
    CShowMailDlg* window = frame.messageWindows().open(inbox, 0, &frame.state().folders[size_t(junk)], true);
    const QString first = window->view()->currentFile();

    // Junk-Mail moves it to the server's junk mailbox; Delete removes the next one on the server.
    MessageBoxAnswerer answers;
    window->runCommand(kCmdJunkMail);
    EXPECT_EQ(servers.messageCount(user), 1);
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 1);
    EXPECT_FALSE(QFileInfo::exists(first));
    ASSERT_EQ(window->sequence().size(), 1);
    window->runCommand(kCmdDelete);
    EXPECT_EQ(servers.messageCount(user), 0);
    EXPECT_EQ(servers.messageCount(user, "Junk E-mail"), 1);
    EXPECT_TRUE(window->sequence().empty());
    inbox.clear();
    LoadIndex(inbox, frame.state().folders[size_t(folderIndex(frame, "Mirror", "INBOX"))].path);
    EXPECT_TRUE(inbox.empty());
    EXPECT_TRUE(answers.texts.filter("Error").isEmpty()) << answers.texts.join("; ").toStdString();
}
