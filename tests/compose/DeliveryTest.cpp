// Delivery through the real Postfix of the test servers, read back from Dovecot's mailboxes.
#include "ReceiveFixture.h"
#include "retrieval/OutboxDelivery.h"
#include "compose/OutgoingStore.h"
#include "mailkit/MailMessage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;
using mailkit::MailMessage;

namespace {

// A plain struct and not a gtest fixture, so a test can make one for each case or two side by
// side, each with its own accounts and data root. The mail servers are shared by all of them. A
// test sets up a sender, stores messages with compose(), sends them with deliver(), and then looks
// at both ends: the local folders through rows() and the recipient's mailbox through received().
struct Delivery : ReceiveFixture {
    const TestServers& servers = TestServers::get();

    // An account that sends as `user` through Postfix.
    ACCOUNT_INFO& sender(const QString& user, bool implicitTls, bool imap = false) {
        ACCOUNT_INFO& account = addSender(user, implicitTls, imap);
        // A fixed name by default; a test that needs another one sets it through the returned
        // reference.
        account.displayName = "Ann Example";
        return account;
    }
    StoredMessage compose(const ACCOUNT_INFO& account, ComposedMessage m) const {
        // Only files the message in the Outbox. A failure is recorded but the result is still
        // returned, so the test goes on to its own checks.
        const StoredMessage stored = StoreComposedMessage(StoreKind::Outbox, m, account, root);
        EXPECT_TRUE(stored.stored) << stored.error.toStdString();
        return stored;
    }
    DeliveryOutcome deliver() const {
        // Each call gets a context of its own. A test that needs callbacks in the context builds
        // one itself and calls DeliverAllOutboxes directly.
        ReceiveContext c = context();
        return DeliverAllOutboxes(c);
    }
    std::vector<MAIL_INFO> rows(const ACCOUNT_INFO& account, const QString& folder) const {
        std::vector<MAIL_INFO> r;
        // Read from the folder's stored index each time, so a row shows what delivery wrote and
        // not what the test holds in memory.
        LoadIndex(r, folderOf(account, folder));
        return r;
    }
    MailMessage received(const QString& user) const {
        // Delivery to the mailbox goes on after the SMTP server has taken the message, hence the
        // wait. Only the first file is read, so the user should have received just one message.
        EXPECT_TRUE(servers.waitForMessages(user, 1));
        MailMessage m;
        // value(0) gives an empty path when no file has arrived, so loading fails as a check and
        // does not read past the end of the list.
        EXPECT_TRUE(m.LoadEml(servers.messageFiles(user).value(0)));
        return m;
    }
};

ComposedMessage message(const QString& to, const QString& subject, const QString& body, bool html = false) {
    ComposedMessage m;
    m.to = to;
    m.subject = subject;
    m.body = body;
    m.htmlMode = html;
    return m;
}

} // namespace

