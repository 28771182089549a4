// The Contacts pane: blocked contacts hidden, cells edit their own field (a group is saved at
// once), and a rebuild while a cell is edited waits until the edit is done.
#include "MainFrameFixture.h"
#include "contacts/ContactsFile.h"
#include "contacts/ui/CContactListWnd.h"
#include "contacts/ui/ContactGridModel.h"
#include "mainwindow/ui/CMainFrame.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quill;
using namespace quill::test;

namespace {

CONTACT_INFO contact(const QString& name, const QString& address, int32_t status = CONTACT_INFO::Neutral) {
    CONTACT_INFO c;
    c.fields[CONTACT_INFO::Name] = name;
    c.fields[CONTACT_INFO::EMail] = address;
    c.status = status;
    return c;
}

std::vector<CONTACT_INFO> saved(const QString& root) {
    std::vector<CONTACT_INFO> contacts;
    loadContacts(root + "contacts.dat", contacts);
    return contacts;
}

using ContactGrid = MainFrameFixture;

// The window shown with the Contacts pane in front, where cells can be edited.
CContactListWnd* showGrid(CMainFrame& frame) {
    frame.show();
    frame.pane(5001)->show();
    frame.pane(5001)->raise();
    return frame.findChild<CContactListWnd*>();
}

} // namespace

TEST_F(ContactGrid, ShowsTheUnblockedContactsAndEditsTheirFields) {
    addAccount();
    QDir().mkpath(root);
    ASSERT_TRUE(
        saveContacts(root + "contacts.dat", {contact("Ann", "ann@example.com"),
                                             contact("Spammer", "spam@example.com", CONTACT_INFO::Blocked),
                                             contact("Bob", "bob@example.com")}));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    auto* grid = frame.findChild<CContactListWnd*>();
    ASSERT_TRUE(grid);
    ContactGridModel* model = grid->contactModel();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(1, 0).data().toString(), "Bob");
    EXPECT_EQ(model->contactAt(1), 2);
    EXPECT_EQ(model->headerData(11, Qt::Horizontal, Qt::DisplayRole).toString(), "Mobile (Business)");

    // "Mobile (Business)" changes that field only, and reaches the file with the next save.
    ASSERT_TRUE(model->setData(model->index(1, 11), "+49 170 1", Qt::EditRole));
    const CONTACT_INFO bob = frame.session().contacts.contacts()[2];
    EXPECT_EQ(bob.fields[CONTACT_INFO::BusinessMobile], "+49 170 1");
    EXPECT_EQ(bob.fields[CONTACT_INFO::Mobile], "");
    EXPECT_EQ(saved(root)[2].fields[CONTACT_INFO::BusinessMobile], "");
    // A group is written at once.
    ASSERT_TRUE(model->setData(model->index(0, ContactGridModel::kGroupColumn), "Work", Qt::EditRole));
    EXPECT_EQ(saved(root)[0].fields[CONTACT_INFO::Group], "Work");
    EXPECT_EQ(saved(root)[2].fields[CONTACT_INFO::BusinessMobile], "+49 170 1");
    EXPECT_EQ(model->groups(), (QStringList{"", "Work"}));

    // Blocking a sender takes the row away.
    frame.session().contacts.SetSenderStatus("ann@example.com", CONTACT_INFO::Blocked);
    ASSERT_TRUE(waitFor([&] { return model->rowCount() == 1; }));
    EXPECT_EQ(model->index(0, 0).data().toString(), "Bob");
}

TEST_F(ContactGrid, AnEditInProgressSurvivesARebuild) {
    addAccount();
    QDir().mkpath(root);
    ASSERT_TRUE(saveContacts(root + "contacts.dat", {contact("Ann", "ann@example.com")}));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    CContactListWnd* grid = showGrid(frame);
    ASSERT_TRUE(grid);
    const QModelIndex city = grid->model()->index(0, 5);
    grid->setCurrentIndex(city);
    grid->edit(city);
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText("Köln");

    // A message from a new sender is shown meanwhile: its contact arrives.
    frame.session().contacts.AddSenderContact(contact("Carl", "carl@example.com"));
    QCoreApplication::sendPostedEvents();    // the grid hears of it (a queued call)
    EXPECT_EQ(grid->model()->rowCount(), 1); // not yet
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->text(), "Köln");

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return grid->model()->rowCount() == 2; })); // the rebuild came after the edit
    EXPECT_EQ(frame.session().contacts.contacts()[0].fields[CONTACT_INFO::City], "Köln");
}

