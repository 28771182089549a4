#include "mailkit/SmtpClient.h"
#include "TestEndpoint.h"
#include "TestServers.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

using namespace quill::mailkit;
using namespace quill::test;

// Postfix runs only when the tests run as root.
#define SKIP_WITHOUT_POSTFIX(servers)                                                                        \
    if ((servers).smtpPort == 0)                                                                             \
    GTEST_SKIP() << "no SMTP server (the test servers start Postfix only as root)"

namespace {

ServerEndpoint smtpEndpoint(bool implicitTls, const QString& user, const QString& caFile,
                            const QString& password = QStringLiteral("secret")) {
    const TestServers& servers = TestServers::get();
    return testEndpoint(implicitTls ? servers.smtpsPort : servers.smtpPort, implicitTls, user, caFile,
                        password);
}

bool send(SmtpClient& client, const QString& from, const QStringList& to, const QByteArray& message) {
    std::vector<QByteArray> recipients;
    for (const QString& address : to)
        recipients.push_back(address.toUtf8());
    QBuffer buffer;
    buffer.setData(message);
    buffer.open(QIODevice::ReadOnly);
    return client.Send(from.toUtf8(), recipients, buffer);
}

// A message as Dovecot stored it, with CRLF line ends again (its Maildir files end lines in LF).
QByteArray delivered(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().replace("\r\n", "\n").replace("\n", "\r\n");
}

// The trace headers that Postfix and Dovecot's LMTP put on top of a message they deliver.
QByteArray traceHeaders(const QByteArray& message) {
    qsizetype end = 0;
    bool inTrace = false;
    while (end < message.size()) {
        const qsizetype lineEnd = message.indexOf("\r\n", end);
        if (lineEnd < 0)
            break;
        const QByteArray line = message.mid(end, lineEnd - end);
        const bool continued = line.startsWith(' ') || line.startsWith('\t');
        if (!continued) {
            const QByteArray name = line.left(line.indexOf(':')).toLower();
            inTrace = name == "return-path" || name == "delivered-to" || name == "received";
        }
        if (!inTrace)
            break;
        end = lineEnd + 2;
    }
    return message.left(end);
}

QByteArray withoutTrace(const QByteArray& message) {
    return message.mid(traceHeaders(message).size());
}

} // namespace

TEST(SmtpClient, SendsOverEitherKindOfTlsWithAndWithoutLoginAndTheMessageArrivesAsSent) {
    const TestServers& servers = TestServers::get();
    SKIP_WITHOUT_POSTFIX(servers);
    struct Case {
        bool implicitTls;
        bool login;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "implicit TLS " << c.implicitTls << ", login " << c.login);
        const QString sender = servers.addUser();
        const QString recipient = servers.addUser();
        // A line of a single dot would end the message early if it went to the server as it is;
        // lines that start with one or two dots lose one unless curl doubles it on the wire.
        QByteArray message =
            testMessage(QStringLiteral("Grüße"),
                        "Hello\r\n.leading dot\r\n..two dots\r\n.\r\nafter a lone dot\r\nÄnderung\r\n",
                        servers.address(sender));
        // 64 KiB and three bytes: curl reads a message in parts of 64 KiB, and the three dots it
        // doubles in the first part must not cut off the end.
        const QByteArray end = "the end\r\n";
        const qsizetype size = 64 * 1024 + 3;
        while (message.size() + 2 * 78 + end.size() < size)
            message += QByteArray(76, 'x') + "\r\n";
        message += QByteArray(size - message.size() - end.size() - 2, 'y') + "\r\n" + end;
        // Without a user name the endpoint still has a password: there must be no login.
        SmtpClient client(smtpEndpoint(c.implicitTls, c.login ? sender : QString(), servers.caFile));
        ASSERT_TRUE(send(client, servers.address(sender), {servers.address(recipient)}, message))
            << client.error().toStdString();

        ASSERT_TRUE(servers.waitForMessages(recipient, 1));
        const QStringList files = servers.messageFiles(recipient);
        ASSERT_EQ(files.size(), 1);
        const QByteArray arrived = delivered(files[0]);
        EXPECT_EQ(withoutTrace(arrived), message);
        // Postfix names the protocol in its Received header: ESMTPS over TLS, ESMTPSA after a login.
        const QByteArray trace = traceHeaders(arrived);
        EXPECT_TRUE(trace.contains(c.login ? "with ESMTPSA" : "with ESMTPS id")) << trace.toStdString();
        EXPECT_TRUE(trace.contains("Return-Path: <" + servers.address(sender).toUtf8() + ">"));
    }
}

