/*
 * Drives the whole main window through commands, selections and dialogs, and checks the session,
 * the widgets and the files under the data root. Apart from the two tests that start on an empty
 * root, a test first adds an account; it then builds a CMainFrame and calls create() before using
 * it. A modal dialog blocks whoever opens it, so its answer is queued with onNextModal before the
 * command runs. Work that timers do is awaited with waitFor, while a check made without waiting
 * relies on no event having run. What outlasts a window is tested by closing one frame and
 * creating another on the same root.
 */
#include "mainwindow/ui/CMainFrame.h"
#include "MainFrameFixture.h"
#include "app/DateFormat.h"
#include "app/Settings.h"
#include "compose/ui/CSendMailDlg.h"
#include "display/ui/CChildView.h"
#include "display/ui/PreviewPane.h"
#include "mainwindow/ui/MessageListView.h"
#include "retrieval/ui/SendReceiveCommands.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "shell/FolderTreeWidget.h"
#include "shell/MessageListRules.h"
#include "shell/Ribbon.h"
#include "store/FolderIndex.h"
#include "store/FolderView.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

using namespace quill;
using namespace quill::test;

namespace {

// The titles keep the & of their mnemonics, as the expected lists spell them.
QStringList menuTitles(const QMainWindow& window) {
    QStringList titles;
    for (QAction* a : window.menuBar()->actions())
        titles << a->text();
    return titles;
}

// Two accounts can have a folder of the same directory name, such as "Deleted Items" in Local and
// in Work, so the account is part of the key. The const_cast lets a const frame reach session();
// nothing is changed through it. The result is -1 if no folder matches.
int folderIndex(const CMainFrame& frame, const QString& account, const QString& dirName) {
    const auto& folders = const_cast<CMainFrame&>(frame).session().folders;
    for (size_t i = 0; i < folders.size(); ++i)
        if (folders[i].account == account && folders[i].dirName == dirName)
            return static_cast<int>(i);
    return -1;
}

// Sorting reorders currentRows itself, so the order of this vector is the order of the list.
QStringList subjectsInListOrder(CMainFrame& frame) {
    QStringList subjects;
    for (const MAIL_INFO& row : frame.session().currentRows)
        subjects << row.subject;
    return subjects;
}

} // namespace

using MainFrameTest = MainFrameFixture;

TEST_F(MainFrameTest, ANewDataRootAsksForAnAccountAndEndsWithoutOne) {
    QStringList seen;
    // Held in a std::function so that the lambda can name itself: it rejects a dialog and queues
    // itself for the next. A message box is accepted and queues nothing. It is captured by
    // reference, so it has to outlive the create() call below.
    std::function<void(QWidget*)> cancelAll = [&](QWidget* modal) {
        seen << modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->text();
            box->accept();
            return;
        }
        static_cast<QDialog*>(modal)->reject();
        onNextModal(cancelAll);
    };
    onNextModal(cancelAll);
    CMainFrame frame;
    // Without an account create() reports failure, and the frame is not used any further. The text
    // looked for may be a window title or the text of a box, as seen collects both.
    EXPECT_FALSE(frame.create(QString()));
    EXPECT_TRUE(seen.contains(LoadText(121))) << seen.join(" | ").toStdString();
}

TEST_F(MainFrameTest, OpensOnTheFirstInboxAndKeepsTheLayout) {
    addAccount();
    addMessages(3);
    {
        // This frame is closed and destroyed before the second one is created, so the second can
        // learn of the hidden calendar only from what was stored.
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        EXPECT_EQ(frame.windowTitle(), "Quillmere V1.03");
        ASSERT_GE(frame.currentFolderIndex(), 0);
        EXPECT_EQ(frame.session().folders[frame.currentFolderIndex()].dirName, "Inbox");
        EXPECT_EQ(frame.session().currentRows.size(), 3u);
        EXPECT_TRUE(QFileInfo::exists(root + "Work/Inbox/maildb.dat"));
        frame.show();
        frame.runCommand(kCmdCalendarPane); // hide the calendar
        EXPECT_TRUE(waitFor([&] { return !frame.pane(kCmdCalendarPane)->isVisible(); }));
        frame.close();
    }
    CMainFrame again;
    ASSERT_TRUE(again.create(QString()));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again, kWaitMs));
    // The wait for the folders pane comes first: as long as no pane is up, a calendar that is
    // about to appear would also count as not visible.
    EXPECT_TRUE(waitFor([&] { return again.pane(kCmdFoldersPane)->isVisible(); }));
    EXPECT_FALSE(again.pane(kCmdCalendarPane)->isVisible());
}

