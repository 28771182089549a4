// The main window as a user meets it every day: selections and the selection mark, the Mark
// column, ticks in the list's menu, the status bar under the mouse, the folder tree at start.
#include "MainFrameFixture.h"
#include "display/ui/CChildView.h"
#include "display/ui/PreviewPane.h"
#include "mainwindow/ui/CMainFrame.h"
#include "mainwindow/ui/KeyStatePanes.h"
#include "mainwindow/ui/MainStatusBar.h"
#include "mainwindow/ui/MessageListView.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/FolderTreeWidget.h"
#include "shell/MessageListRules.h"
#include "store/FolderIndex.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QThread>
#include <memory>

using namespace quill;
using namespace quill::test;

namespace {

// These tests drive a whole CMainFrame over accounts and message files that the base fixture
// writes into a temporary data root. The files are in place before create() runs; then each test
// acts through clicks, commands, events or emitted signals and checks the session's rows, the
// widgets and, in some cases, the folder index on disk. Results that arrive later are awaited with
// waitFor, which keeps the event loop running, while the others are checked straight after the
// call.
class DailyUse : public MainFrameFixture {
protected:
    // The main window on one account whose Inbox holds `messages` messages, shown unless asked not to.
    std::unique_ptr<CMainFrame> openWith(int messages, bool show = true) {
        addAccount();
        addMessages(messages);
        auto frame = std::make_unique<CMainFrame>();
        // A null frame reports the failure to the caller, because gtest's ASSERT macros can't be
        // used in a function that returns a value. Every caller therefore asserts the pointer
        // before using it.
        if (!frame->create(QString()))
            return nullptr;
        if (show)
            frame->show();
        return frame;
    }

    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the list
    // itself. The row has to be laid out and in sight for the centre of its cell to be a point
    // that can be hit.
    void clickRow(MessageListView* list, int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
};

} // namespace

TEST_F(DailyUse, ClickingOneRowOfASelectionReadsAndShowsIt) {
    const auto frame = openWith(3);
    ASSERT_TRUE(frame);
    MessageListView* list = frame->messageList();
    CChildView* view = frame->preview()->view();
    // The start's own selection is previewed first.
    ASSERT_TRUE(waitFor([&] { return view->currentFile() == frame->session().currentRows[0].filePath; }));
    for (int r : {0, 1, 2})
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    frame->runCommand(kCmdReadUnread); // the three become unread
    // Whatever the command left behind, the rows now start as unread, so a 1 found in row 1 below
    // can only come from the click.
    for (MAIL_INFO& row : frame->session().currentRows)
        row.read = 0;
    clickRow(list, 1, kColSubject); // only deselects the others: nothing is newly selected
    EXPECT_TRUE(waitFor([&] { return frame->session().currentRows[1].read == 1; }));
    EXPECT_EQ(frame->session().currentRows[0].read, 0);
    EXPECT_TRUE(waitFor([&] { return view->currentFile() == frame->session().currentRows[1].filePath; }));
}

TEST_F(DailyUse, TheMarkColumnTogglesAndSelectsAndCtrlOrShiftClicksSelectThere) {
    const auto frame = openWith(4);
    ASSERT_TRUE(frame);
    MessageListView* list = frame->messageList();
    clickRow(list, 2, kColMark);
    EXPECT_EQ(frame->session().currentRows[2].flagged, 1);
    EXPECT_EQ(list->selectedRowPositions(), std::vector<int>{2});
    std::vector<MAIL_INFO> onDisk; // the flag is in the folder's index at once
    ASSERT_TRUE(LoadIndex(onDisk, frame->session().currentFolderPath));
    // Rows are matched by file path, so the check doesn't depend on the order in which the index
    // holds them.
    for (const MAIL_INFO& row : onDisk)
        EXPECT_EQ(row.flagged, row.filePath == frame->session().currentRows[2].filePath ? 1 : 0);
    // The Ctrl click adds row 0 to the selected row 2 and becomes the anchor. The Shift click on
    // row 3 then spans 0 to 3, which brings in row 1 although it was never clicked; an anchor left
    // at row 2 would give only 2 and 3.
    clickRow(list, 0, kColMark, Qt::ControlModifier);
    clickRow(list, 3, kColMark, Qt::ShiftModifier);
    EXPECT_EQ(list->selectedRowPositions(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(frame->session().currentRows[0].flagged, 0); // those clicks only selected
    EXPECT_EQ(frame->session().currentRows[3].flagged, 0);
}

TEST_F(DailyUse, TheSelectionMarkStaysWhileRowsAreSelected) {
    const auto frame = openWith(4);
    ASSERT_TRUE(frame);
    MessageListView* list = frame->messageList();
    // The states are recomputed first, as the actions would otherwise still show the previous
    // selection. True means all six commands are enabled; false means only that at least one is
    // not.
    const auto messageCommandsEnabled = [&] {
        frame->updateCommandStates();
        for (int id : {kCmdReply, kCmdDelete, kCmdJunkMail, kCmdPrint, kCmdArchive, kCmdSaveAs})
            if (!frame->commands().action(id)->isEnabled())
                return false;
        return true;
    };
    clickRow(list, 0, kColSubject);
    clickRow(list, 2, kColSubject, Qt::ControlModifier);
    clickRow(list, 2, kColSubject, Qt::ControlModifier); // deselects the focused row
    EXPECT_EQ(list->selectedRowPositions(), std::vector<int>{0});
    // The focus is on row 2, which is no longer selected, yet the mark must still name a row
    // because row 0 is.
    EXPECT_GE(list->selectionMark(), 0);
    EXPECT_TRUE(messageCommandsEnabled());

    clickRow(list, 1, kColSubject, Qt::ControlModifier);
    // Row 3 is the last of the four, so a point 20 pixels under its bottom edge hits no row.
    const QPoint below(5, list->visualRect(list->model()->index(3, 0)).bottom() + 20);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, below); // empty space
    EXPECT_EQ(list->selectedRowPositions(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(messageCommandsEnabled());

    list->clearSelection();
    EXPECT_EQ(list->selectionMark(), -1);
    EXPECT_FALSE(messageCommandsEnabled());
}

TEST_F(DailyUse, TheListMenuTicksFlagAndReadLikeTheRibbon) {
    const auto frame = openWith(2, false);
    ASSERT_TRUE(frame);
    frame->messageList()->selectOnly(0);
    frame->session().currentRows[0].flagged = 1;
    frame->session().currentRows[0].read = 0;
    QMenu menu;
    frame->commands().fillMenu(&menu, MessageListMenu());
    frame->updateCommandStates();
    QAction* flag = nullptr;
    QAction* read = nullptr;
    // The entries are found by their English text. If one is missing its pointer stays null and
    // the assertion after the loop ends the test.
    for (QAction* a : menu.actions()) {
        if (a->text() == "Flag selected items")
            flag = a;
        if (a->text() == "Mark selected mails as read/unread")
            read = a;
    }
    ASSERT_TRUE(flag && read);
    EXPECT_TRUE(flag->isCheckable() && flag->isChecked());
    // This tick stands for unread: read = 0 sets it and read = 1 clears it.
    EXPECT_TRUE(read->isCheckable() && read->isChecked());
    frame->session().currentRows[0].flagged = 0;
    frame->session().currentRows[0].read = 1;
    frame->updateCommandStates();
    EXPECT_FALSE(flag->isChecked());
    EXPECT_FALSE(read->isChecked());
}

TEST_F(DailyUse, TipsShowInTheMessagePaneAndNeverHideTheCounts) {
    const auto frame = openWith(3);
    ASSERT_TRUE(frame);
    MainStatusBar* status = frame->status();
    EXPECT_TRUE(waitFor([&] { return status->messagePane()->text() == LoadText(57345); }))
        << status->messagePane()->text().toStdString();
    QStatusTipEvent hover(LoadText(kCmdReply));
    QApplication::sendEvent(frame.get(), &hover);
    EXPECT_EQ(status->messagePane()->text(), LoadText(kCmdReply));
    EXPECT_TRUE(status->counts()->isVisible());
    EXPECT_TRUE(status->counts()->text().startsWith("3 "));
    EXPECT_TRUE(status->progress()->isVisible());
    // QStatusBar hides its ordinary widgets while a temporary message shows, so the counts must
    // stay visible in spite of that.
    frame->statusBar()->showMessage("a temporary message"); // whoever shows one
    EXPECT_TRUE(status->counts()->isVisible());
    EXPECT_EQ(status->messagePane()->text(), "a temporary message");
    // An empty tip is what Qt sends when the mouse leaves an item; the pane then goes back to its
    // idle text.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(frame.get(), &leave);
    EXPECT_EQ(status->messagePane()->text(), LoadText(57345));
    // Offscreen there are no key states to show, and so no panes for them.
    EXPECT_FALSE(status->keyStates()->shown());
    EXPECT_EQ(frame->statusBar()->findChild<QLabel*>("KeyState59137"), nullptr);
}

TEST_F(DailyUse, TheFolderTreeStartsAtItsTopWithTheInboxInSight) {
    addAccount("Work");
    addAccount("Private");
    for (const char* folder : {"Work/Projects", "Work/Receipts", "Work/Travel", "Work/Zoo"})
        QDir().mkpath(root + folder);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.resize(900, 600); // a tree too short for every folder
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWaitMs));
    FolderTreeWidget* tree = frame.folderTree();
    // Without an overflowing tree, the scroll position would be 0 whatever the start did, and the
    // next check would prove nothing.
    ASSERT_TRUE(waitFor([&] { return tree->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(tree->verticalScrollBar()->value(), 0);
    EXPECT_EQ(tree->itemAt(QPoint(5, 5)), tree->topLevelItem(0));
    const QRect inbox = tree->visualItemRect(tree->currentItem());
    EXPECT_TRUE(tree->viewport()->rect().contains(inbox)) << inbox.y();
}

TEST_F(DailyUse, AWorkersNewRowShowsOnlyInTheListOfItsOwnFolder) {
    const auto frame = openWith(2, false);
    ASSERT_TRUE(frame);
    const QString inbox = frame->session().currentFolderPath;
    MAIL_INFO row;
    row.filePath = root + "Work/Drafts/d.eml";
    row.subject = "a draft";
    // The lambda shares `row` by reference and changes it between emits, so the test must not
    // touch it until the thread has finished.
    QThread* worker = QThread::create([&] {
        emit frame->workerMessages().appendMail(root + "Work/Drafts", row); // not on screen
        row.filePath = inbox + "/new.eml";
        row.subject = "arrived";
        // Upper case and a trailing slash must still be recognised as the shown folder.
        emit frame->workerMessages().appendMail(inbox.toUpper() + "/", row); // on screen, however written
        emit frame->workerMessages().appendMail(inbox, row); // already shown (read with the index meanwhile)
    });
    worker->start();
    // Each emit waits until the GUI thread has taken its row.
    ASSERT_TRUE(waitFor([&] { return worker->isFinished(); }));
    delete worker;
    // Two rows from the start plus one: the draft belongs elsewhere and the repeated row is not
    // added again.
    ASSERT_EQ(frame->session().currentRows.size(), 3u);
    EXPECT_EQ(frame->session().currentRows.back().subject, "arrived");
    EXPECT_EQ(frame->messageList()->model()->rowCount(), 3);
}

TEST_F(DailyUse, RowsStoredWhileAFolderIsShownSurviveMarkingAndLeavingIt) {
    const auto frame = openWith(2, false);
    ASSERT_TRUE(frame);
    const QString inbox = frame->session().currentFolderPath;
    const int inboxIndex = frame->currentFolderIndex();
    // A message stored and indexed whose row has not reached the list yet.
    MAIL_INFO arrived;
    arrived.filePath = writeMessage(inbox, "arrived.eml", "a@example.com", "me@example.com", "Arrived");
    ASSERT_TRUE(AppendRows({arrived}, inbox));

    // The session still holds two rows while the index holds three. If marking or leaving the
    // folder wrote the session's rows over the index, the arrived one would be lost.
    frame->messageList()->selectOnly(0);
    frame->runCommand(kCmdReadUnread);
    frame->runCommand(kCmdMark);
    // Any other folder will do: index 1 when the inbox is at 0, otherwise index 0.
    frame->openFolder(inboxIndex == 0 ? 1 : 0);
    frame->openFolder(inboxIndex);
    ASSERT_EQ(frame->session().currentRows.size(), 3u);
    std::vector<MAIL_INFO> onDisk;
    ASSERT_TRUE(LoadIndex(onDisk, inbox));
    EXPECT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(std::count_if(onDisk.begin(), onDisk.end(), [](const MAIL_INFO& r) { return r.flagged; }), 1);
}
