// The compose window used as a user would: the send checks, drafts, the edit modes, emoticons.
#include "compose/ui/CSendMailDlg.h"
#include "TestDirs.h"
#include "accounts/AccountDirectories.h"
#include "accounts/ui/Modals.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "compose/ui/HtmlEditor.h"
#include "contacts/ui/CChooseContactDialog.h"
#include "mailkit/MailMessage.h"
#include "session/Session.h"
#include "store/FolderIndex.h"
#include "store/StoreLayout.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using namespace quill;
using namespace quill::test;

namespace {

// Gives each test its own session with one account, "Home", whose data lies in a temporary
// directory. The tests drive the window through its named child widgets and then read the folder
// indexes from disk, so they check what was really stored.
class SendMailWindow : public ::testing::Test {
protected:
    SendMailWindow() : state(dir.file("Quillmere/")) {
        ACCOUNT_INFO account;
        account.accountName = "Home";
        account.emailAddress = "ann@example.com";
        account.displayName = "Ann Example";
        state.accounts = {account};
        // Creates the account's folders before a window opens, as storing a message or a draft
        // needs them.
        EnsureAccountDirectories(state.dataRoot(), account, QDate(2026, 12, 14));
    }

    // The window has no parent and is deleted by itself after a successful close, which is why
    // callers hold it in a QPointer and wait for it to turn null. A test that leaves the window
    // open has to delete it.
    CSendMailDlg* open() {
        auto* window = new CSendMailDlg(state, "Home", nullptr);
        window->show();
        return window;
    }
    // findChild gives null unless both the type and the object name match, so the names used here
    // are tied to those set in the window.
    template <typename T> static T* child(QWidget* w, const char* name) { return w->findChild<T*>(name); }
    static void fill(QWidget* w, const QString& to, const QString& subject) {
        child<QComboBox>(w, "to")->setEditText(to);
        child<QLineEdit>(w, "subject")->setText(subject);
    }
    // Answers the next message box with `button`, recording its text.
    static void answer(QMessageBox::StandardButton button, QString* text) {
        // Has to be armed before the action that opens the box, since a modal box holds up its
        // caller until it is closed. The lambda copies the text pointer, so the string must
        // outlive the box.
        whenModal<QMessageBox>([=](QMessageBox* box) {
            *text = box->text();
            box->button(button)->click();
        });
    }
    std::vector<MAIL_INFO> rows(const char* folder) const {
        std::vector<MAIL_INFO> r;
        LoadIndex(r, state.dataRoot() + "Home/" + folder);
        return r;
    }

    // The session is constructed from a path inside dir, so dir must stay declared before it.
    TempDir dir;
    Session state;
};

} // namespace

TEST_F(SendMailWindow, SendChecksTheFieldsThenStoresAndAsksForDelivery) {
    QPointer<CSendMailDlg> window = open();
    QSignalSpy delivery(window.data(), &CSendMailDlg::sendRequested);
    QString text;
    // A domain without a dot, an address without an @ and an empty field all end in the same
    // message. The box is armed anew in each round, because answer() serves one box only.
    for (const char* to : {"bob@example", "bob.example.com", ""}) {
        fill(window, to, "Hi");
        answer(QMessageBox::Ok, &text);
        child<QPushButton>(window, "send")->click();
        EXPECT_EQ(text, LoadText(text::kInvalidRecipient)) << to;
    }
    // Every entry of Cc and Bcc is checked as well.
    fill(window, "bob@example.com", "Hi");
    // The first entry is valid, so the check has to go on to the second to refuse the message.
    child<QComboBox>(window, "cc")->setEditText("ann@example.com, not-an-address");
    answer(QMessageBox::Ok, &text);
    child<QPushButton>(window, "send")->click();
    EXPECT_EQ(text, LoadText(text::kInvalidRecipient));
    // Cleared, or the recipient check would stop the next click before the subject question is
    // reached.
    child<QComboBox>(window, "cc")->setEditText("");
    fill(window, "Bob <bob@example.com>", "");
    answer(QMessageBox::No, &text);
    child<QPushButton>(window, "send")->click();
    EXPECT_EQ(text, LoadText(text::kNoSubjectQuestion));

    // A body of a picture alone holds no text.
    fill(window, "Bob <bob@example.com>", "Hi");
    window->setBody("<html><body><img src=\"x.png\"></body></html>", true);
    answer(QMessageBox::No, &text);
    child<QPushButton>(window, "send")->click();
    EXPECT_EQ(text, LoadText(text::kNoTextQuestion));
    EXPECT_TRUE(rows("Outbox").empty());
    ASSERT_FALSE(window.isNull());

    window->setBody("<html><body><p>Hello Bob</p></body></html>", true);
    child<QPushButton>(window, "send")->click();
    ASSERT_EQ(rows("Outbox").size(), 1u);
    EXPECT_EQ(rows("Outbox")[0].subject, "Hi");
    // Six refused clicks came before: three in the loop and one each for Cc, subject and text.
    // Only the seventh, which stored the message, asks for delivery.
    EXPECT_EQ(delivery.count(), 1);
    QTRY_VERIFY(window.isNull()); // closed without asking about drafts
}