TEST(SmtpClient, EveryRecipientOfOneMessageGetsItAlsoOneNamedInNoHeader) {
    const TestServers& servers = TestServers::get();
    SKIP_WITHOUT_POSTFIX(servers);
    const QString sender = servers.addUser();
    const QStringList users = {servers.addUser(), servers.addUser(), servers.addUser()};
    // The third is a blind copy: the caller has taken the Bcc header away.
    const QByteArray message = "From: " + servers.address(sender).toUtf8() +
                               "\r\nTo: " + servers.address(users[0]).toUtf8() +
                               "\r\nCc: " + servers.address(users[1]).toUtf8() +
                               "\r\nSubject: For three\r\nDate: Thu, 05 Mar 2026 14:30:02 +0100\r\n"
                               "Message-ID: <three@example.com>\r\n\r\nHello all\r\n";
    SmtpClient client(smtpEndpoint(false, sender, servers.caFile));
    ASSERT_TRUE(send(client, servers.address(sender),
                     {servers.address(users[0]), servers.address(users[1]), servers.address(users[2])},
                     message))
        << client.error().toStdString();
    for (const QString& user : users) {
        ASSERT_TRUE(servers.waitForMessages(user, 1)) << user.toStdString();
        const QStringList files = servers.messageFiles(user);
        ASSERT_EQ(files.size(), 1);
        const QByteArray arrived = delivered(files[0]);
        EXPECT_EQ(withoutTrace(arrived), message);
    }
}

TEST(SmtpClient, ARefusedRecipientFailsTheWholeMessageWithTheServersReason) {
    const TestServers& servers = TestServers::get();
    SKIP_WITHOUT_POSTFIX(servers);
    struct Case {
        const char* name;
        bool login;
        QString refused;
        const char* reply; // the start of the server's reply
    };
    const QString unknown = QStringLiteral("nobody@") + servers.mailDomain;
    for (const Case& c : {
             Case{"an unknown user of the server's domain", true, unknown, "550 5.1.1 <"},
             // Without a user name there is no login, whatever the password: another domain is
             // then refused too.
             Case{"another domain without login", false, QStringLiteral("someone@example.org"),
                  "554 5.7.1 <someone@example.org>: Relay access denied"},
         }) {
        SCOPED_TRACE(c.name);
        const QString sender = servers.addUser();
        const QString user = servers.addUser();
        ServerEndpoint endpoint = smtpEndpoint(false, c.login ? sender : QString(), servers.caFile);
        SmtpClient client(endpoint);
        // The recipient the server takes comes first: the refusal comes after it was accepted.
        EXPECT_FALSE(send(client, servers.address(sender), {servers.address(user), c.refused},
                          testMessage("Refused", "Hello\r\n", servers.address(sender))));
        EXPECT_FALSE(client.loginRefused());
        EXPECT_TRUE(client.error().startsWith(c.reply)) << client.error().toStdString();
        EXPECT_TRUE(client.error().contains(c.refused)) << client.error().toStdString();

        // The same client goes on; the refused message went to nobody, so the next one is the
        // only message there.
        ASSERT_TRUE(send(client, servers.address(sender), {servers.address(user)},
                         testMessage("Next", "Hello\r\n", servers.address(sender))))
            << client.error().toStdString();
        ASSERT_TRUE(servers.waitForMessages(user, 1));
        const QStringList files = servers.messageFiles(user);
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(delivered(files[0]).contains("\r\nSubject: Next\r\n"));
    }
}