TEST(Delivery, EveryCharacterArrivesAndBccStaysHidden) {
    // The cases cover accented Latin, Cyrillic, Japanese and emoji, with both kinds of connection.
    // The last body is HTML, recognised below by its leading "<p>".
    const struct {
        bool implicitTls;
        const char* name;
        const char* subject;
        const char* body;
    } cases[] = {
        {false, "Jürgen Müller", "Grüße aus Köln – café", "Schöne Grüße\nÄÖÜ äöü ß"},
        {true, "Дмитрий Иванов", "Привет из Москвы", "Как дела?\nВсё хорошо."},
        {false, "山田太郎", "日本語の件名です", "こんにちは。\n元気ですか？"},
        {true, "Emoji 😀", "Party 🎉🎂 time", "<p>See you 😀 &amp; bring cake</p>"},
    };
    for (const auto& c : cases) {
        // New for each case, with new users, so each mailbox and the Outbox hold one message of
        // this case only.
        Delivery d;
        const QString from = d.servers.addUser(), to = d.servers.addUser(), cc = d.servers.addUser(),
                      bcc = d.servers.addUser();
        ACCOUNT_INFO& account = d.sender(from, c.implicitTls);
        // The same name serves as sender and as recipient, so both address headers are tested with
        // it.
        account.displayName = QString::fromUtf8(c.name);
        const bool html = QByteArray(c.body).startsWith("<p>");
        ComposedMessage m = message(QString::fromUtf8(c.name) + " <" + d.servers.address(to) + ">",
                                    QString::fromUtf8(c.subject), QString::fromUtf8(c.body), html);
        m.cc = d.servers.address(cc);
        m.bcc = d.servers.address(bcc);
        const StoredMessage stored = d.compose(account, m);

        const DeliveryOutcome outcome = d.deliver();
        EXPECT_EQ(outcome.sent, 1) << c.subject;
        // The text after << is evaluated only when the check fails, and then `failed` has a first
        // element.
        EXPECT_TRUE(outcome.failed.empty()) << outcome.failed.front().error.toStdString();
        // All three must get a copy, the hidden recipient included, though the header does not
        // name that one.
        for (const QString& user : {to, cc, bcc}) {
            const MailMessage arrived = d.received(user);
            EXPECT_EQ(arrived.GetDecodedHeaderField("Subject"), QString::fromUtf8(c.subject));
            EXPECT_EQ(arrived.FromName(), QString::fromUtf8(c.name));
            EXPECT_EQ(arrived.To().value(0).name, QString::fromUtf8(c.name));
            // Dovecot keeps its files with LF line ends.
            EXPECT_TRUE(arrived.Body().remove(u'\r').startsWith(QString::fromUtf8(c.body))) << c.subject;
            // "m" lets ^ match at the start of each header line, and "i" ignores case, so a Bcc
            // line is found wherever it stands.
            EXPECT_FALSE(QRegularExpression("(?im)^bcc:").match(arrived.RawHeader()).hasMatch()) << c.subject;
            // The whole raw file is searched, which also covers header lines added by the servers
            // on the way. The hidden recipient's own copy is left out, as it may name its own
            // address.
            if (user != bcc) { // no header of the others' copies names the hidden recipient
                EXPECT_FALSE(readBytes(d.servers.messageFiles(user).value(0))
                                 .contains(d.servers.address(bcc).toUtf8()));
            }
        }
        // Filed into Sent Items right away, the Bcc still on record there.
        EXPECT_TRUE(d.rows(account, "Outbox").empty());
        const std::vector<MAIL_INFO> sent = d.rows(account, "Sent Items");
        ASSERT_EQ(sent.size(), 1u);
        // The file keeps its name when it moves, so the sent message can be traced back to the one
        // composed.
        EXPECT_EQ(QFileInfo(sent[0].filePath).fileName(), QFileInfo(stored.filePath).fileName());
        EXPECT_FALSE(QFileInfo::exists(stored.filePath));
        EXPECT_TRUE(readBytes(sent[0].filePath).contains(d.servers.address(bcc).toUtf8()));
    }
}

TEST(Delivery, AFailedMessageStaysInTheOutboxWithTheServersReason) {
    Delivery d;
    const QString from = d.servers.addUser(), to = d.servers.addUser();
    ACCOUNT_INFO& account = d.sender(from, true);
    // No user of this name was added, so the server refuses the recipient while the login and the
    // other message succeed.
    const StoredMessage refused =
        d.compose(account, message("nobody@" + d.servers.mailDomain, "Refused", "x"));
    d.compose(account, message(d.servers.address(to), "Fine", "y"));

    DeliveryOutcome outcome = d.deliver();
    EXPECT_EQ(outcome.sent, 1); // a refused recipient fails its own message only
    ASSERT_EQ(outcome.failed.size(), 1u);
    EXPECT_EQ(outcome.failed[0].file, refused.filePath);
    // 550 is the SMTP reply for a mailbox that is not available.
    EXPECT_TRUE(outcome.failed[0].error.contains("550")) << outcome.failed[0].error.toStdString();
    ASSERT_EQ(outcome.reports.size(), 1);
    // Not a login fault: the report says what failed, not to check the password.
    EXPECT_TRUE(outcome.reports[0].contains("Sending from the account 'Pop 0' through localhost failed."))
        << outcome.reports[0].toStdString();
    EXPECT_TRUE(outcome.reports[0].contains("550"));
    // Only the refused message is left, and its file is where it was, so it can be tried again.
    ASSERT_EQ(d.rows(account, "Outbox").size(), 1u);
    EXPECT_EQ(d.rows(account, "Outbox")[0].filePath, refused.filePath);
    EXPECT_TRUE(QFileInfo::exists(refused.filePath));
    EXPECT_EQ(d.rows(account, "Sent Items").size(), 1u);

    // A wrong password: nothing goes, nothing is filed, everything waits for the next pass.
    Delivery wrong;
    // The first account of a second data root, hence again 'Pop 0' in the report below. The
    // recipient comes from the first one, which works because the servers are shared.
    ACCOUNT_INFO& locked = wrong.sender(wrong.servers.addUser(), false);
    locked.smtpPassword = "wrong";
    wrong.compose(locked, message(wrong.servers.address(to), "One", "1"));
    wrong.compose(locked, message(wrong.servers.address(to), "Two", "2"));
    outcome = wrong.deliver();
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_EQ(outcome.failed.size(), 2u);
    EXPECT_TRUE(outcome.failed[0].error.contains("535")) << outcome.failed[0].error.toStdString();
    // Two messages failed, but for one reason: each has its entry in `failed`, while the account
    // gets a single report.
    ASSERT_EQ(outcome.reports.size(), 1);
    EXPECT_TRUE(outcome.reports[0].startsWith("SMTP login for account 'Pop 0' failed!"));
    EXPECT_EQ(wrong.rows(locked, "Outbox").size(), 2u);
    EXPECT_TRUE(wrong.rows(locked, "Sent Items").empty());
}