TEST_F(SendMailWindow, AnAccountGoneSinceOpeningIsNotReplacedByAnother) {
    QPointer<CSendMailDlg> window = open();
    fill(window, "bob@example.com", "Hi");
    window->setBody("Hello", false);
    // The window was opened for "Home" and must look the account up by that name when sending. An
    // account still stands at position 0, so going by position would send from the wrong one.
    state.accounts.front().accountName = "Renamed"; // as after deleting it and adding another
    QString text;
    answer(QMessageBox::Ok, &text);
    child<QPushButton>(window, "send")->click();
    EXPECT_EQ(text, LoadText(text::kCheckAccountSettings));
    EXPECT_TRUE(rows("Outbox").empty());
    EXPECT_FALSE(window.isNull());
    delete window;
}

TEST_F(SendMailWindow, ClosingAsksWhetherToKeepADraft) {
    QString text;
    QPointer<CSendMailDlg> discarded = open();
    answer(QMessageBox::No, &text);
    // Nothing was typed, yet closing still asks.
    discarded->close();
    EXPECT_EQ(text, LoadText(text::kSaveInDraftsQuestion));
    QTRY_VERIFY(discarded.isNull());
    EXPECT_TRUE(rows("Drafts").empty());

    QPointer<CSendMailDlg> kept = open();
    // A draft needs no recipient; the address checks belong to sending.
    fill(kept, "", "Unfinished");
    answer(QMessageBox::Yes, &text);
    kept->close();
    QTRY_VERIFY(kept.isNull());
    ASSERT_EQ(rows("Drafts").size(), 1u);
    EXPECT_EQ(rows("Drafts")[0].subject, "Unfinished");

    // Escape at the question goes back to the message: nothing is kept and nothing is lost.
    QPointer<CSendMailDlg> escaped = open();
    fill(escaped, "", "Half written");
    whenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    escaped->close();
    EXPECT_EQ(text, LoadText(text::kSaveInDraftsQuestion));
    ASSERT_FALSE(escaped.isNull());
    EXPECT_TRUE(escaped->isVisible());
    EXPECT_EQ(rows("Drafts").size(), 1u);
    EXPECT_EQ(child<QLineEdit>(escaped, "subject")->text(), "Half written");
    answer(QMessageBox::No, &text);
    escaped->close();
    QTRY_VERIFY(escaped.isNull());

    // Without an account nothing can be kept, and the window stays open.
    state.accounts.clear();
    QPointer<CSendMailDlg> orphan = open();
    // Two boxes follow each other here: Yes to the drafts question, then the account message. The
    // second overwrites text, and that is the one checked below.
    answer(QMessageBox::Yes, &text);
    whenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    orphan->close();
    EXPECT_EQ(text, LoadText(text::kCheckAccountSettings));
    EXPECT_FALSE(orphan.isNull());
    delete orphan;
}

TEST_F(SendMailWindow, TextOnlyKeepsTheLinesAndTypedTextNeverBecomesMarkup) {
    QPointer<CSendMailDlg> window = open();
    auto* html = child<HtmlEditor>(window, "htmlEditor");
    auto* text = child<QPlainTextEdit>(window, "textEditor");
    auto* mode = child<QToolButton>(window, "textOnly");
    html->setHtml("<p>first line</p><p>second<br>third</p>");
    // Each click on this button switches the mode and carries the content over to the other
    // editor: to text here, back to HTML after the typed text, and to text once more before
    // sending.
    mode->click();
    EXPECT_FALSE(window->htmlMode());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->toPlainText(), "first line\nsecond\nthird");

    text->setPlainText("<b>not bold</b> & more\nnext");
    mode->click();
    EXPECT_TRUE(window->htmlMode());
    // The tags show up as literal characters, so the typed text was escaped on its way into the
    // HTML editor.
    EXPECT_EQ(html->toPlainText(), "<b>not bold</b> & more\nnext");

    mode->click(); // sent as Text-Only, exactly as typed
    fill(window, "bob@example.com", "Plain");
    child<QPushButton>(window, "send")->click();
    ASSERT_EQ(rows("Outbox").size(), 1u);
    mailkit::MailMessage sent;
    ASSERT_TRUE(sent.LoadEml(rows("Outbox")[0].filePath));
    EXPECT_FALSE(sent.HasHtmlBody());
    QString body = sent.Body();
    if (body.endsWith('\r')) // the parser leaves the CR of the line end before the closing boundary
        body.chop(1);
    // The line break typed as a bare LF is stored as CRLF.
    EXPECT_EQ(body, "<b>not bold</b> & more\r\nnext");
}

