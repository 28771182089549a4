/*
 * Drives the real accounts dialog by clicking its buttons, typing into its fields and answering
 * the windows it opens. The dialog works on the fixture's account list, so a test reads the
 * results there and in the folders under the scratch root. Windows opened by a click block until
 * they are closed, so each test queues its answers before the click that needs them. Widgets are
 * looked up by object name, which ties these tests to the names set in the dialog.
 */
#include "accounts/ui/CAccountsDlg.h"
#include "Modals.h"
#include "TestDirs.h"
#include "accounts/AccountDirectories.h"
#include "accounts/ui/CAddAccountDlg.h"
#include "accounts/ui/CSMTPCreDlg.h"
#include "accounts/ui/PortValidator.h"
#include "app/StringTable.h"
#include "store/StoreLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// The three passwords are filled so that a test can see them being emptied; the SMTP user is left
// empty and so falls back to the user name.
ACCOUNT_INFO account(const QString& name) {
    ACCOUNT_INFO a = {};
    a.accountName = name;
    a.displayName = name + " user";
    a.pop3Password = a.imapPassword = a.smtpPassword = "pw";
    return a;
}

// The Accounts dialog over a throw-away data root, offering the template "Plain".
class AccountsDlgTest : public ::testing::Test {
protected:
    // Builds the folders of the accounts listed so far and then the dialog, so a test has to fill
    // the list first. The dialog changes that list in place; the fixture owns it and outlives the
    // dialogs made in the tests.
    std::unique_ptr<CAccountsDlg> open(int preselected = 0) {
        for (const ACCOUNT_INFO& a : accounts)
            EnsureAccountDirectories(root(), a, QDate(2026, 1, 1));
        return std::make_unique<CAccountsDlg>(accounts, signatures, QStringList{"Plain"}, root(),
                                              preselected);
    }
    QString root() const { return dir.file("Quillmere/"); }

    // Clicks a button of the dialog while the windows it opens are answered by the queued handlers.
    static void click(CAccountsDlg& dlg, const char* name) { dlg.findChild<QPushButton*>(name)->click(); }
    template <typename T> static T* child(CAccountsDlg& dlg, const char* name) {
        return dlg.findChild<T*>(name);
    }

    TempDir dir;
    std::vector<ACCOUNT_INFO> accounts;
    // The only signature, so it has index 0 in an account.
    std::vector<SIGNATURE_INO> signatures{{"Short", "", "--", 0}};
};

// Answers the name dialog with `name`, then the message box that follows with `button`, recording
// its text.
void answerName(const QString& name, QMessageBox::StandardButton button, QString* boxText,
                std::function<void()> afterBox = {}) {
    // Two windows follow one another, and the handler for the second is queued from within the
    // first, just before the accept that leads to it. The text pointer is written only when the
    // box appears, so the caller's string must live until the click returns.
    whenModal<CAddAccountDlg>([=](CAddAccountDlg* d) {
        d->findChild<QLineEdit*>("name")->setText(name);
        whenModal<QMessageBox>([=](QMessageBox* box) {
            *boxText = box->text();
            // Runs before the button is pressed: once the box closes, the dialog may ask for a
            // name again, and that window needs its answer queued by then.
            if (afterBox)
                afterBox();
            box->button(button)->click();
        });
        d->accept();
    });
}

void cancelNameDialog() {
    whenModal<CAddAccountDlg>([](CAddAccountDlg* d) { d->reject(); });
}

// Sends key presses instead of calling setText, because QLineEdit emits textEdited only for what a
// user types. Each event is handled before the next is sent, so the dialog sees the address grow
// letter by letter.
void typeInto(QLineEdit* edit, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

} // namespace