TEST_F(MainFrameTest, EveryDateShowsWholeInBoldEvenAfterANarrowLayout) {
    addAccount();
    addMessages(3); // unread, so bold
    // Both rounds use the same data root. The first starts without a stored width for the column;
    // the second starts from the 40 pixels that the first left when it closed.
    for (const bool narrowed : {false, true}) {
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWaitMs));
        // The cast is needed to call sizeHintForColumn, which is public in QAbstractItemView but
        // protected in QTableView.
        auto* list = static_cast<QAbstractItemView*>(frame.messageList());
        // The column has to be wide enough for its widest date and, by the next check, for its
        // heading as well.
        EXPECT_GE(frame.messageList()->columnWidth(kColDate), list->sizeHintForColumn(kColDate)) << narrowed;
        EXPECT_GE(frame.messageList()->columnWidth(kColDate),
                  frame.messageList()->horizontalHeader()->sectionSizeHint(kColDate));
        frame.messageList()->setColumnWidth(kColDate, 40); // kept at close, restored at the next start
        frame.close();
    }
}

TEST_F(MainFrameTest, TheMailListKeepsAUsableShareAndTheRibbonFitsTheFirstWindow) {
    addAccount();
    addMessages(2);
    // The list's share, in percent, of the height it divides with the central widget. The division
    // drops the fraction: 200 and 800 pixels give 20, while 199 and 801 give 19 and miss the limit
    // of 20 used below.
    const auto listShare = [](const CMainFrame& frame) {
        const QDockWidget* mails = frame.pane(kCmdMailsPane);
        return 100 * mails->height() / (mails->height() + frame.centralWidget()->height());
    };
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        frame.resize(820, 640); // the first window on a screen of 1366 x 768
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWaitMs));
        // Every ribbon page shows all its buttons: groups that do not fit show icons alone.
        QTabWidget* pages = frame.ribbon()->pages();
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            auto* scroller = qobject_cast<QScrollArea*>(pages->currentWidget());
            ASSERT_TRUE(scroller);
            // The buttons all show when the page's content asks for no more width than its scroll
            // area has. Fitting may take a few events after the page change, hence the wait.
            EXPECT_TRUE(waitFor([&] { return scroller->widget()->sizeHint().width() <= scroller->width(); }))
                << page << ": " << scroller->widget()->sizeHint().width() << " > " << scroller->width();
        }
        // Shrunk and enlarged again: the list gets its room back.
        frame.resize(820, 300);
        frame.resize(820, 900);
        EXPECT_TRUE(waitFor([&] { return listShare(frame) >= 20; })) << listShare(frame);
        frame.resize(1900, 900);
        // At 1900 pixels there is room for full groups again, so a page that was collapsed at 820
        // has to open all of them.
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page); // a page is fitted when it is shown
            EXPECT_TRUE(waitFor([&] { return frame.ribbon()->collapsedGroups(page) == 0; })) << page;
        }
        // A list left a sliver when the window closes is not restored so.
        frame.resizeDocks({frame.pane(kCmdMailsPane)}, {40}, Qt::Vertical);
        // Checked before closing, because a list that was not really squeezed would make the
        // result of the second window meaningless.
        ASSERT_TRUE(waitFor([&] { return listShare(frame) < 20; }));
        frame.close();
    }
    CMainFrame again;
    ASSERT_TRUE(again.create(QString()));
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again, kWaitMs));
    // The sliver was below 20 percent when the first window closed, so reaching 20 here shows that
    // the new window did not simply take over the stored height.
    EXPECT_TRUE(waitFor([&] { return listShare(again) >= 20; })) << listShare(again);
}