TEST(SmtpClient, AWrongPasswordIsALoginFailure) {
    const TestServers& servers = TestServers::get();
    SKIP_WITHOUT_POSTFIX(servers);
    const QString user = servers.addUser();
    SmtpClient client(smtpEndpoint(true, user, servers.caFile, QStringLiteral("Wr0ngPassw0rd")));
    EXPECT_FALSE(send(client, servers.address(user), {servers.address(user)}, testMessage("Not sent")));
    EXPECT_TRUE(client.loginRefused());
    EXPECT_TRUE(client.error().startsWith("535 ")) << client.error().toStdString();
    EXPECT_FALSE(client.error().contains("Wr0ngPassw0rd")); // nor its base64 form, which curl never shows
}

TEST(SmtpClient, ACertificateFromAnUnknownAuthorityIsRefused) {
    const TestServers& servers = TestServers::get();
    SKIP_WITHOUT_POSTFIX(servers);
    const QString user = servers.addUser();
    for (const bool implicitTls : {true, false}) // without implicit TLS, STARTTLS is used and checked
        for (const QString& ca : {QString(), servers.otherCaFile}) {
            SCOPED_TRACE(testing::Message() << "implicit TLS " << implicitTls << ", CA " << ca.toStdString());
            SmtpClient client(smtpEndpoint(implicitTls, user, ca));
            EXPECT_FALSE(
                send(client, servers.address(user), {servers.address(user)}, testMessage("Not sent")));
            EXPECT_FALSE(client.loginRefused());
            EXPECT_TRUE(client.error().contains("certificate", Qt::CaseInsensitive))
                << client.error().toStdString();
        }
    // The servers listen on 127.0.0.2 as well, which their certificate does not name.
    for (const bool implicitTls : {true, false}) {
        ServerEndpoint wrongName = smtpEndpoint(implicitTls, user, servers.caFile);
        wrongName.host = QStringLiteral("127.0.0.2");
        SmtpClient client(wrongName);
        EXPECT_FALSE(send(client, servers.address(user), {servers.address(user)}, testMessage("Not sent")));
        EXPECT_TRUE(client.error().contains("certificate", Qt::CaseInsensitive) &&
                    client.error().contains("127.0.0.2"))
            << client.error().toStdString();
    }
    // Had any of them been sent, it would be there by the time this one is.
    SmtpClient client(smtpEndpoint(true, user, servers.caFile));
    ASSERT_TRUE(send(client, servers.address(user), {servers.address(user)}, testMessage("Sent")))
        << client.error().toStdString();
    ASSERT_TRUE(servers.waitForMessages(user, 1));
    EXPECT_EQ(servers.messageCount(user), 1);
}

TEST(SmtpClient, OneClientSendsSeveralMessagesAndBareLineEndsGoOutAsCrLf) {
    const TestServers& servers = TestServers::get();
    SKIP_WITHOUT_POSTFIX(servers);
    const QString user = servers.addUser();
    SmtpClient client(smtpEndpoint(false, user, servers.caFile));
    // Postfix also takes a bare LF as a line end: sent as it is, the lone dot would end this
    // message there and the rest would reach the server as commands.
    const QByteArray first =
        testMessage("First", "One\n.\nRCPT TO:<x@example.org>\rthree\r\n", servers.address(user));
    QByteArray firstAsSent = first;
    firstAsSent.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    const QByteArray second = testMessage("Second", "Two\r\n", servers.address(user));
    ASSERT_TRUE(send(client, servers.address(user), {servers.address(user)}, first))
        << client.error().toStdString();
    ASSERT_TRUE(send(client, servers.address(user), {servers.address(user)}, second))
        << client.error().toStdString();
    ASSERT_TRUE(servers.waitForMessages(user, 2));
    QList<QByteArray> arrived;
    for (const QString& file : servers.messageFiles(user))
        arrived << withoutTrace(delivered(file));
    ASSERT_EQ(arrived.size(), 2);
    EXPECT_TRUE(arrived.contains(firstAsSent));
    EXPECT_TRUE(arrived.contains(second));
}