TEST_F(AccountsDlgTest, ForbiddenNameIsRefused) {
    accounts = {account("Work")};
    auto dlg = open();
    QString text;
    // Said why, and asked again (here cancelled).
    answerName("Temporary", QMessageBox::Ok, &text, [] { cancelNameDialog(); });
    click(*dlg, "insertAccount");
    EXPECT_EQ(text, LoadText(324) + "\n" + ForbiddenAccountNameReason("Temporary"));
    EXPECT_TRUE(text.contains("\"Temp\""));
    EXPECT_EQ(accounts.size(), 1u);
    // An empty name: asked again, and a good name then adds the account.
    answerName("", QMessageBox::Ok, &text, [] {
        whenModal<CAddAccountDlg>([](CAddAccountDlg* d) {
            d->findChild<QLineEdit*>("name")->setText("Home");
            d->accept();
        });
    });
    click(*dlg, "insertAccount");
    EXPECT_EQ(text, LoadText(324) + "\nAn account needs a name.");
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[1].accountName, "Home");
    // A refused name must not leave a folder behind either.
    EXPECT_FALSE(QFileInfo::exists(root() + "Temporary"));
}

// Ports take 1 to 65535 only, refused keystroke by keystroke with the reason shown.
TEST_F(AccountsDlgTest, APortIsANumberFrom1To65535) {
    accounts = {account("Work")};
    auto dlg = open();
    auto* port = dlg->findChild<QLineEdit*>("pop3Port");
    ASSERT_TRUE(port);
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"abc", ""}, {"99999", "9999"}, {"65535", "65535"}, {"0", ""}, {"1x10", "110"}, {"", ""}};
    for (const auto& c : cases) {
        port->clear();
        // Clears the tip of the case before, which could otherwise pass for this one's.
        QToolTip::hideText();
        QTest::keyClicks(port, c.typed);
        EXPECT_EQ(port->text(), c.kept) << c.typed;
        // Typed and kept text differ exactly when a key was refused, so only then is the reason
        // expected. For 1x10 it must still be there after the two digits that follow the x.
        if (QByteArray(c.typed) != c.kept) {
            EXPECT_EQ(QToolTip::text(), PortValidator::refusalText()) << c.typed;
        }
    }
}

// Ignore adds it anyway, under a name whose folder is its own: deleting one of the two never
// takes the other's mail.
TEST_F(AccountsDlgTest, UsedNameWarnsAndIgnoreAddsItAnyway) {
    accounts = {account("Work")};
    auto dlg = open();
    // Retry leads back to the name dialog, which is cancelled, so neither spelling may add an
    // account.
    for (const char* typed : {"WORK", "work"}) {
        QString text;
        answerName(typed, QMessageBox::Retry, &text, [] { cancelNameDialog(); });
        click(*dlg, "insertAccount");
        EXPECT_EQ(text, LoadText(184)) << typed;
        EXPECT_EQ(accounts.size(), 1u) << typed;
    }
    QString text;
    answerName("Work", QMessageBox::Ignore, &text);
    click(*dlg, "insertAccount");
    EXPECT_EQ(text, LoadText(184));
    ASSERT_EQ(accounts.size(), 2u);
    // The folder "Work" belongs to the first account, so the new one gets the next free name, and
    // it is selected and shown at once.
    EXPECT_EQ(accounts[1].accountName, "Work (2)");
    EXPECT_EQ(child<QTableWidget>(*dlg, "accountList")->currentRow(), 1);
    EXPECT_EQ(child<QLineEdit>(*dlg, "accountName")->text(), "Work (2)");
}