TEST_F(MainFrameTest, LanguageChosenAtStartShowsInMenusDialogsAndDates) {
    addAccount();
    struct Case {
        Language language;
        QStringList menus;
        QString optionsTitle;
        QString cancel;
        QString march;
        QString inbox;
    };
    // The menu titles, the dialog title, the Cancel button, the month name and the folder title
    // are compared one by one, so a text left untranslated in one of these places shows up.
    const Case cases[] = {
        {Language::English, {"&Mail", "&View", "E&xtras", "&Help"}, "Options", "Cancel", "March", "Inbox"},
        {Language::German,
         {"&E-Mail", "&Ansicht", "E&xtras", "&Hilfe"},
         "Optionen",
         "Abbrechen",
         QString::fromUtf8("März"),
         "Posteingang"},
    };
    for (const Case& c : cases) {
        // Both calls come before the frame is built, so that everything create() makes can take
        // the new language.
        setInterfaceLanguage(c.language);
        installTranslations(*qApp, c.language);
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        EXPECT_EQ(menuTitles(frame), c.menus);
        EXPECT_EQ(FormatLocalTime("%B", LocalTimeToSeconds(2026, 3, 15, 12, 0, 0)), c.march);
        // This is the title shown to the user, which is translated; the directory name is a
        // separate field of the folder.
        EXPECT_EQ(frame.session().folders[frame.currentFolderIndex()].title, c.inbox);

        QString title, cancelText;
        // The dialog runs inside runCommand, so both strings are filled by the time that call
        // returns.
        onNextModal([&](QWidget* modal) {
            title = modal->windowTitle();
            cancelText = modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
            static_cast<QDialog*>(modal)->reject();
        });
        frame.runCommand(kCmdOptions);
        EXPECT_EQ(title, c.optionsTitle);
        EXPECT_EQ(cancelText, c.cancel);
    }
}

