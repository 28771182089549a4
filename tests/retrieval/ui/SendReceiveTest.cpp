#include "MainFrameFixture.h"
#include "TestServers.h"
#include "mainwindow/Commands.h"
#include "mainwindow/ui/CMainFrame.h"
#include "mainwindow/ui/MainStatusBar.h"
#include "retrieval/ui/CSendReceiveInfoDlg.h"
#include "retrieval/ui/SendReceiveCommands.h"

#include <QLabel>
#include <QProgressBar>
#include <memory>

using namespace quill;
using namespace quill::test;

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
    runEvents(200);
    ASSERT_EQ(frame.state().currentRows.size(), 2u);
    EXPECT_EQ(frame.state().currentRows[0].read, 0);
    EXPECT_TRUE(frame.findChild<MainStatusBar*>()->counts()->text().contains("2 new messages received."))
        << frame.findChild<MainStatusBar*>()->counts()->text().toStdString();
    EXPECT_EQ(servers.messageCount(user), 0);

    // Receive again while nothing waits: the result text says so.
    frame.runCommand(kCmdReceive);
    for (int i = 0; i < 100 && frame.sendReceive().workers().isBusy(); ++i)
        runEvents(50);
    runEvents(100);
    EXPECT_TRUE(frame.findChild<MainStatusBar*>()->counts()->text().contains("No new messages received."));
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
    for (int i = 0; i < 200 && !balloon; ++i) {
        runEvents(50);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == "ErrorBalloon")
                balloon = w;
    }
    ASSERT_TRUE(balloon);
    bool found = false;
    for (QLabel* label : balloon->findChildren<QLabel*>())
        found |= label->text().contains("POP3 login failed!");
    EXPECT_TRUE(found);
}
