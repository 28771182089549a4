/*
 * Runs the IMAP session against real test servers, over implicit TLS and STARTTLS, and checks the
 * mailbox name encoding on its own. The main test walks one user's mailbox through a whole life:
 * search, fetch, copy, delete, expunge and append, where later steps rely on the UIDs and the
 * selected mailbox left by earlier ones. The connection tests tell two failures apart: a
 * certificate that is not accepted, found before any login, and a password the server refuses.
 */
#include "mailkit/ImapSession.h"
#include "TestEndpoint.h"
#include "TestServers.h"
#include "mailkit/HeaderBlock.h"

#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace quill::mailkit;
using namespace quill::test;

namespace {

// The two kinds of TLS live on different ports, so the port must follow the flag. An empty caFile
// names no certificate authority of the test servers, which the refusal tests use.
ServerEndpoint imapEndpoint(const QString& user, bool implicitTls, const QString& caFile,
                            const QString& password = QStringLiteral("secret")) {
    const TestServers& servers = TestServers::get();
    return testEndpoint(implicitTls ? servers.imapsPort : servers.imapPort, implicitTls, user, caFile,
                        password);
}

} // namespace

TEST(ImapSession, SearchesFetchesAndChangesMailboxesOverEitherKindOfTls) {
    const TestServers& servers = TestServers::get();
    for (const bool implicitTls : {true, false}) {
        // A new user for each pass, so the exact message counts below are not disturbed by the
        // other pass.
        const QString user = servers.addUser();
        const QByteArray first = testMessage("First", "Hello\r\n.dot line\r\n");
        servers.deliver(user, first, "INBOX", true);
        servers.deliver(user, testMessage("Second"));
        ImapSession session(imapEndpoint(user, implicitTls, servers.caFile));
        ASSERT_TRUE(session.Connect()) << session.error().toStdString();

        uint32_t validity = 0;
        ASSERT_TRUE(session.SelectMailbox("INBOX", &validity));
        EXPECT_NE(validity, 0u);
        std::vector<uint32_t> uids;
        // Without a lower bound the search returns the whole mailbox; with a UID it returns only
        // messages above that one.
        ASSERT_TRUE(session.Search(std::nullopt, uids));
        ASSERT_EQ(uids.size(), 2u);
        std::vector<uint32_t> newer;
        ASSERT_TRUE(session.Search(uids[0], newer));
        EXPECT_EQ(newer, std::vector<uint32_t>{uids[1]});
        ASSERT_TRUE(session.Search(uids[1], newer));
        EXPECT_TRUE(newer.empty()); // "UID n:*" names the newest message too; it is not new

        std::vector<ImapFlags> flags;
        ASSERT_TRUE(session.FetchFlags(uids, flags));
        ASSERT_EQ(flags.size(), 2u);
        int seen = 0;
        // Exactly one message may carry the flag: only the first was delivered with the last
        // argument true.
        for (const ImapFlags& f : flags)
            seen += f.flags.contains("\\Seen");
        EXPECT_EQ(seen, 1);

        std::vector<QByteArray> bodies;
        ASSERT_TRUE(session.FetchMessages(uids, [&](uint32_t, const QByteArray& m) {
            bodies.push_back(m);
            return true;
        }));
        ASSERT_EQ(bodies.size(), 2u);
        // Either order is accepted, as the deliveries are not assumed to get their UIDs in the
        // order of the calls.
        EXPECT_TRUE(bodies[0] == first || bodies[1] == first);
        // Fetching did not mark the other one seen.
        ASSERT_TRUE(session.FetchFlags(uids, flags));
        seen = 0;
        for (const ImapFlags& f : flags)
            seen += f.flags.contains("\\Seen");
        EXPECT_EQ(seen, 1);

        // The name needs both special cases of the wire encoding, the umlaut and the ampersand.
        // Finding it again in the list proves that encoding and decoding agree with the server.
        const QString archive = QString::fromUtf8("Entwürfe & Co");
        ASSERT_TRUE(session.CreateMailbox(archive)) << session.error().toStdString();
        std::vector<QString> names;
        ASSERT_TRUE(session.ListMailboxes(names));
        EXPECT_NE(std::find(names.begin(), names.end(), archive), names.end());
        std::vector<uint32_t> byId;
        // Looking the first message up by its Message-ID gives its UID whatever order the two were
        // stored in.
        const QByteArray firstId = headerFieldValue(first, "Message-ID").value();
        ASSERT_TRUE(session.SearchMessageId(firstId, byId));
        ASSERT_EQ(byId.size(), 1u);
        const uint32_t firstUid = byId[0];
        EXPECT_NE(std::find(uids.begin(), uids.end(), firstUid), uids.end());
        ASSERT_TRUE(session.Copy({firstUid}, archive));
        // Another client marked the second message deleted too; only the one asked for goes.
        ASSERT_TRUE(session.SetDeleted(uids));
        // Both messages are marked deleted by now, so a plain EXPUNGE would remove both and leave
        // 0. The count of 1 shows that only the named UID went.
        ASSERT_TRUE(session.Expunge({firstUid}));
        EXPECT_EQ(servers.messageCount(user), 1);
        ASSERT_TRUE(session.SearchMessageId(firstId, byId));
        EXPECT_TRUE(byId.empty()); // the first one is gone
        ASSERT_TRUE(session.AppendMessage(archive, testMessage("Appended")));
        ASSERT_TRUE(session.SelectMailbox(archive));
        ASSERT_TRUE(session.Search(std::nullopt, uids));
        // The copy made before the expunge and the appended message; the copy outlives its
        // original in INBOX.
        EXPECT_EQ(uids.size(), 2u);
        // Leave the archive first, so that the mailbox being deleted is not the selected one.
        ASSERT_TRUE(session.SelectMailbox("INBOX"));
        ASSERT_TRUE(session.DeleteMailbox(archive));
        EXPECT_FALSE(session.SelectMailbox("No such mailbox"));
    }
}