TEST_F(MainFrameTest, OptionsDialogRestartsTheReceiveTimer) {
    addAccount();
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    EXPECT_TRUE(frame.sendReceive().timer().isActive());
    // The setting counts minutes and the timer milliseconds: 5 minutes are 300000.
    EXPECT_EQ(frame.sendReceive().timer().interval(), 5 * 60000);

    // The dialog's fields are found by their object names, so renaming one there breaks the lookup
    // here.
    onNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("intervalMinutes")->setText("2");
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(kCmdOptions);
    EXPECT_EQ(frame.session().settings.inboxUpdatesInterval, 2);
    EXPECT_EQ(frame.sendReceive().timer().interval(), 2 * 60000);

    // Below one minute is one minute, never a poll without pause.
    onNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("intervalMinutes")->setText("0");
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(kCmdOptions);
    // The raised value is stored as well, so the setting and the running timer agree on one
    // minute.
    EXPECT_EQ(frame.session().settings.inboxUpdatesInterval, 1);
    EXPECT_EQ(frame.sendReceive().timer().interval(), 60000);

    // Not a whole number: the dialog says so and stays open; unchecking then stops the timer.
    bool warned = false;
    onNextModal([&](QWidget* modal) {
        modal->findChild<QLineEdit*>("intervalMinutes")->setText("soon");
        // The answer to the warning is queued before accept() is called on the dialog, because
        // that call opens the box and does not return until the box is closed.
        onNextModal([&, modal](QWidget* box) {
            warned = qobject_cast<QMessageBox*>(box) != nullptr;
            static_cast<QDialog*>(box)->accept();
            // The correction waits 50 ms so that the box is closed and the first accept() has
            // returned. Made right here, the second accept() would run inside the first.
            QTimer::singleShot(50, [modal] {
                modal->findChild<QLineEdit*>("intervalMinutes")->setText("3");
                modal->findChild<QCheckBox*>("checkForInboxUpdates")->setChecked(false);
                static_cast<QDialog*>(modal)->accept();
            });
        });
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(kCmdOptions);
    EXPECT_TRUE(warned);
    EXPECT_FALSE(frame.session().settings.checkForInboxUpdates);
    // The new interval is kept although the check is switched off, so switching it on again would
    // start from 3 minutes.
    EXPECT_EQ(frame.session().settings.inboxUpdatesInterval, 3);
    EXPECT_FALSE(frame.sendReceive().timer().isActive());
}

TEST_F(MainFrameTest, LanguageCommandTakesEffectAtTheNextStart) {
    addAccount();
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    QString message;
    onNextModal([&](QWidget* modal) {
        message = static_cast<QMessageBox*>(modal)->text();
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(kCmdLanguageGerman);
    // The notice is already in the chosen language, while the menus and interfaceLanguage() stay
    // English until the next start. The command changes nothing but the stored id.
    EXPECT_EQ(message, "Bitte starten Sie das Programm neu um die Sprache zu wechseln.");
    EXPECT_EQ(readLanguageId(), 1031);
    EXPECT_EQ(interfaceLanguage(), Language::English);
    EXPECT_EQ(menuTitles(frame).first(), "&Mail");

    onNextModal([&](QWidget* modal) {
        message = static_cast<QMessageBox*>(modal)->text();
        static_cast<QDialog*>(modal)->accept();
    });
    // Choosing the language that is still running also stores its id; otherwise the German id from
    // above would win at the next start.
    frame.runCommand(kCmdLanguageEnglish);
    EXPECT_EQ(message, "Please restart the software to change the language.");
    EXPECT_EQ(readLanguageId(), 1033);
}

TEST_F(MainFrameTest, ASelectedMessageIsMarkedReadAfterOneSecond) {
    addAccount();
    addMessages(3);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    // All three rows start unread, in the list and in the index file, so the marks counted at the
    // end can only come from the timer.
    ASSERT_TRUE(SetShownRowStates(frame.session().currentRows, frame.session().currentFolderPath, {0, 1, 2},
                                  0, std::nullopt));
    EXPECT_EQ(frame.readMarkTimer().interval(), 1000);
    // Filling the list selects row 0, and that starts the timer just as a user's selection does.
    frame.fillList(0);
    // The fill's own selection marks the first row once its second is over.
    EXPECT_TRUE(frame.readMarkTimer().isActive());
    ASSERT_TRUE(waitFor([&] { return frame.session().currentRows[0].read == 1; }));
    frame.messageList()->selectOnly(1);
    EXPECT_TRUE(frame.readMarkTimer().isActive()); // its second runs
    EXPECT_EQ(frame.session().currentRows[1].read, 0);
    // Within that second (no event ran in between): only this one gets marked.
    frame.messageList()->selectOnly(2);
    // Selecting row 2 starts the second anew. Row 1 was selected for an instant only, so it stays
    // unread.
    ASSERT_TRUE(waitFor([&] { return frame.session().currentRows[2].read == 1; }));
    EXPECT_FALSE(frame.readMarkTimer().isActive()); // nothing more to mark
    EXPECT_EQ(frame.session().currentRows[1].read, 0);
    std::vector<MAIL_INFO> onDisk;
    // The index is read back from disk into a vector of its own, so the sum does not depend on the
    // rows in memory: rows 0 and 2 add 1 each, row 1 adds 0.
    ASSERT_TRUE(LoadIndex(onDisk, frame.session().currentFolderPath));
    int read = 0;
    for (const MAIL_INFO& r : onDisk)
        read += r.read;
    EXPECT_EQ(read, 2); // the index was written with the marks
}

TEST_F(MainFrameTest, TheSelectedMessageIsPreviewedOnceTheSelectionRests) {
    addAccount();
    addMessages(3);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    CChildView* view = frame.preview()->view();
    // The fill's own selection.
    EXPECT_TRUE(waitFor([&] { return view->currentFile() == frame.session().currentRows[0].filePath; }));
    frame.messageList()->selectOnly(1);
    frame.messageList()->selectOnly(2); // the selection moves on at once: only the last shows
    // The preview still shows the first message, because no event has run since the two
    // selections. Loading a message directly at each selection would fail here.
    EXPECT_EQ(view->currentFile(), frame.session().currentRows[0].filePath);
    EXPECT_TRUE(waitFor([&] { return view->currentFile() == frame.session().currentRows[2].filePath; }));
    EXPECT_EQ(view->currentMessage().subject, frame.session().currentRows[2].subject);
    // Rows 0 and 2 were previewed, which makes two contacts; a third would mean that row 1 had
    // been loaded in passing.
    EXPECT_EQ(frame.session().contacts.size(), 2u); // each previewed sender became a contact

    // A folder without messages shows an empty page.
    for (size_t i = 0; i < frame.session().folders.size(); ++i)
        if (frame.session().folders[i].dirName == "Drafts")
            frame.openFolder(static_cast<int>(i));
    // Checked without waiting: openFolder has to clear the page itself, so that no message of the
    // former folder stays in view.
    EXPECT_TRUE(view->currentFile().isEmpty());
    EXPECT_TRUE(view->currentMessage().subject.isEmpty());
}

TEST_F(MainFrameTest, AnAddressBookThatCannotBeReadIsKeptAsideAndTheUserIsTold) {
    addAccount();
    // Two integers that the program does not accept as an address book. They are kept in a
    // variable to be compared byte for byte with the file set aside.
    const QByteArray foreign = i32(261) + i32(0);
    writeBytes(root + "contacts.dat", foreign);
    QString told;
    // Queued before create(), as the notice may come up as soon as events run. A modal that is not
    // a message box would leave told empty and fail the wait below.
    onNextModal([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text();
            box->accept();
        }
    });
    {
        CMainFrame frame;
        ASSERT_TRUE(frame.create(QString()));
        EXPECT_TRUE(waitFor([&] { return !told.isEmpty(); }));
        frame.close();
    }
    // The end of the name varies, hence the wildcard. Exactly one file must match: the old book is
    // set aside once and not again at close.
    const QStringList aside = QDir(root).entryList({"contacts.dat.unreadable-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readBytes(root + aside[0]), foreign);
    EXPECT_TRUE(told.contains("contacts.dat") && told.contains(aside[0])) << told.toStdString();
    EXPECT_NE(readBytes(root + "contacts.dat"), foreign); // a new book was written beside it
}

TEST_F(MainFrameTest, MarkAndReadUnreadActOnEverySelectedRow) {
    addAccount();
    addMessages(4);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    MessageListView* list = frame.messageList();
    // The list already has a selection after create(), so it is cleared first. Row 2 is left out
    // below and shows whether a command reaches beyond the selection.
    list->selectionModel()->clearSelection();
    for (int r : {0, 1, 3})
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the three selected ones; a plain
    // setCurrentIndex would reduce the selection to row 0.
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    // Row 1 starts flagged and row 0 does not. The first Mark has to flag all three; toggling row
    // by row would clear row 1. The second Mark then clears them all.
    frame.session().currentRows[1].flagged = 1;

    frame.runCommand(kCmdMark);
    for (int r : {0, 1, 3})
        EXPECT_EQ(frame.session().currentRows[r].flagged, 1) << r;
    EXPECT_EQ(frame.session().currentRows[2].flagged, 0);
    frame.runCommand(kCmdMark);
    for (int r : {0, 1, 3})
        EXPECT_EQ(frame.session().currentRows[r].flagged, 0) << r;

    frame.runCommand(kCmdReadUnread); // all read: all become unread
    for (int r : {0, 1, 3})
        EXPECT_EQ(frame.session().currentRows[r].read, 0) << r;
    // The folder's own count has to follow the rows: three selected messages became unread, so it
    // reads 3.
    EXPECT_EQ(frame.session().folders[frame.currentFolderIndex()].unreadCount, 3);
    frame.updateCommandStates();
    EXPECT_TRUE(frame.commands().action(kCmdReadUnread)->isChecked()); // the row at the mark is unread
    EXPECT_FALSE(frame.commands().action(kCmdMark)->isChecked());

    // A click in the Mark cell toggles that row only, even with several selected.
    const QRect cell = list->visualRect(list->model()->index(2, 2));
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the list
    // widget around it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(frame.session().currentRows[2].flagged, 1);
    EXPECT_EQ(frame.session().currentRows[0].flagged, 0);
}

TEST_F(MainFrameTest, EachClipboardCommandCopiesItsPartOfTheSelection) {
    addAccount();
    addMessages(3);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    MessageListView* list = frame.messageList();
    list->selectionModel()->clearSelection();
    // Rows 0 and 2 are selected with a gap between them, so a command that copies a range from the
    // first to the last row would bring in row 1 and fail.
    for (int r : {0, 2})
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    const std::vector<MAIL_INFO>& rows = frame.session().currentRows;
    frame.runCommand(kCmdCopySubject);
    const QString subjects = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(subjects.contains(rows[0].subject)) << subjects.toStdString();
    EXPECT_TRUE(subjects.contains(rows[2].subject)) << subjects.toStdString();
    EXPECT_FALSE(subjects.contains(rows[1].subject)) << subjects.toStdString();
    frame.runCommand(kCmdCopySender);
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().contains(rows[0].from.section(u'<', -1).section(u'>', 0, 0)))
        << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(MainFrameTest, SortingByDateRunsAcrossYearsAndTheStatusPaneCounts) {
    addAccount();
    addMessages(10);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    // Set straight in memory to give the status pane three unread messages to count. The sorting
    // below moves the rows but must not lose these marks.
    for (int i : {0, 4, 7})
        frame.session().currentRows[i].read = 0;
    // Moving the sort indicator is what a click on the heading does, and the rows are in their new
    // order when the call returns.
    frame.messageList()->horizontalHeader()->setSortIndicator(5, Qt::AscendingOrder);
    const QStringList ascending = subjectsInListOrder(frame);
    // A comparison by month and day without the year would put 1 January before 30 December and so
    // Message 2 before Message 0.
    EXPECT_EQ(ascending.first(), "Message 0"); // 2025-12-30
    EXPECT_EQ(ascending[2], "Message 2");      // 2026-01-01
    EXPECT_EQ(ascending.last(), "Message 9");
    frame.messageList()->horizontalHeader()->setSortIndicator(5, Qt::DescendingOrder);
    EXPECT_EQ(subjectsInListOrder(frame).first(), "Message 9");

    // This call also refreshes the text of the status pane, so it has to come before the text is
    // read.
    frame.updateCommandStates();
    EXPECT_EQ(frame.statusCounts()->text(), "10 Messages (3 unread)");
}

TEST_F(MainFrameTest, DraggingTwoMessagesOntoDeletedItemsMovesThem) {
    addAccount();
    addMessages(3);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame, kWaitMs));
    MessageListView* list = frame.messageList();
    list->selectionModel()->clearSelection();
    for (int r : {0, 2})
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The file names are taken before the drop, because the two rows leave currentRows with it.
    const QString first = frame.session().currentRows[0].filePath.section('/', -1);
    const QString third = frame.session().currentRows[2].filePath.section('/', -1);

    // The target lies in the Local account while the messages are in another, so the move crosses
    // from one account directory to the other.
    const int trash = folderIndex(frame, "Local", "Deleted Items");
    ASSERT_GE(trash, 0);
    FolderTreeWidget* tree = frame.folderTree();
    QTreeWidgetItem* item = tree->itemOfFolder(trash);
    // The item has to be scrolled into view first, or its rectangle would not give a point inside
    // the viewport for the events to hit.
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    // The three events hold plain pointers to this data, so the unique_ptr has to stay alive until
    // the drop is handled.
    std::unique_ptr<QMimeData> data(list->selectionMimeData());
    // Enter, move and drop are sent in the order of a real drag. Sending them directly avoids the
    // drag loop, which would wait for a mouse.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &drop);

    // Two of the three rows are gone from the open folder. The files and the index of the target
    // are checked next, as a move has to change both.
    EXPECT_EQ(frame.session().currentRows.size(), 1u);
    const QString trashPath = root + "Local/Deleted Items/";
    EXPECT_TRUE(QFileInfo::exists(trashPath + first));
    EXPECT_TRUE(QFileInfo::exists(trashPath + third));
    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(LoadIndex(rows, trashPath));
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(MainFrameTest, FolderCommandsFollowTheSelectedFolder) {
    addAccount();
    // Made on disk before create(), which finds the directories and lists them as folders.
    QDir().mkpath(root + "Work/Projects/Deep");
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    // The enabled state is refreshed by this call and not by the selection as such, so it precedes
    // each look at an action.
    frame.updateCommandStates();
    EXPECT_FALSE(frame.commands().action(kCmdRenameFolder)->isEnabled()); // Inbox is special
    EXPECT_FALSE(frame.commands().action(kCmdDeleteFolder)->isEnabled());

    const int deep = folderIndex(frame, "Work", "Deep");
    // Making an item current opens its folder, as a click would, so currentFolderIndex() follows
    // at once.
    frame.folderTree()->setCurrentItem(frame.folderTree()->itemOfFolder(deep));
    EXPECT_EQ(frame.currentFolderIndex(), deep);
    frame.updateCommandStates();
    EXPECT_TRUE(frame.commands().action(kCmdRenameFolder)->isEnabled());

    // A new folder goes straight into the account directory, whatever is selected.
    onNextModal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("folderName")->setText("Bills");
        static_cast<QDialog*>(modal)->accept();
    });
    frame.runCommand(kCmdNewFolder);
    // The open folder is Work/Projects/Deep, yet the new one is Work/Bills and not a child of
    // Deep. It also becomes the open folder, which the rename and the deletion below rely on.
    EXPECT_TRUE(QFileInfo(root + "Work/Bills").isDir());
    EXPECT_EQ(frame.session().folders[frame.currentFolderIndex()].dirName, "Bills");

    // A blank name is refused with the reason, and the dialog stays for another.
    onNextModal([](QWidget* modal) {
        auto* dialog = static_cast<QDialog*>(modal);
        dialog->findChild<QLineEdit*>("folderName")->setText("   ");
        // It has to exist before accept() is called, as the refusal comes up inside that call; it
        // answers the box and keeps its text.
        MessageBoxAnswerer refusal;
        dialog->accept();
        EXPECT_EQ(refusal.texts, QStringList{"A folder needs a name."});
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit*>("folderName")->setText("Invoices & more");
        dialog->accept();
    });
    frame.runCommand(kCmdRenameFolder);
    // The tree shows the & as typed; it is not taken for a mnemonic mark.
    EXPECT_EQ(frame.folderTree()->currentItem()->text(0), "Invoices & more");

    // Deleting asks first, and without this queued Yes the command would wait in the box.
    // Afterwards the Inbox is open, as the folder that was open no longer exists.
    onNextModal([](QWidget* modal) { static_cast<QMessageBox*>(modal)->button(QMessageBox::Yes)->click(); });
    frame.runCommand(kCmdDeleteFolder);
    EXPECT_FALSE(QFileInfo::exists(root + "Work/Bills"));
    EXPECT_EQ(frame.session().folders[frame.currentFolderIndex()].dirName, "Inbox");
}

namespace {

// The entries of the next pop-up menu, which is then closed.
void onNextPopup(QStringList* entries) {
    // A menu runs an event loop of its own while it is open, so the caller cannot look at it. The
    // timer keeps firing inside that loop every 20 ms until a menu is up. The list behind entries
    // has to live that long.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll->stop();
            // The timer is in the middle of its own signal here, so it is left to the event loop
            // to delete.
            poll->deleteLater();
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    *entries << a->text();
            // Closing the menu ends its loop and lets the code that opened it go on.
            menu->close();
        }
    });
    poll->start(20);
}

} // namespace

