/*
 * Drives the main window's block, trust, neutral and rules commands through runCommand and checks
 * what they leave behind. Each test puts its files under root first, then creates the frame,
 * selects rows where a command needs them, and runs it. Results are read from three places: the
 * session in memory, the files on disk, and the texts of the message boxes collected on the way. A
 * command that opens a modal window blocks until that window closes, so whatever answers it has to
 * be set up before the command runs.
 */
#include "MainFrameFixture.h"
#include "contacts/ContactsFile.h"
#include "filtering/RulesFile.h"
#include "mainwindow/ui/CMainFrame.h"
#include "mainwindow/ui/MessageListView.h"
#include "shell/Commands.h"
#include "store/FolderIndex.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace quill;
using namespace quill::test;

namespace {

CONTACT_INFO contact(const QString& address, int32_t status) {
    CONTACT_INFO c;
    c.fields[CONTACT_INFO::Name] = address.section('@', 0, 0);
    c.fields[CONTACT_INFO::EMail] = address;
    c.status = status;
    return c;
}

// The account must match exactly, the directory name in any case. Returns -1 when no folder fits,
// so a caller passing the result straight on relies on the folder being there.
int folderIndex(CMainFrame& frame, const QString& account, const QString& dirName) {
    const auto& folders = frame.session().folders;
    for (size_t i = 0; i < folders.size(); ++i)
        if (folders[i].account == account && folders[i].dirName.compare(dirName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// The list must not be empty, since its first row is read unconditionally. That row replaces the
// earlier selection and the loop then adds to it, so {0, 1} ends with exactly these two rows
// selected.
void selectRows(CMainFrame& frame, std::initializer_list<int> rows) {
    MessageListView* list = frame.messageList();
    list->selectOnly(*rows.begin());
    for (int r : rows)
        list->selectionModel()->select(list->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Reads the file afresh instead of asking the session, so a change made only in memory does not
// show here. The load result is dropped: a file that cannot be read shows up as missing contacts.
std::vector<CONTACT_INFO> savedContacts(const QString& root) {
    std::vector<CONTACT_INFO> contacts;
    loadContacts(root + "contacts.dat", contacts);
    return contacts;
}

} // namespace

class FilteringCommandsTest : public MainFrameFixture {
protected:
    // The Inbox of "Work" holds one message from each of three senders, in this order.
    void SetUp() override {
        MainFrameFixture::SetUp();
        addAccount();
        for (int i = 0; i < 3; ++i)
            writeMessage(root + "Work/Inbox", QStringLiteral("m%1.eml").arg(i),
                         QStringLiteral("Sender %1 <S%1@Example.com>").arg(i), "work@example.com",
                         QStringLiteral("Message %1").arg(i));
    }
};

TEST_F(FilteringCommandsTest, BlockingFilesTheMessagesAsJunkAndTrustingBringsThemBack) {
    // Two contacts for one sender, differing only in the case of the domain, show that a command
    // changes every match and not just the first.
    ASSERT_TRUE(saveContacts(root + "contacts.dat", {contact("s0@example.com", CONTACT_INFO::Neutral),
                                                     contact("s0@EXAMPLE.com", CONTACT_INFO::Trusted)}));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    MessageBoxAnswerer answers;
    // The paths are copied now because blocking takes these rows out of currentRows.
    const QStringList files = {frame.session().currentRows[0].filePath,
                               frame.session().currentRows[1].filePath};
    selectRows(frame, {0, 1});
    frame.runCommand(kCmdBlockSender);
    // Two senders are blocked here, yet one box reports it; trusting, further down, reports once
    // per contact.
    EXPECT_EQ(answers.texts, QStringList{"Sender has been added to the junk mail block list."});

    // Both of s0's contacts are blocked; s1, who had none, was added as blocked.
    std::vector<CONTACT_INFO> contacts = savedContacts(root);
    ASSERT_EQ(contacts.size(), 3u);
    EXPECT_EQ(contacts[0].status, CONTACT_INFO::Blocked);
    EXPECT_EQ(contacts[1].status, CONTACT_INFO::Blocked);
    // The new contact takes the address as the message spells it, capitals included.
    EXPECT_EQ(contacts[2].fields[CONTACT_INFO::EMail], "S1@Example.com");
    EXPECT_EQ(contacts[2].status, CONTACT_INFO::Blocked);
    // The messages went to the account's junk folder, found without regard to case.
    EXPECT_EQ(frame.session().currentRows.size(), 1u);
    std::vector<MAIL_INFO> junkRows;
    ASSERT_TRUE(LoadIndex(junkRows, root + "Work/Junk E-mail/"));
    EXPECT_EQ(junkRows.size(), 2u);
    // The file is gone from its old path, so the message was moved and not copied.
    EXPECT_FALSE(QFileInfo::exists(files[0]));

    // Trust in the junk folder: one confirmation per contact changed, and back to the Inbox.
    frame.openFolder(folderIndex(frame, "Work", "Junk E-mail"));
    ASSERT_EQ(frame.session().currentRows.size(), 2u);
    // The order of the rows in the junk folder is not taken for granted, so s0's row is looked up.
    int s0 = frame.session().currentRows[0].from.contains("Sender 0") ? 0 : 1;
    selectRows(frame, {s0});
    answers.texts.clear();
    frame.runCommand(kCmdTrustSender);
    // One message is selected, but s0 has two contacts, hence two boxes.
    EXPECT_EQ(answers.texts, QStringList(2, "Sender has been set as trusted."));
    EXPECT_EQ(savedContacts(root)[0].status, CONTACT_INFO::Trusted);
    EXPECT_EQ(savedContacts(root)[2].status, CONTACT_INFO::Blocked);
    EXPECT_EQ(frame.session().currentRows.size(), 1u);
    std::vector<MAIL_INFO> inboxRows;
    ASSERT_TRUE(LoadIndex(inboxRows, root + "Work/Inbox/"));
    // One message had stayed in the Inbox and one came back: 1 + 1 = 2.
    EXPECT_EQ(inboxRows.size(), 2u);

    // Blocking again in the junk folder blocks without moving anything.
    answers.texts.clear();
    selectRows(frame, {0});
    frame.runCommand(kCmdBlockSender);
    EXPECT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(frame.session().currentRows.size(), 1u);
}

TEST_F(FilteringCommandsTest, BlockSenderSaysTheSenderWasBlockedOnlyWhenItWas) {
    writeMessage(root + "Work/Inbox", "m3.eml", "", "work@example.com", "No sender");
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    MessageBoxAnswerer answers;
    // The message is found by its subject, and -1 remains if it is not listed, which the assertion
    // below catches before the row is used.
    int noSender = -1;
    for (size_t i = 0; i < frame.session().currentRows.size(); ++i)
        if (frame.session().currentRows[i].subject == "No sender")
            noSender = int(i);
    ASSERT_GE(noSender, 0);
    selectRows(frame, {noSender});
    frame.runCommand(kCmdBlockSender);
    EXPECT_EQ(answers.texts, QStringList{}); // nobody to block
    // The address book cannot be written (a folder stands where it goes).
    ASSERT_TRUE(QDir().mkpath(root + "contacts.dat"));
    selectRows(frame, {0});
    frame.runCommand(kCmdBlockSender);
    EXPECT_EQ(answers.texts,
              QStringList{"The address book could not be saved, so the sender was not blocked."});
    // Nor is it blocked for the rest of the run.
    EXPECT_FALSE(frame.session().contacts.IsBlockedSender("s0@example.com"));
    // The contact added for the attempt has to be taken out of memory again when saving fails.
    EXPECT_TRUE(frame.session().contacts.contacts().empty());
}

TEST_F(FilteringCommandsTest, TrustAndNeutralInTheInboxChangeTheStatusAndMoveNothing) {
    ASSERT_TRUE(saveContacts(root + "contacts.dat", {contact("s2@example.com", CONTACT_INFO::Blocked),
                                                     contact("S2@example.com", CONTACT_INFO::Blocked)}));
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    MessageBoxAnswerer answers;
    // Only rows 0 and 1 are examined; if neither is from Sender 2, it must be row 2 of the three.
    const int row = frame.session().currentRows[0].from.contains("Sender 2")   ? 0
                    : frame.session().currentRows[1].from.contains("Sender 2") ? 1
                                                                               : 2;
    selectRows(frame, {row});
    frame.runCommand(kCmdTrustSender);
    EXPECT_EQ(answers.texts.size(), 2);
    EXPECT_EQ(savedContacts(root)[1].status, CONTACT_INFO::Trusted);
    EXPECT_EQ(frame.session().currentRows.size(), 3u);

    answers.texts.clear();
    // Runs on the same selection as before, which still stands because trusting in the Inbox moved
    // nothing.
    frame.runCommand(kCmdNeutralSender);
    EXPECT_EQ(answers.texts, QStringList(2, "Sender has been set as neutral."));
    EXPECT_EQ(savedContacts(root)[0].status, CONTACT_INFO::Neutral);

    // A sender without a contact is not added by Neutral sender: nothing changes, nothing is told.
    answers.texts.clear();
    // The next row, wrapping from 2 to 0, belongs to one of the two senders without a contact.
    selectRows(frame, {(row + 1) % 3});
    frame.runCommand(kCmdNeutralSender);
    EXPECT_TRUE(answers.texts.isEmpty());
    EXPECT_EQ(savedContacts(root).size(), 2u);
}

TEST_F(FilteringCommandsTest, TheRulesDialogAddsKeepsOnCancelAndWritesOnDelete) {
    // The folder has to exist before the frame is created for the dialog to offer it as a
    // destination.
    QDir().mkpath(root + "Work/Invoices");
    CMainFrame frame;
    ASSERT_TRUE(frame.create(QString()));
    QStringList errors;
    // Registered before runCommand, which does not return until this handler has closed the
    // dialog.
    onNextModal([&](QWidget* dialog) {
        auto* account = dialog->findChild<QComboBox*>("ruleAccount");
        auto* folder = dialog->findChild<QComboBox*>("ruleFolder");
        auto* apply = dialog->findChild<QPushButton*>("applyRule");
        auto* list = dialog->findChild<QTableWidget*>("ruleList");
        EXPECT_EQ(account->itemText(0), "All accounts");
        EXPECT_EQ(account->itemText(1), "Work");
        // All accounts offers the Local folders.
        EXPECT_GE(folder->findText("Deleted Items"), 0);
        EXPECT_LT(folder->findText("Invoices"), 0);

        // Without a text the rule is refused with the error.
        onNextModal([&](QWidget* box) {
            errors << static_cast<QMessageBox*>(box)->text();
            static_cast<QMessageBox*>(box)->accept();
        });
        // The click returns only once the error box is accepted by the handler above, so the row
        // count is read after the refusal.
        apply->click();
        EXPECT_EQ(list->rowCount(), 0);

        // The account is chosen first because the folders on offer depend on it: "Invoices" was
        // absent under "All accounts".
        account->setCurrentIndex(1);
        folder->setCurrentIndex(folder->findText("Invoices"));
        dialog->findChild<QComboBox*>("ruleField")->setCurrentIndex(RULE_INFO::Subject);
        dialog->findChild<QLineEdit*>("ruleText")->setText("Invoice");
        apply->click();
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(list->item(0, 0)->text(), "Work");
        EXPECT_EQ(list->item(0, 1)->text(), "Subject");
        EXPECT_EQ(list->item(0, 2)->text(), "contains");
        EXPECT_EQ(list->item(0, 4)->text(), "Invoices");
        static_cast<QDialog*>(dialog)->reject();
    });
    frame.runCommand(kCmdRules);
    EXPECT_EQ(errors, QStringList{"Please enter a parameter value!"});
    // The dialog was rejected, yet the rule applied in it stays in the session.
    ASSERT_EQ(frame.session().rules.size(), 1u);
    const RULE_INFO& rule = frame.session().rules[0];
    EXPECT_EQ(rule.destinationPath, root + "Work/Invoices");
    EXPECT_EQ(rule.destinationFolder, "Invoices");
    EXPECT_EQ(rule.reservedValue, -1);
    EXPECT_FALSE(QFileInfo::exists(root + "rules.dat")); // written at deletion or close

    // A second rule for all accounts, then the first is deleted: the file holds the second.
    onNextModal([&](QWidget* dialog) {
        // Only the text is set, so the account stays at the first entry, "All accounts".
        dialog->findChild<QLineEdit*>("ruleText")->setText("spam");
        dialog->findChild<QPushButton*>("applyRule")->click();
        auto* list = dialog->findChild<QTableWidget*>("ruleList");
        ASSERT_EQ(list->rowCount(), 2);
        list->selectRow(0);
        MessageBoxAnswerer answers;
        dialog->findChild<QPushButton*>("deleteRule")->click();
        EXPECT_EQ(answers.texts, QStringList{"Are you sure to delete the selected rule ?"});
        EXPECT_EQ(list->rowCount(), 1);
        static_cast<QDialog*>(dialog)->accept();
    });
    frame.runCommand(kCmdRules);
    std::vector<RULE_INFO> written;
    ASSERT_TRUE(loadRules(root + "rules.dat", written).loaded());
    ASSERT_EQ(written.size(), 1u);
    // A rule for all accounts is stored under the account name "Local".
    EXPECT_EQ(written[0].ruleAccount, "Local");
    EXPECT_EQ(written[0].matchText, "spam");
}