TEST(ImapSession, RefusesUnknownCertificatesAndWrongPasswords) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    for (const bool implicitTls : {true, false}) // STARTTLS is checked as well
        for (const QString& ca : {QString(), servers.otherCaFile}) {
            ImapSession session(imapEndpoint(user, implicitTls, ca));
            EXPECT_FALSE(session.Connect());
            EXPECT_FALSE(session.loginRefused());
            EXPECT_TRUE(session.error().contains("certificate")) << session.error().toStdString();
        }
    for (const bool implicitTls : {true, false}) {
        ServerEndpoint byAddress = imapEndpoint(user, implicitTls, servers.caFile);
        byAddress.host = QStringLiteral("127.0.0.1"); // named in the certificate: accepted
        ImapSession session(byAddress);
        EXPECT_TRUE(session.Connect()) << session.error().toStdString();
        // The servers listen on 127.0.0.2 as well, which their certificate does not name.
        byAddress.host = QStringLiteral("127.0.0.2");
        ImapSession wrongName(byAddress);
        EXPECT_FALSE(wrongName.Connect());
        EXPECT_FALSE(wrongName.loginRefused());
        EXPECT_TRUE(wrongName.error().contains("certificate") && wrongName.error().contains("mismatch"))
            << wrongName.error().toStdString();
    }

    // With the right authority the certificate passes, so the failure can only come from the
    // password.
    ImapSession wrong(imapEndpoint(user, true, servers.caFile, "wrong"));
    EXPECT_FALSE(wrong.Connect());
    EXPECT_TRUE(wrong.loginRefused());
}

TEST(ImapSession, ChecksTheCertificateBeforeItReadsTheGreeting) {
    // A TLS server whose certificate this client does not trust, and whose greeting would end the
    // connection with its own words: the client must stop at the certificate, having read nothing.
    const TestServers& servers = TestServers::get();
    const QString tls = QFileInfo(servers.caFile).absolutePath();
    QTcpServer probe; // a free port for it
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    // The probe has to give the port up before openssl can bind it.
    probe.close();
    QProcess server;
    server.start("openssl", {"s_server", "-naccept", "1", "-accept", QStringLiteral("127.0.0.1:%1").arg(port),
                             "-cert", tls + "/server.pem", "-key", tls + "/server.key"});
    ASSERT_TRUE(server.waitForStarted());
    QByteArray printed;
    // s_server prints ACCEPT once it listens. Connecting sooner could fail for want of a listener,
    // which says nothing about certificates. The loop also ends when 30 seconds pass without
    // output or the process exits, and the assertion after it catches that.
    while (!printed.contains("ACCEPT") && server.waitForReadyRead(30000))
        printed += server.readAllStandardOutput();
    ASSERT_TRUE(printed.contains("ACCEPT")) << printed.toStdString();
    // s_server passes its standard input on to the connected client, so this line plays the
    // greeting.
    server.write("* BYE the greeting was read\r\n");

    ServerEndpoint endpoint = testEndpoint(port, true, "user", QString());
    endpoint.host = QStringLiteral("127.0.0.1");
    ImapSession session(endpoint);
    EXPECT_FALSE(session.Connect());
    EXPECT_TRUE(session.error().contains("certificate")) << session.error().toStdString();
    // Had the client read on, the error would carry the words of the greeting.
    EXPECT_FALSE(session.error().contains("greeting was read")) << session.error().toStdString();
    server.kill();
    server.waitForFinished();
}

TEST(ImapSession, MailboxNamesInModifiedUtf7) {
    const struct {
        const char* decoded;
        const char* wire;
    } cases[] = {
        {"INBOX", "INBOX"},
        {"Entwürfe", "Entw&APw-rfe"},
        {"A & B", "A &- B"},
        {"日本語", "&ZeVnLIqe-"},
        {"~peter/mail/台北/日本語", "~peter/mail/&U,BTFw-/&ZeVnLIqe-"},
    };
    // Checked in both directions. The ampersand starts an encoded run, so a literal one is written
    // "&-"; inside a run a comma replaces the slash of Base64, as in "&U,BTFw-".
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeMailboxName(QString::fromUtf8(c.decoded)), QByteArray(c.wire)) << c.decoded;
        EXPECT_EQ(DecodeMailboxName(c.wire), QString::fromUtf8(c.decoded)) << c.wire;
    }
}