TEST_F(AccountsDlgTest, InsertedAccountIsShownWithItsStartValues) {
    accounts = {account("Work")};
    auto dlg = open();
    // An edit not stored yet. Inserting moves the selection to the new account, so the fields of
    // the old one have to be stored first, as the check on accounts[0] shows.
    child<QLineEdit>(*dlg, "displayName")->setText("Changed");
    whenModal<CAddAccountDlg>([](CAddAccountDlg* d) {
        d->findChild<QLineEdit*>("name")->setText("Ho:me");
        d->accept();
    });
    click(*dlg, "insertAccount");
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].displayName, "Changed");
    // The colon becomes a blank in the list, the folder and the table alike.
    EXPECT_EQ(accounts[1].accountName, "Ho me");
    EXPECT_TRUE(QFileInfo(root() + "Ho me").isDir());
    EXPECT_EQ(child<QTableWidget>(*dlg, "accountList")->item(1, 0)->text(), "Ho me");
    EXPECT_EQ(child<QLineEdit>(*dlg, "pop3Port")->text(), "110");
    EXPECT_EQ(child<QLineEdit>(*dlg, "imapPort")->text(), "143");
    EXPECT_EQ(child<QLineEdit>(*dlg, "smtpPort")->text(), "25");
    EXPECT_EQ(child<QComboBox>(*dlg, "template")->currentText(), "Default");
    // Entry 0 stands for no signature, matching the index -1 of a new account; the signatures
    // follow from entry 1.
    EXPECT_EQ(child<QComboBox>(*dlg, "signature")->currentIndex(), 0);
    EXPECT_FALSE(child<QCheckBox>(*dlg, "savePassword")->isChecked());
}

// Here a message takes the place of a question, and both the entry and its folder have to stay.
TEST_F(AccountsDlgTest, DeletingTheOnlyAccountIsRefused) {
    accounts = {account("Work")};
    auto dlg = open();
    QString text;
    whenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    click(*dlg, "deleteAccount");
    EXPECT_EQ(text, LoadText(159));
    EXPECT_EQ(accounts.size(), 1u);
    EXPECT_TRUE(QFileInfo(root() + "Work").isDir());
}

TEST_F(AccountsDlgTest, DeletingOneOfTwoAsksAndRemovesItsDirectory) {
    accounts = {account("Work"), account("Home")};
    // The order matters: No leaves both accounts in place, so the second round still has two and
    // can answer Yes.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        // Preselects "Home", the row that the button acts on.
        auto dlg = open(1);
        QString text;
        whenModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            box->button(answer)->click();
        });
        click(*dlg, "deleteAccount");
        EXPECT_EQ(text, FormatText(157, {"Home"}));
        const bool deleted = answer == QMessageBox::Yes;
        EXPECT_EQ(accounts.size(), deleted ? 1u : 2u);
        EXPECT_EQ(QFileInfo::exists(root() + "Home"), !deleted);
        EXPECT_TRUE(QFileInfo(root() + "Work").isDir());
        // With "Home" gone the fields must show the account that is left, or later edits would
        // belong to nothing.
        EXPECT_EQ(child<QLineEdit>(*dlg, "accountName")->text(), deleted ? "Work" : "Home");
    }
}

// Closing is the accepting way out and writes the visible fields back. With saving switched off,
// the three passwords given by account() have to end up empty.
TEST_F(AccountsDlgTest, CloseStoresTheShownFields) {
    accounts = {account("Work")};
    auto dlg = open();
    child<QLineEdit>(*dlg, "displayName")->setText("Jo");
    child<QLineEdit>(*dlg, "userName")->setText("jo");
    child<QCheckBox>(*dlg, "savePassword")->setChecked(false);
    child<QComboBox>(*dlg, "signature")->setCurrentIndex(1);
    child<QComboBox>(*dlg, "template")->setCurrentText("Plain");
    click(*dlg, "close");
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    const ACCOUNT_INFO& a = accounts[0];
    EXPECT_EQ(a.displayName, "Jo");
    EXPECT_EQ(a.pop3User, "jo");
    // No SMTP user was entered, so the user name is stored in its place.
    EXPECT_EQ(a.smtpUser, "jo");
    EXPECT_EQ(a.pop3Password, "");
    EXPECT_EQ(a.imapPassword, "");
    EXPECT_EQ(a.smtpPassword, "");
    // Entry 1 of the box is signature 0, because the entry for no signature comes first.
    EXPECT_EQ(a.signatureIndex, 0);
    EXPECT_EQ(a.templateName, "Plain");
}