TEST_F(SendMailWindow, AnEmoticonTravelsInsideTheMessage) {
    QPointer<CSendMailDlg> window = open();
    auto* gallery = window->findChild<QMenu*>("emoticonGallery");
    ASSERT_NE(gallery, nullptr);
    QAction* first = nullptr;
    for (QAction* action : gallery->actions())
        if (!action->isSeparator() && !first)
            first = action;
    ASSERT_NE(first, nullptr) << "the program's emoticons were not found";
    // Gives the message some text; with a picture alone, the no-text question would come up and
    // hold back the sending.
    child<HtmlEditor>(window, "htmlEditor")->insertPlainText("Look: ");
    first->trigger();
    fill(window, "bob@example.com", "Smile");
    child<QPushButton>(window, "send")->click();
    ASSERT_EQ(rows("Outbox").size(), 1u);
    mailkit::MailMessage sent;
    ASSERT_TRUE(sent.LoadEml(rows("Outbox")[0].filePath));
    // The template's picture and the emoticon.
    EXPECT_GE(sent.NumRelatedItems(), 1);
    // An inline picture shows in its place only if the body refers to it by its Content-ID, so
    // being attached is not enough.
    EXPECT_TRUE(sent.Body().contains("cid:" + sent.GetRelatedContentID(0)));
}

TEST(RecipientChooser, OpensWithEveryContactWhateverGroupSortsFirst) {
    std::vector<CONTACT_INFO> book;
    // "Accounting" sorts before "Family", and Carol has no group at all; she must still be listed
    // while no group is chosen.
    for (const auto& [name, group] :
         {std::pair{"Ann", "Family"}, std::pair{"Bob", "Accounting"}, std::pair{"Carol", ""}}) {
        CONTACT_INFO c;
        c.fields[CONTACT_INFO::Name] = name;
        c.fields[CONTACT_INFO::EMail] = QString(name).toLower() + "@example.com";
        c.fields[CONTACT_INFO::Group] = group;
        book.push_back(c);
    }
    CChooseContactDialog chooser(QString(), book);
    EXPECT_EQ(chooser.findChild<QTreeWidget*>("ContactListCtrl")->topLevelItemCount(), 3);
    auto* filter = chooser.findChild<QComboBox*>("groupFilter");
    EXPECT_EQ(filter->currentData().toInt(), -1); // "All", though "Accounting" sorts before it
    EXPECT_EQ(filter->itemText(0), "Accounting");
    // Position 0 is "Accounting", which holds only Bob.
    filter->setCurrentIndex(0);
    EXPECT_EQ(chooser.findChild<QTreeWidget*>("ContactListCtrl")->topLevelItemCount(), 1);
}

TEST_F(SendMailWindow, RecipientsComeFromTheAddressBook) {
    for (const auto& [name, email, group] : {std::tuple{"Ann Example", "ann@example.com", "Family"},
                                             std::tuple{"Smith, Bob", "bob@example.com", "Family"},
                                             std::tuple{"Carol", "carol@example.com", "Work"}}) {
        CONTACT_INFO c;
        c.fields[CONTACT_INFO::Name] = name;
        c.fields[CONTACT_INFO::EMail] = email;
        c.fields[CONTACT_INFO::Group] = group;
        state.contacts.AddSenderContact(c);
    }
    QPointer<CSendMailDlg> window = open();
    auto* to = child<QComboBox>(window, "to");
    ASSERT_EQ(to->count(), 3);
    EXPECT_EQ(to->itemText(1), "\"Smith, Bob\" <bob@example.com>"); // one recipient, not two

    // "..." beside To: the family group added to what was typed.
    to->setEditText("carol@example.com");
    whenModal<CChooseContactDialog>([](CChooseContactDialog* chooser) {
        auto* groups = chooser->findChild<QTreeWidget*>("GroupListCtrl");
        // Item 0 is "Family", which brings in Ann and Bob but not Carol, whose group is "Work".
        groups->topLevelItem(0)->setSelected(true);
        chooser->findChild<QPushButton*>("addGroups")->click();
        chooser->accept();
    });
    child<QToolButton>(window, "chooseTo")->click();
    // The typed entry stays in front. Contacts from the group are written as bare addresses, so
    // the comma in "Smith, Bob" needs no quoting here.
    EXPECT_EQ(to->currentText(), "carol@example.com, ann@example.com, bob@example.com");
    delete window;
}

TEST_F(SendMailWindow, NeverSmallerThanItsFieldsNeedNorRestoredSo) {
    QWidget small;
    small.resize(350, 250);
    // Plants a stored geometry below the minimum before the window is opened, so that restoring it
    // is covered as well as the resize() further down.
    QSettings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
        .setValue(QStringLiteral("ResizableDialogs/SendMail-Window"), small.saveGeometry());
    std::unique_ptr<CSendMailDlg> window(open());
    window->resize(350, 250);
    EXPECT_GE(window->width(), 560);
    EXPECT_GE(window->height(), 420);
    QTRY_VERIFY(window->isVisible());
    const QRect send = child<QPushButton>(window.get(), "send")->geometry();
    const QRect cancel = child<QPushButton>(window.get(), "cancel")->geometry();
    EXPECT_FALSE(send.intersects(cancel));
    window.reset();
    // Takes the planted geometry away again so that later windows do not restore it.
    QSettings(QStringLiteral("Quillmere"), QStringLiteral("Quillmere"))
        .remove(QStringLiteral("ResizableDialogs"));
}