TEST_F(MainFrameTest, FolderMenusFollowTheKindOfItem) {
    addAccount();
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    FolderTreeWidget* tree = frame.folderTree();
    // The menu is open while sendEvent runs, so the entries are complete when it returns. The
    // event takes the point twice: in the viewport, to find the item, and on the screen, to place
    // the menu.
    const auto menuOf = [&](QTreeWidgetItem* item) {
        QStringList entries;
        onNextPopup(&entries);
        QContextMenuEvent event(QContextMenuEvent::Mouse, tree->visualItemRect(item).center(),
                                tree->viewport()->mapToGlobal(tree->visualItemRect(item).center()));
        QApplication::sendEvent(tree->viewport(), &event);
        return entries;
    };
    // A top-level item stands for an account, not for a folder, so none of the folder commands
    // appear.
    EXPECT_EQ(menuOf(tree->topLevelItem(0)), QStringList{"Properties"});
    const QStringList trash = menuOf(tree->itemOfFolder(folderIndex(frame, "Work", "Deleted Items")));
    // The texts are compared exactly, including the space at the end of the second entry.
    EXPECT_EQ(trash, (QStringList{"New folder", "Delete all messages ", "Properties", "Set color"}));
    const QStringList inbox = menuOf(tree->itemOfFolder(folderIndex(frame, "Work", "Inbox")));
    // The menu lists entries whether or not they are enabled, so Rename and Delete appear for the
    // Inbox too. Only the first four are compared by place.
    EXPECT_EQ(inbox.mid(0, 4), (QStringList{"New folder", "Rename folder", "Delete folder", "Set color"}));
    EXPECT_TRUE(inbox.contains("Full folder synchronisation..."));
}