// A password typed at the prompt is kept for the run once the server took the login, even when it
// then refused the message; a refused login forgets it.
TEST(Delivery, ATypedPasswordCountsAsTakenOnceTheLoginSucceeds) {
    struct Case {
        const char* what;
        const char* typed;
        bool refusedRecipient;
        // The calls of passwordAnswered that are expected, in order. Every case sends two
        // messages, yet lists one answer, because a password is judged once per pass and not once
        // per message.
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {"wrong password", "wrong", false, {false}},
        {"recipient refused", "secret", true, {true}},
        {"two messages sent", "secret", false, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Delivery d;
        ACCOUNT_INFO& account = d.sender(d.servers.addUser(), false);
        // An empty password is what makes delivery ask for one.
        account.smtpPassword.clear();
        const QString to =
            c.refusedRecipient ? "nobody@" + d.servers.mailDomain : d.servers.address(d.servers.addUser());
        d.compose(account, message(to, "One", "1"));
        d.compose(account, message(to, "Two", "2"));
        ReceiveContext context = d.context();
        int asked = 0;
        // Stands in for the prompt: it counts the questions and gives the same password each time,
        // so a second question would show in `asked`.
        context.askPassword = [&](const ACCOUNT_INFO&, const QString&) {
            ++asked;
            return std::optional<QString>(QString::fromLatin1(c.typed));
        };
        std::vector<bool> answers;
        context.passwordAnswered = [&](const ACCOUNT_INFO&, const QString& password, bool accepted) {
            EXPECT_EQ(password, c.typed);
            answers.push_back(accepted);
        };
        DeliverAllOutboxes(context);
        // Two messages, one question. An accepted password serves the second message too, and
        // after a refused one the pass does not ask again.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(answers, c.answers);
    }
}

TEST(Delivery, WithoutAuthenticationNoLoginIsMade) {
    Delivery d;
    const QString to = d.servers.addUser();
    ACCOUNT_INFO& account = d.sender(d.servers.addUser(), false);
    account.smtpAuth = 0;
    account.smtpPassword = "wrong"; // never used
    d.compose(account, message(d.servers.address(to), "No login", "z"));
    // With the wrong password stored, the message can go out only if no login was tried.
    EXPECT_EQ(d.deliver().sent, 1);
    EXPECT_EQ(d.received(to).GetDecodedHeaderField("Subject"), "No login");
}

TEST(Delivery, AnImapAccountKeepsItsSentMessageInTheServersSentMailbox) {
    // The mailbox the server marks \Sent, else "Sent"; its local folder is there at once.
    for (const char* marked : {"", "Sent Messages"}) {
        SCOPED_TRACE(marked);
        Delivery d;
        const QString from = d.servers.addUser(), to = d.servers.addUser();
        const QString sentMailbox = *marked ? QString(marked) : QString("Sent");
        // Delivering into the mailbox gives it one message beforehand, so the count below is 2
        // where the other case has 1.
        if (*marked)
            d.servers.deliver(from, testMessage("Sent earlier"), marked, true);
        ACCOUNT_INFO& account = d.sender(from, true, true);
        const StoredMessage stored = d.compose(account, message(d.servers.address(to), "Via IMAP", "w"));
        const DeliveryOutcome outcome = d.deliver();
        EXPECT_EQ(outcome.sent, 1);
        EXPECT_TRUE(outcome.reports.isEmpty()) << outcome.reports.join("\n").toStdString();
        EXPECT_TRUE(d.rows(account, "Outbox").empty());
        EXPECT_FALSE(QFileInfo::exists(stored.filePath));
        // For this account the local file is not moved into another folder: it stays beside its
        // old place with ".sent" added, and the index no longer lists it.
        EXPECT_TRUE(QFileInfo::exists(stored.filePath + ".sent"));
        EXPECT_EQ(d.servers.messageCount(from, sentMailbox), *marked ? 2 : 1);
        // The sum over both mailboxes catches a second copy. With "Sent Messages" marked, 0 + 2 is
        // right, while a further copy in "Sent" would make it 3.
        EXPECT_EQ(d.servers.messageCount(from, "Sent") + d.servers.messageCount(from, "Sent Messages"),
                  *marked ? 2 : 1); // nowhere else
        // The local folder for the mailbox was not there before, so this pass must report both
        // that a folder was added and, below, that this one changed.
        EXPECT_TRUE(outcome.foldersAdded);
        const QString folder = d.folderOf(account, sentMailbox);
        ASSERT_TRUE(QFileInfo(folder).isDir());
        EXPECT_TRUE(std::any_of(outcome.changedFolders.begin(), outcome.changedFolders.end(),
                                [&](const QString& changed) { return SameFolder(changed, folder); }));
    }
}
