/*
 * Runs Pop3Client against the live servers of the shared TestServers: listing, retrieving,
 * deleting, logging in and checking certificates. A test adds a user of its own, so the message
 * counts start from an empty mailbox, and builds its endpoint with endpointFor. List comes first,
 * because Retrieve and Delete take the message numbers it reports. Each failure is sorted by
 * loginRefused(): true for a wrong password, false for a certificate that is not accepted.
 */
#include "mailkit/Pop3Client.h"
#include "TestEndpoint.h"
#include "TestServers.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace quill::mailkit;
using namespace quill::test;

namespace {

// Port and TLS mode have to match, so one flag sets both. The CA file decides which authority the
// client accepts, and a null QString gives it no extra one.
ServerEndpoint endpointFor(const QString& user, bool implicitTls, const QString& caFile,
                           const QString& password = QStringLiteral("secret")) {
    const TestServers& servers = TestServers::get();
    return testEndpoint(implicitTls ? servers.pop3sPort : servers.pop3Port, implicitTls, user, caFile,
                        password);
}

} // namespace

TEST(Pop3Client, ListsRetrievesAndDeletesOverEitherKindOfTls) {
    const TestServers& servers = TestServers::get();
    for (const bool implicitTls : {true, false}) {
        const QString user = servers.addUser();
        // A line that starts with a dot travels dot-stuffed and must arrive as written.
        const QByteArray first = testMessage("First", "Hello\r\n.leading dot\r\n..two\r\n");
        servers.deliver(user, first);
        servers.deliver(user, testMessage("Second"));
        {
            // The block bounds the life of the client: its destructor has to run before the count
            // after the block can drop from 2 to 1.
            Pop3Client client(endpointFor(user, implicitTls, servers.caFile), false);
            std::vector<Pop3Listing> listed;
            ASSERT_TRUE(client.List(listed)) << client.error().toStdString();
            ASSERT_EQ(listed.size(), 2u);
            EXPECT_FALSE(listed[0].uidl.isEmpty());
            EXPECT_NE(listed[0].uidl, listed[1].uidl);
            EXPECT_GT(listed[0].size, 0);

            QBuffer bytes;
            bytes.open(QIODevice::WriteOnly);
            qint64 progressed = 0;
            // The callback overwrites progressed at each call, so the comparison below holds if it
            // is given the running total and not the size of the last part.
            ASSERT_TRUE(client.Retrieve(listed[0].number, bytes, [&](qint64 n) { progressed = n; }));
            const QByteArray received = bytes.data();
            // Which of the two messages is listed first is left open. The exact comparison is made
            // when it is the one with the dotted lines.
            EXPECT_TRUE(received.contains("Subject: First") || received.contains("Subject: Second"));
            if (received.contains("Subject: First")) {
                EXPECT_EQ(received, first);
            }
            EXPECT_EQ(progressed, received.size());
            ASSERT_TRUE(client.Delete(listed[0].number));
            EXPECT_EQ(servers.messageCount(user), 2); // removed only when the session ends
        }
        EXPECT_EQ(servers.messageCount(user), 1);
    }
}

TEST(Pop3Client, ApopLogsInAndAWrongPasswordIsALoginFailure) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    servers.deliver(user, testMessage("Hi"));
    std::vector<Pop3Listing> listed;
    // The second constructor argument asks for APOP; the other clients here pass false and log in
    // with user name and password.
    Pop3Client apop(endpointFor(user, true, servers.caFile, "secret"), true);
    ASSERT_TRUE(apop.List(listed)) << apop.error().toStdString();
    EXPECT_EQ(listed.size(), 1u);

    Pop3Client wrong(endpointFor(user, true, servers.caFile, "wrong"), false);
    EXPECT_FALSE(wrong.List(listed));
    EXPECT_TRUE(wrong.loginRefused());
}

TEST(Pop3Client, ACertificateFromAnUnknownAuthorityIsRefusedWithItsReason) {
    const TestServers& servers = TestServers::get();
    const QString user = servers.addUser();
    for (const bool implicitTls : {true, false}) // without the SSL box, STLS is used and checked too
        for (const QString& ca : {QString(), servers.otherCaFile}) {
            // The null name leaves the test authority unknown, and otherCaFile names one that did
            // not issue the server's certificate. Both end before any login, so the failure must
            // not count as a refused one.
            Pop3Client client(endpointFor(user, implicitTls, ca), false);
            std::vector<Pop3Listing> listed;
            EXPECT_FALSE(client.List(listed));
            EXPECT_FALSE(client.loginRefused());
            EXPECT_TRUE(client.error().contains("certificate", Qt::CaseInsensitive))
                << client.error().toStdString();
        }
    // The servers listen on 127.0.0.2 as well, which their certificate does not name.
    for (const bool implicitTls : {true, false}) {
        // The right CA file is given here, so the host name alone can be the reason for the
        // refusal, and the error has to name that host.
        ServerEndpoint wrongName = endpointFor(user, implicitTls, servers.caFile);
        wrongName.host = QStringLiteral("127.0.0.2");
        Pop3Client client(wrongName, false);
        std::vector<Pop3Listing> listed;
        EXPECT_FALSE(client.List(listed));
        EXPECT_TRUE(client.error().contains("certificate", Qt::CaseInsensitive) &&
                    client.error().contains("127.0.0.2"))
            << client.error().toStdString();
    }
}