TEST_F(MainFrameTest, CommandsWithoutTheirObjectDoNothing) {
    addAccount();
    addMessages(3);
    QDir().mkpath(root + "Work/Projects");
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    const int inbox = frame.currentFolderIndex();
    // The count is put out of step on purpose: 0, although row 0 is unread. After marking all it
    // has to be 3; adding just the rows that changed would give 2 at most.
    frame.session().folders[inbox].unreadCount = 0;
    frame.session().currentRows[0].read = 0;

    // Dropping onto the open folder changes nothing, selection included.
    MessageListView* list = frame.messageList();
    list->selectionModel()->clearSelection();
    for (int r : {0, 1})
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The signal is emitted directly, as the tree would do after a drop. If the move were carried
    // out, the two selected rows would leave the list.
    emit frame.folderTree()->messagesDropped(inbox);
    EXPECT_EQ(frame.session().currentRows.size(), 3u);
    EXPECT_EQ(list->selectedRowPositions().size(), 2u);

    // Mark all keeps the selection and its mark.
    list->selectOnly(2);
    frame.runCommand(kCmdMarkAllUnread);
    EXPECT_EQ(list->selectionMark(), 2);
    EXPECT_EQ(frame.session().folders[inbox].unreadCount, 3);

    // With an account item selected, folder commands have no folder to act on.
    const int projects = folderIndex(frame, "Work", "Projects");
    frame.folderTree()->setCurrentItem(frame.folderTree()->itemOfFolder(projects));
    // Projects is opened first and then the account item is selected. A delete command that fell
    // back on the last open folder would remove Projects.
    frame.folderTree()->setCurrentItem(frame.folderTree()->topLevelItem(0));
    frame.runCommand(kCmdDeleteFolder);
    EXPECT_TRUE(QFileInfo(root + "Work/Projects").isDir());
}

