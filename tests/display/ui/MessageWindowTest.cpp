// The message window as a user works with it: opened from the message list or the search results,
// stepping through its sequence, read after two seconds, and filing its message where the message
// lies, which the main window's list and folder tree then show.
#include "MainFrameFixture.h"
#include "contacts/ContactsFile.h"
#include "display/ui/CAttachmentExtListCtrl.h"
#include "display/ui/CChildView.h"
#include "display/ui/CShowMailDlg.h"
#include "display/ui/MessageWindows.h"
#include "mainwindow/ui/CMainFrame.h"
#include "mainwindow/ui/MessageListView.h"
#include "search/ui/CSearchDlg.h"
#include "shell/Commands.h"
#include "store/FolderIndex.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

using namespace quill;
using namespace quill::test;

namespace {

const MAIL_INFO* indexRow(const QString& folder, const QString& fileName) {
    static std::vector<MAIL_INFO> rows;
    rows.clear();
    LoadIndex(rows, folder);
    for (const MAIL_INFO& row : rows)
        if (row.filePath.endsWith("/" + fileName))
            return &row;
    return nullptr;
}

// Indexes the folder's messages, all unread.
void indexUnread(const QString& folder) {
    std::vector<RowState> unread;
    for (const MAIL_INFO& row : RebuildIndex(folder))
        unread.push_back({row.filePath, 0, {}, {}});
    ASSERT_TRUE(SetRowStates(unread, folder));
}

QString shownFile(const CShowMailDlg* window) {
    return QFileInfo(window->view()->currentFile()).fileName();
}

class MessageWindow : public MainFrameFixture {
protected:
    std::unique_ptr<CMainFrame> open() {
        auto frame = std::make_unique<CMainFrame>();
        if (!frame->create(QString()))
            return nullptr;
        frame->show();
        frame->activateWindow();
        return frame;
    }
    // Double-clicks a row of the message list, as the user opens a message.
    CShowMailDlg* doubleClick(CMainFrame& frame, int row) {
        MessageListView* list = frame.messageList();
        const QRect cell = list->visualRect(list->model()->index(row, 4));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        const QList<CShowMailDlg*> windows = frame.messageWindows().openWindows();
        return windows.isEmpty() ? nullptr : windows.back();
    }
    int rowOfFile(CMainFrame& frame, const QString& fileName) {
        const auto& rows = frame.session().currentRows;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].filePath.endsWith("/" + fileName))
                return int(i);
        return -1;
    }
    int folderIndex(CMainFrame& frame, const QString& account, const QString& dirName) {
        const auto& folders = frame.session().folders;
        for (size_t i = 0; i < folders.size(); ++i)
            if (folders[i].account == account &&
                folders[i].dirName.compare(dirName, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

} // namespace

TEST_F(MessageWindow, OpensFromTheListStepsRoundAndIsReadAfterTwoSeconds) {
    addAccount();
    addMessages(4);
    indexUnread(root + "Work/Inbox");
    const auto frame = open();
    ASSERT_TRUE(frame);
    // The list shows the newest first: m3, m2, m1, m0. The main window itself reads the row its
    // selection rests on (m3 at the start, then m0, double-clicked).
    ASSERT_EQ(rowOfFile(*frame, "m0.eml"), 3);

    CShowMailDlg* window = doubleClick(*frame, 3);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Show mail");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownFile(window), "m0.eml");
    EXPECT_EQ(window->view()->currentMessage().subject, "Message 0");
    EXPECT_FALSE(window->attachmentList()->isEnabled()); // no attachment
    for (const char* caption :
         {"Reply", "Reply\nto all", "Forward", "Junk-Mail", "Delete", "Print", "Print preview", "Security",
          "Mark", "Read/Unread", "Archive", "Up", "Down"}) {
        bool found = false;
        for (const QToolButton* button : window->findChildren<QToolButton*>())
            found |= button->text() == caption && button->isEnabled();
        EXPECT_TRUE(found) << caption;
    }
    EXPECT_TRUE(window->action(kCmdDelete)->toolTip().endsWith("Press F1 for more help."));

    // Down from the last row goes round to the first; Up goes back, and on to m1.
    window->runCommand(kCmdDown);
    EXPECT_EQ(shownFile(window), "m3.eml");
    window->runCommand(kCmdUp);
    EXPECT_EQ(shownFile(window), "m0.eml");
    window->runCommand(kCmdUp);
    EXPECT_EQ(shownFile(window), "m1.eml");

    // The main list is sorted anew meanwhile: positions change, the file names do not.
    frame->messageList()->horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);
    frame->fillList(0);
    ASSERT_EQ(rowOfFile(*frame, "m1.eml"), 1);

    // Two seconds on a message make it read, in the window, its index and the main list.
    ASSERT_TRUE(waitFor([&] { return window->sequence().currentRow()->read == 1; }));
    EXPECT_EQ(indexRow(root + "Work/Inbox", "m1.eml")->read, 1);
    EXPECT_EQ(frame->session().currentRows[1].read, 1);
    EXPECT_EQ(frame->session().currentRows[2].read, 0); // m2, never shown long enough

    // Mark and Read/Unread toggle the message shown, wherever the main list now has it.
    window->runCommand(kCmdMark);
    window->runCommand(kCmdReadUnread);
    EXPECT_TRUE(window->action(kCmdMark)->isChecked());
    EXPECT_TRUE(window->action(kCmdReadUnread)->isChecked());
    EXPECT_EQ(indexRow(root + "Work/Inbox", "m1.eml")->flagged, 1);
    EXPECT_EQ(indexRow(root + "Work/Inbox", "m1.eml")->read, 0);
    EXPECT_EQ(frame->session().currentRows[1].flagged, 1);
    EXPECT_EQ(frame->session().currentRows[1].read, 0);
    EXPECT_EQ(frame->session().currentRows[0].flagged, 0);

    // A window closed before two seconds leaves its message unread.
    CShowMailDlg* second = doubleClick(*frame, rowOfFile(*frame, "m3.eml"));
    ASSERT_TRUE(second);
    ASSERT_NE(second, window);
    second->runCommand(kCmdUp); // m2, which the main window's selection does not rest on
    ASSERT_EQ(shownFile(second), "m2.eml");
    EXPECT_TRUE(second->readTimer().isActive());
    const QPointer<CShowMailDlg> closing(second);
    second->close();
    ASSERT_TRUE(waitFor([&] { return closing.isNull(); })); // and its timer with it
    EXPECT_EQ(indexRow(root + "Work/Inbox", "m2.eml")->read, 0);
    EXPECT_EQ(frame->messageWindows().openWindows().size(), 1);

    // Escape typed in the page closes the window.
    QTest::keyClick(window->view()->browser()->focusProxy() ? window->view()->browser()->focusProxy()
                                                            : window->view()->browser(),
                    Qt::Key_Escape);
    EXPECT_TRUE(waitFor([&] { return frame->messageWindows().openWindows().isEmpty(); }));
}

TEST_F(MessageWindow, FromTheSearchResultsDeleteIsOffAndABlockedSenderIsFiledInItsOwnAccount) {
    addAccount("Work");
    addAccount("Home");
    addMessages(2);
    writeMessage(root + "Home/Inbox", "h0.eml", "Spammer <spam@example.net>", "home@example.com",
                 "Cheap offer");
    writeMessage(root + "Home/Inbox", "h1.eml", "Friend <friend@example.org>", "home@example.com",
                 "Offer of help");
    indexUnread(root + "Home/Inbox");
    const auto frame = open();
    ASSERT_TRUE(frame);
    frame->openFolder(folderIndex(*frame, "Work", "Inbox"));
    const int homeInbox = folderIndex(*frame, "Home", "Inbox");
    ASSERT_GE(homeInbox, 0);

    // Search for "offer" and double-click the first result.
    frame->pane(kCmdSearchPane)->show();
    frame->pane(kCmdSearchPane)->raise();
    auto* search = frame->findChild<CSearchDlg*>();
    QSignalSpy finished(search, &CSearchDlg::searchFinished);
    QTest::keyClicks(search->searchBox(), "offer");
    ASSERT_TRUE(waitFor([&] { return !finished.isEmpty() && search->resultCount() == 2; }));
    ASSERT_TRUE(waitFor([&] {
        return search->resultList()->isVisible() &&
               search->resultList()->viewport()->rect().contains(
                   search->resultList()->visualRect(search->results()->index(0, 0)).center());
    }));
    const QRect cell = search->resultList()->visualRect(search->results()->index(0, 0));
    QTest::mouseClick(search->resultList()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(search->resultList()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(frame->messageWindows().openWindows().size(), 1);
    CShowMailDlg* window = frame->messageWindows().openWindows().front();
    EXPECT_EQ(window->sequence().size(), 2);
    EXPECT_EQ(shownFile(window), "h0.eml");

    // What the search window may not do stays off: its folder record is the main window's folder.
    for (int id : {kCmdDelete, kCmdJunkMail, kCmdMark, kCmdReadUnread, kCmdArchive})
        EXPECT_FALSE(window->action(id)->isEnabled()) << id;
    for (int id : {kCmdReply, kCmdUp, kCmdDown})
        EXPECT_TRUE(window->action(id)->isEnabled()) << id;

    // Read after two seconds, in its own folder's index and in the tree, though Work is on screen.
    ASSERT_TRUE(waitFor([&] { return frame->session().folders[size_t(homeInbox)].unreadCount == 1; }));
    EXPECT_EQ(indexRow(root + "Home/Inbox", "h0.eml")->read, 1);

    // Block sender (the message's own menu) files the message in Home's junk folder, not Work's.
    MessageBoxAnswerer answers;
    window->runCommand(kCmdBlockSender);
    EXPECT_EQ(answers.texts, QStringList{"Sender has been added to the junk mail block list."});
    EXPECT_TRUE(QFileInfo::exists(root + "Home/Junk E-mail/h0.eml"));
    EXPECT_TRUE(indexRow(root + "Home/Junk E-mail", "h0.eml"));
    EXPECT_FALSE(indexRow(root + "Home/Inbox", "h0.eml"));
    EXPECT_FALSE(QDir(root + "Work/Junk E-mail").exists("h0.eml"));
    std::vector<CONTACT_INFO> contacts;
    ASSERT_TRUE(loadContacts(root + "contacts.dat", contacts).loaded());
    const auto spammer = std::find_if(contacts.begin(), contacts.end(), [](const CONTACT_INFO& c) {
        return c.fields[CONTACT_INFO::EMail] == "spam@example.net";
    });
    ASSERT_NE(spammer, contacts.end());
    EXPECT_EQ(spammer->status, CONTACT_INFO::Blocked);
    EXPECT_EQ(frame->session().currentRows.size(), 2u); // Work's Inbox, untouched

    // The next result took its place, still with nothing to delete it with.
    EXPECT_EQ(shownFile(window), "h1.eml");
    EXPECT_FALSE(window->action(kCmdDelete)->isEnabled());
}

TEST_F(MessageWindow, MovesKeepAValidPositionAndNeverOverwriteAFile) {
    addAccount();
    addMessages(2);
    QDir().mkpath(root + "Work/Deleted Items");
    writeBytes(root + "Work/Deleted Items/m0.eml", "already here");
    const auto frame = open();
    ASSERT_TRUE(frame);
    CShowMailDlg* window = doubleClick(*frame, rowOfFile(*frame, "m0.eml"));
    ASSERT_TRUE(window);

    // A file of that name in Deleted Items: the move is refused and nothing changes.
    MessageBoxAnswerer answers;
    window->runCommand(kCmdDelete);
    EXPECT_EQ(answers.texts, QStringList{"Error: Could not move the selected email-file 'm0.eml'."});
    EXPECT_EQ(readBytes(root + "Work/Deleted Items/m0.eml"), "already here");
    EXPECT_TRUE(QFileInfo::exists(root + "Work/Inbox/m0.eml"));
    EXPECT_EQ(window->sequence().size(), 2);
    EXPECT_EQ(frame->session().currentRows.size(), 2u);

    // Archive takes the last message of the list: the one before it is shown, and the main list
    // and tree follow (the year's archive folder appears).
    ASSERT_EQ(window->sequence().current(), 1);
    window->runCommand(kCmdArchive);
    const QString archive = root + "Local/Archive " + QString::number(QDate::currentDate().year());
    EXPECT_TRUE(QFileInfo::exists(archive + "/m0.eml"));
    EXPECT_EQ(window->sequence().size(), 1);
    EXPECT_EQ(window->sequence().current(), 0);
    EXPECT_EQ(shownFile(window), "m1.eml");
    ASSERT_EQ(frame->session().currentRows.size(), 1u);
    EXPECT_TRUE(frame->session().currentRows[0].filePath.endsWith("/m1.eml"));
    EXPECT_GE(folderIndex(*frame, "Local", "Archive " + QString::number(QDate::currentDate().year())), 0);

    // The only message left goes to Deleted Items: the window keeps showing it, with nothing to act on.
    window->runCommand(kCmdDelete);
    EXPECT_TRUE(QFileInfo::exists(root + "Work/Deleted Items/m1.eml"));
    EXPECT_TRUE(window->sequence().empty());
    EXPECT_EQ(shownFile(window), "m1.eml");
    for (int id : {kCmdDelete, kCmdReply, kCmdDown, kCmdMark})
        EXPECT_FALSE(window->action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame->session().currentRows.empty());
    EXPECT_FALSE(window->readTimer().isActive());
}

TEST_F(MessageWindow, ListsAttachmentsBlanksAnUnreadableFileAndConfirmsTrust) {
    addAccount();
    QDir().mkpath(root + "Work/Inbox");
    writeBytes(root + "Work/Inbox/with-file.eml",
               "From: Lena <lena@example.com>\r\nTo: work@example.com\r\nSubject: Photos\r\n"
               "Date: Thu, 05 Mar 2026 14:30:02 +0100\r\nMIME-Version: 1.0\r\n"
               "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\n"
               "Content-Type: text/plain; charset=utf-8\r\n\r\nHere they are.\r\n--b\r\n"
               "Content-Type: application/pdf; name=plan.pdf\r\nContent-Disposition: attachment; "
               "filename=plan.pdf\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQK\r\n--b--\r\n");
    indexUnread(root + "Work/Inbox");
    const auto frame = open();
    ASSERT_TRUE(frame);
    std::vector<MAIL_INFO> sequence = frame->session().currentRows;
    ASSERT_EQ(sequence.size(), 1u);
    MAIL_INFO gone = sequence.front();
    gone.filePath = root + "Work/Inbox/gone.eml";
    sequence.push_back(gone);
    CShowMailDlg* window = frame->messageWindows().open(
        sequence, 0, &frame->session().folders[size_t(frame->currentFolderIndex())], false);

    EXPECT_TRUE(window->attachmentList()->isEnabled());
    ASSERT_EQ(window->attachmentList()->count(), 1);
    EXPECT_EQ(window->attachmentList()->item(0)->text(), "plan.pdf");
    EXPECT_TRUE(QFileInfo::exists(CAttachmentExtListCtrl::pathOf(window->attachmentList()->item(0))));

    // A file that cannot be read: a blank view and an empty, disabled list.
    window->runCommand(kCmdDown);
    EXPECT_TRUE(window->view()->currentFile().isEmpty());
    EXPECT_TRUE(window->view()->shownPage().isEmpty());
    EXPECT_EQ(window->attachmentList()->count(), 0);
    EXPECT_FALSE(window->attachmentList()->isEnabled());

    // Back on the message, marked read and unread again by hand before two seconds: the timer no
    // longer marks it, not even while the confirmations below run.
    window->runCommand(kCmdUp);
    ASSERT_TRUE(window->readTimer().isActive());
    ASSERT_EQ(window->sequence().currentRow()->read, 0);
    window->runCommand(kCmdReadUnread);
    window->runCommand(kCmdReadUnread);
    EXPECT_FALSE(window->readTimer().isActive());
    EXPECT_EQ(window->sequence().currentRow()->read, 0);

    // Trust and Neutral confirm once each; the sender is trusted, then neutral.
    MessageBoxAnswerer answers;
    window->runCommand(kCmdTrustSender);
    window->runCommand(kCmdNeutralSender);
    EXPECT_EQ(answers.texts,
              (QStringList{"Sender has been set as trusted.", "Sender has been set as neutral."}));
    std::vector<CONTACT_INFO> contacts;
    ASSERT_TRUE(loadContacts(root + "contacts.dat", contacts).loaded());
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].fields[CONTACT_INFO::EMail], "lena@example.com");
    EXPECT_EQ(contacts[0].status, CONTACT_INFO::Neutral);
    EXPECT_EQ(window->sequence().currentRow()->read, 0);

    // The address book cannot be written (a folder stands where it goes): the user is told, and
    // the sender stays as it was.
    ASSERT_TRUE(QFile::remove(root + "contacts.dat"));
    ASSERT_TRUE(QDir().mkpath(root + "contacts.dat"));
    answers.texts.clear();
    window->runCommand(kCmdTrustSender);
    EXPECT_EQ(answers.texts,
              QStringList{"The address book could not be saved, so the sender was not trusted."});
    EXPECT_FALSE(frame->session().contacts.IsTrustedSender("lena@example.com"));
}