TEST_F(AccountsDlgTest, EscapeKeepsOnlyWhatChangingTheSelectionStored) {
    accounts = {account("Work"), account("Home")};
    auto dlg = open();
    child<QLineEdit>(*dlg, "displayName")->setText("Stored");
    // Moving to another row stores the fields of the row being left, and that is not undone by
    // Escape.
    child<QTableWidget>(*dlg, "accountList")->setCurrentCell(1, 0);
    EXPECT_EQ(child<QLineEdit>(*dlg, "accountName")->text(), "Home");
    child<QLineEdit>(*dlg, "displayName")->setText("Dropped");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg.get(), &escape);
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(accounts[0].displayName, "Stored");
    // The second edit was never stored, since neither a change of row nor the close button
    // followed it.
    EXPECT_EQ(accounts[1].displayName, "Home user");
}

TEST_F(AccountsDlgTest, TypingAnAddressProposesAndTlsBoxesSetPorts) {
    accounts = {account("Work")};
    auto dlg = open();
    // Proposals follow every letter, so the last one, for the full address, is what remains in the
    // fields.
    typeInto(child<QLineEdit>(*dlg, "emailAddress"), "jo@d.org");
    EXPECT_EQ(child<QLineEdit>(*dlg, "pop3Server")->text(), "pop3.d.org");
    EXPECT_EQ(child<QLineEdit>(*dlg, "smtpServer")->text(), "smtp.d.org");
    EXPECT_EQ(child<QLineEdit>(*dlg, "imapServer")->text(), "imap.d.org");
    EXPECT_EQ(child<QLineEdit>(*dlg, "userName")->text(), "jo");

    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(child<QLineEdit>(*dlg, "emailAddress"), &focusOut);
    typeInto(child<QLineEdit>(*dlg, "emailAddress"), "x");
    EXPECT_EQ(child<QLineEdit>(*dlg, "pop3Server")->text(), "pop3.d.org");

    child<QCheckBox>(*dlg, "pop3Ssl")->click();
    child<QCheckBox>(*dlg, "imapSsl")->click();
    EXPECT_EQ(child<QLineEdit>(*dlg, "pop3Port")->text(), "995");
    EXPECT_EQ(child<QLineEdit>(*dlg, "imapPort")->text(), "993");
    // Unticking has to bring the plain port back, so the box sets it in both directions.
    child<QCheckBox>(*dlg, "pop3Ssl")->click();
    EXPECT_EQ(child<QLineEdit>(*dlg, "pop3Port")->text(), "110");
}

TEST_F(AccountsDlgTest, AdvancedCredentialsReachTheAccount) {
    accounts = {account("Work")};
    // Without this the close would empty the passwords, and the SMTP password checked below would
    // be lost.
    accounts[0].savePassword = 1;
    auto dlg = open();
    whenModal<CSMTPCreDlg>([](CSMTPCreDlg* d) {
        d->findChild<QLineEdit*>("smtpUser")->setText("relay");
        d->findChild<QLineEdit*>("smtpPassword")->setText("secret");
        d->accept();
    });
    // The credentials pass through the main dialog: the small window hands them over, and the
    // close button stores them with the other fields.
    click(*dlg, "advanced");
    click(*dlg, "close");
    EXPECT_EQ(accounts[0].smtpUser, "relay");
    EXPECT_EQ(accounts[0].smtpPassword, "secret");
}

TEST_F(AccountsDlgTest, EmptyListAsksForAFirstAccount) {
    // Queued before the dialog is even built, as an empty list makes it ask for a name without any
    // click.
    cancelNameDialog();
    auto dlg = open();
    // Cancelling that first question ends the whole dialog, since it has no account to show.
    EXPECT_EQ(dlg->exec(), QDialog::Rejected);
    EXPECT_TRUE(accounts.empty());

    whenModal<CAddAccountDlg>([&](CAddAccountDlg* d) {
        d->findChild<QLineEdit*>("name")->setText("First");
        // exec below does not return until the dialog is closed, so the click on Close is put on a
        // timer that fires while it runs. The dialog is captured by reference, so the timer uses
        // the one assigned below and not the first.
        QTimer::singleShot(50, [&] { click(*dlg, "close"); });
        d->accept();
    });
    dlg = open();
    EXPECT_EQ(dlg->exec(), QDialog::Accepted);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].accountName, "First");
}