TEST_F(MainFrameTest, TheFirstAccountMadeAtStartOpensItsInbox) {
    // The name dialog comes up on top of the Accounts dialog; then the Accounts dialog is closed.
    onNextModal([](QWidget* nameDialog) {
        // With no account on the root, create() itself opens both dialogs, so these answers are
        // queued before it is called.
        nameDialog->findChild<QLineEdit*>("name")->setText("Home");
        static_cast<QDialog*>(nameDialog)->accept();
        // Queued from inside the first answer, so that it meets the dialog underneath once the
        // name dialog has gone.
        onNextModal([](QWidget* accounts) {
            if (auto* close = accounts->findChild<QPushButton*>("close"))
                close->click();
        });
    });
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    ASSERT_EQ(frame.session().accounts.size(), 1u);
    EXPECT_EQ(frame.session().accounts[0].accountName, "Home");
    ASSERT_GE(frame.currentFolderIndex(), 0);
    // The account's name became its directory, and the path of a folder in the session has no
    // slash at its end.
    EXPECT_EQ(frame.session().folders[frame.currentFolderIndex()].path, root + "Home/Inbox");
}

TEST_F(MainFrameTest, KeyTipsRunRibbonButtons) {
    addAccount();
    addMessages(2);
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    frame.activateWindow();
    // Keys and focus need an active window, so being merely exposed, as in the other tests, is not
    // enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame, kWaitMs));
    frame.messageList()->selectOnly(0);
    frame.messageList()->setFocus();
    // Pressing and releasing Alt alone brings up the key tips. Row 0 was selected before, so that
    // Mark has a message to act on.
    QTest::keyClick(frame.messageList(), Qt::Key_Alt);
    EXPECT_TRUE(frame.ribbon()->keyTipsShown());
    // Mail page: A Send & Receive, B to J the Function group, K Mark; then the group tips.
    const QStringList tips = frame.ribbon()->keyTips(0);
    EXPECT_EQ(tips.mid(0, 3), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(tips.contains("SE") && tips.contains("FU") && tips.contains("NA"));
    // One label has to be on the window for each tip in the list; the labels are found by their
    // object name.
    EXPECT_EQ(frame.findChildren<QLabel*>("KeyTip").size(), tips.size());
    // K runs Mark on the selected row and takes the tips away, so the keystroke is used up by the
    // ribbon.
    QTest::keyClick(frame.messageList(), Qt::Key_K);
    EXPECT_FALSE(frame.ribbon()->keyTipsShown());
    EXPECT_EQ(frame.session().currentRows[0].flagged, 1);
}

TEST_F(MainFrameTest, ClosingAsksAboutEachMessageBeingWritten) {
    addAccount();
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    frame.show();
    frame.runCommand(kCmdNewMail);
    // The visibility test matters: topLevelWidgets() also lists hidden windows, and a compose
    // window that is closed but not yet deleted must not be counted.
    const auto composing = [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::count_if(windows.begin(), windows.end(),
                             [](QWidget* w) { return w->isVisible() && qobject_cast<CSendMailDlg*>(w); });
    };
    ASSERT_TRUE(waitFor([&] { return composing() == 1; }));
    // A message that cannot be kept (no account any more) keeps its window open, and the program.
    const std::vector<ACCOUNT_INFO> accounts = frame.session().accounts;
    // A copy was taken above, so that the accounts can be put back for the second attempt. With
    // none in the session, saving the draft has to fail.
    frame.session().accounts.clear();
    onNextModal([](QWidget* box) {
        static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
        onNextModal([](QWidget* error) { static_cast<QMessageBox*>(error)->accept(); });
    });
    // Yes to the question leads to the failed save and its error box, which the inner answer
    // accepts. The close is then refused as a whole, so no text is lost.
    EXPECT_FALSE(frame.close());
    QCoreApplication::sendPostedEvents(); // whatever the refused close left to do
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(composing(), 1);

    // Kept as a draft when asked, then the program closes.
    frame.session().accounts = accounts;
    // This time one answer is enough, because the save works and no error box follows.
    onNextModal([](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(frame.close());
    // Exactly one draft: the refused attempt left no file behind, and the second saved the message
    // once.
    EXPECT_EQ(QDir(root + "Work/Drafts").entryList({"*.eml"}, QDir::Files).size(), 1);
}
