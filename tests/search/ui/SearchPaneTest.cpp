// The Search pane as a user works with it: typing finds rows of every folder, results show as they
// come, a newer text replaces an older search, the folder box narrows it, and the commands of the
// result list's menu act on the results.
#include "MainFrameFixture.h"
#include "contacts/ContactsFile.h"
#include "mainwindow/ui/CMainFrame.h"
#include "mainwindow/ui/MessageListView.h"
#include "search/ui/CSearchDlg.h"
#include "search/ui/FolderScopeBox.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "store/FolderIndex.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace quill;
using namespace quill::test;

namespace {

class SearchPane : public MainFrameFixture {
protected:
    // Work's Inbox holds three messages ("Message 0" to "Message 2"); Local's Deleted Items holds
    // two more, one from "Jürgen Müller".
    std::unique_ptr<CMainFrame> open() {
        addAccount();
        addMessages(3);
        writeMessage(root + "Local/Deleted Items", "d1.eml",
                     "=?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <juergen@example.de>", "work@example.com",
                     "Invoice 42");
        writeMessage(root + "Local/Deleted Items", "d2.eml", "shop@example.com", "work@example.com",
                     "Your MESSAGE was read");
        RebuildIndex(root + "Local/Deleted Items");
        auto frame = std::make_unique<CMainFrame>();
        if (!frame->create(QString()))
            return nullptr;
        frame->show();
        frame->activateWindow();
        frame->pane(kCmdSearchPane)->show();
        frame->pane(kCmdSearchPane)->raise();
        pane = frame->findChild<CSearchDlg*>();
        return frame;
    }

    // Types the text as a user does and waits until its search is done.
    void type(const QString& text) {
        pane->searchBox()->clear();
        QSignalSpy finished(pane, &CSearchDlg::searchFinished);
        QTest::keyClicks(pane->searchBox(), text);
        EXPECT_TRUE(waitFor([&] { return !finished.isEmpty(); })) << text.toStdString();
    }
    void waitForSearch() {
        EXPECT_TRUE(waitFor([&] { return !pane->isSearching(); }));
    }
    QStringList subjects() const {
        QStringList list;
        for (const SearchResult& r : pane->results()->results())
            list << r.folderName + ": " + r.row.subject;
        return list;
    }

    CSearchDlg* pane = nullptr;
};

} // namespace

TEST_F(SearchPane, TypingFindsRowsOfEveryFolderInTheFolderListsOrder) {
    const auto frame = open();
    ASSERT_TRUE(frame);
    type("message");
    // The Inbox is on screen: its rows come in the list's order (newest first).
    EXPECT_EQ(subjects(), QStringList({"Inbox: Message 2", "Inbox: Message 1", "Inbox: Message 0",
                                       "Deleted Items: Your MESSAGE was read"}));
    // Decoded sender, any letter case.
    type(QString::fromUtf8("MÜLLER"));
    EXPECT_EQ(subjects(), QStringList({"Deleted Items: Invoice 42"}));
    // The folder box narrows the search to one folder.
    const int inbox = frame->currentFolderIndex();
    pane->folderBox()->chooseFolder(inbox);
    type("message");
    EXPECT_EQ(subjects().size(), 3);
    // An account searches all its folders, and only those.
    pane->folderBox()->setCurrentIndex(pane->folderBox()->findText("Local", Qt::MatchStartsWith));
    type("message");
    EXPECT_EQ(subjects(), QStringList({"Deleted Items: Your MESSAGE was read"}));
    pane->folderBox()->setCurrentIndex(0);

    // The folder on screen is searched as the window holds it, changes not yet written included.
    frame->session().currentRows[1].subject = "Renamed in memory";
    type("renamed in");
    EXPECT_EQ(subjects(), QStringList({"Inbox: Renamed in memory"}));

    // Sorting by a column keeps the selected result selected.
    type("message"); // "Message 1" was renamed
    ASSERT_EQ(subjects().size(), 3);
    pane->resultList()->selectRow(2);
    ASSERT_EQ(pane->selectedResults().front().subject, "Your MESSAGE was read");
    QHeaderView* header = pane->resultList()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(kResultFolder) + 5, header->height() / 2));
    EXPECT_EQ(subjects().front(), "Deleted Items: Your MESSAGE was read");
    ASSERT_EQ(pane->selectedResults().size(), 1u);
    EXPECT_EQ(pane->selectedResults().front().subject, "Your MESSAGE was read");

    // Deleting the text empties the list.
    QTest::keyClick(pane->searchBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pane->searchBox(), Qt::Key_Backspace);
    EXPECT_TRUE(waitFor([&] { return subjects().isEmpty(); }));
}