TEST_F(ContactGrid, TheNotationCellTakesSeveralLinesOfAnyLength) {
    addAccount();
    QDir().mkpath(root);
    ASSERT_TRUE(saveContacts(root + "contacts.dat", {contact("Ann", "ann@example.com")}));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    CContactListWnd* grid = showGrid(frame);
    ASSERT_TRUE(grid);
    const QModelIndex notation = grid->model()->index(0, ContactGridModel::kNotationColumn);
    grid->setCurrentIndex(notation);
    grid->edit(notation);
    auto* editor = grid->findChild<QPlainTextEdit*>("notationEditor");
    ASSERT_TRUE(editor);
    // Longer than a one-line box takes (32,767 characters); Return breaks the line.
    const QString longLine(40000, u'x');
    editor->setPlainText(longLine);
    editor->moveCursor(QTextCursor::Start);
    QTest::keyClicks(editor, "Met at the fair.");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(editor->isVisible());
    QTest::keyClick(editor, Qt::Key_Tab); // leaves the cell
    EXPECT_EQ(frame.session().contacts.contacts()[0].fields[CONTACT_INFO::Notation],
              "Met at the fair.\n" + longLine);
}

TEST_F(ContactGrid, TheContactDialogEditsInPlaceAndMovesRound) {
    addAccount();
    QDir().mkpath(root);
    ASSERT_TRUE(saveContacts(root + "contacts.dat",
                             {contact("Ann", "ann@example.com"), contact("Bob", "bob@example.com")}));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    auto* grid = frame.findChild<CContactListWnd*>();
    onNextModal([](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("field%1").arg(int(CONTACT_INFO::Name)));
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text(), "Bob");
        // Escape does not close it; Next from the last goes to the first, keeping the edit.
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QLineEdit*>(QStringLiteral("field%1").arg(int(CONTACT_INFO::BusinessFax)))
            ->setText("+49 30 1");
        dialog->findChild<QPushButton*>("nextContact")->click();
        EXPECT_EQ(name->text(), "Ann");
        name->setText("Ann Smith");
        // Typing the start of an entry goes to that contact (storing the one shown).
        dialog->findChild<QComboBox*>("allContacts")->setEditText("BO");
        EXPECT_EQ(name->text(), "Bob");
        name->setText("Robert");
        static_cast<QDialog*>(dialog)->reject(); // the contact shown is left as it was
    });
    grid->showDetails(1);
    const std::vector<CONTACT_INFO> after = frame.session().contacts.contacts();
    EXPECT_EQ(after[1].fields[CONTACT_INFO::BusinessFax], "+49 30 1");
    EXPECT_EQ(after[0].fields[CONTACT_INFO::Name], "Ann Smith");
    EXPECT_EQ(after[1].fields[CONTACT_INFO::Name], "Bob");
}

TEST_F(ContactGrid, TheContactDialogKeepsNotesOfSeveralLinesWhole) {
    addAccount();
    QDir().mkpath(root);
    ASSERT_TRUE(saveContacts(root + "contacts.dat", {contact("Ann", "ann@example.com")}));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    // Longer than a one-line box takes (32,767 characters), with line breaks.
    const QString notes = "Met at the fair.\nCall after 10.\n" + QString(40000, u'x');
    onNextModal([&notes](QWidget* dialog) {
        auto* box =
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("field%1").arg(int(CONTACT_INFO::Notation)));
        ASSERT_TRUE(box);
        box->setPlainText(notes);
        static_cast<QDialog*>(dialog)->accept();
    });
    frame.findChild<CContactListWnd*>()->showDetails(0);
    EXPECT_EQ(frame.session().contacts.contacts()[0].fields[CONTACT_INFO::Notation], notes);
    // Shown again as stored.
    onNextModal([&notes](QWidget* dialog) {
        auto* box =
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("field%1").arg(int(CONTACT_INFO::Notation)));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->toPlainText(), notes);
        static_cast<QDialog*>(dialog)->accept();
    });
    frame.findChild<CContactListWnd*>()->showDetails(0);
    EXPECT_EQ(frame.session().contacts.contacts()[0].fields[CONTACT_INFO::Notation], notes);
}