TEST_F(SearchPane, ALaterTextReplacesTheSearchUnderWay) {
    const auto frame = open();
    ASSERT_TRUE(frame);
    pane->searchBox()->setText("message");
    pane->runSearch(false);
    pane->searchBox()->setText("invoice");
    pane->runSearch(false);
    waitForSearch();
    // Anything the first search still sent arrives and is dropped.
    EXPECT_TRUE(waitFor([&] { return !pane->searchThreadsRunning(); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(subjects(), QStringList({"Deleted Items: Invoice 42"}));
}

TEST_F(SearchPane, EnterFocusesTheFirstResultAndTheListsCommandsActOnTheResults) {
    const auto frame = open();
    ASSERT_TRUE(frame);
    // The message list's selection is elsewhere: the Inbox's first row.
    frame->messageList()->selectOnly(0);
    pane->searchBox()->setFocus();
    pane->searchBox()->setText(QString::fromUtf8("müller"));
    QTest::keyClick(pane->searchBox(), Qt::Key_Return);
    waitForSearch();
    ASSERT_EQ(subjects().size(), 1);
    EXPECT_TRUE(pane->resultList()->hasFocus());
    EXPECT_EQ(pane->selectedResults().size(), 1u);
    frame->commands().action(kCmdMove); // made with the list's menu
    frame->updateCommandStates();
    EXPECT_TRUE(frame->commands().action(kCmdBlockSender)->isEnabled());
    EXPECT_FALSE(frame->commands().action(kCmdDelete)->isEnabled()); // only for the message list
    EXPECT_FALSE(frame->commands().action(kCmdMove)->isEnabled());

    // Block sender from the result list's menu blocks the result's sender, not the Inbox row's,
    // and moves nothing.
    MessageBoxAnswerer answers;
    bool menuShown = false;
    QTimer::singleShot(50, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) {
                QList<QAction*> actions = menu->actions();
                for (QAction* a : menu->actions())
                    if (a->menu())
                        actions += a->menu()->actions();
                menuShown = actions.contains(frame->commands().action(kCmdBlockSender));
                frame->commands().action(kCmdBlockSender)->trigger();
                menu->close();
            }
    });
    const QRect cell = pane->resultList()->visualRect(pane->results()->index(0, kResultSubject));
    emit pane->resultList()->customContextMenuRequested(cell.center()); // returns when the menu closed
    EXPECT_TRUE(waitFor([&] { return !answers.texts.isEmpty(); }));
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(answers.texts, QStringList{"Sender has been added to the junk mail block list."});
    const std::vector<CONTACT_INFO> contacts = frame->session().contacts.contacts();
    const auto blocked = std::find_if(contacts.begin(), contacts.end(), [](const CONTACT_INFO& c) {
        return c.fields[CONTACT_INFO::EMail] == "juergen@example.de";
    });
    ASSERT_NE(blocked, contacts.end());
    EXPECT_EQ(blocked->status, CONTACT_INFO::Blocked);
    for (const CONTACT_INFO& c : contacts) {
        if (c.fields[CONTACT_INFO::EMail] != "juergen@example.de") {
            EXPECT_NE(c.status, CONTACT_INFO::Blocked);
        }
    }
    EXPECT_EQ(frame->session().currentRows.size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(root + "Local/Deleted Items/d1.eml"));
}
