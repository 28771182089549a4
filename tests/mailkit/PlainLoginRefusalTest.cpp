#include "ScriptedServer.h"
#include "mailkit/ImapSession.h"
#include "mailkit/Pop3Client.h"
#include "mailkit/SmtpClient.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace quill::mailkit;
using quill::test::ScriptedServer;

namespace {

constexpr char kUser[] = "alice";
constexpr char kPassword[] = "S3cret-Pw";

enum class Protocol { Pop3, Apop, Imap, Smtp, SmtpWithoutLogin };
// What the server does about STARTTLS: leaves it out, refuses it, or says yes and then speaks no TLS.
enum class Server { NoStarttls, RefusesStarttls, AgreesButNoHandshake };

struct Script {
    QByteArray greeting;
    QList<QByteArray> answers;
};

// A server that offers a login of every kind the client knows, and answers whatever comes after
// with success, so that a client that went on to log in would send its credentials.
Script scriptFor(Protocol protocol, Server server) {
    const bool offer = server != Server::NoStarttls;
    switch (protocol) {
    case Protocol::Pop3:
    case Protocol::Apop: {
        // A time stamp in the greeting offers APOP.
        Script s{protocol == Protocol::Apop ? "+OK ready <1896.697170952@mail.example>\r\n" : "+OK ready\r\n",
                 {offer ? "+OK\r\nSTLS\r\nUSER\r\n.\r\n" : "+OK\r\nUSER\r\n.\r\n"}};
        if (offer)
            s.answers << (server == Server::RefusesStarttls ? "-ERR not now\r\n" : "+OK begin TLS\r\n");
        for (int i = 0; i < 6; ++i)
            s.answers << "+OK\r\n";
        return s;
    }
    case Protocol::Imap: {
        Script s{"* OK IMAP4rev1 ready\r\n",
                 {offer ? "* CAPABILITY IMAP4rev1 STARTTLS AUTH=PLAIN\r\n$TAG OK done\r\n"
                        : "* CAPABILITY IMAP4rev1 AUTH=PLAIN\r\n$TAG OK done\r\n"}};
        if (offer)
            s.answers << (server == Server::RefusesStarttls ? "$TAG NO not now\r\n"
                                                            : "$TAG OK begin TLS\r\n");
        for (int i = 0; i < 6; ++i)
            s.answers << "$TAG OK done\r\n";
        return s;
    }
    case Protocol::Smtp:
    case Protocol::SmtpWithoutLogin: {
        Script s{"220 mail.example ESMTP\r\n",
                 {offer ? "250-mail.example\r\n250-STARTTLS\r\n250 AUTH PLAIN LOGIN\r\n"
                        : "250-mail.example\r\n250 AUTH PLAIN LOGIN\r\n"}};
        if (offer)
            s.answers << (server == Server::RefusesStarttls ? "454 TLS not available\r\n"
                                                            : "220 go ahead\r\n");
        if (protocol == Protocol::Smtp)
            s.answers << "235 accepted\r\n";
        s.answers << "250 sender ok\r\n"
                  << "250 recipient ok\r\n"
                  << "354 go on\r\n";
        for (int i = 0; i < 10; ++i) // each line of the message gets one; curl reads the first
            s.answers << "250 ok\r\n";
        return s;
    }
    }
    return {};
}

ServerEndpoint endpointFor(Protocol protocol, int port, bool plainLoginAllowed) {
    ServerEndpoint e;
    e.host = QStringLiteral("127.0.0.1");
    e.port = port;
    if (protocol != Protocol::SmtpWithoutLogin) {
        e.user = QString::fromLatin1(kUser);
        e.password = QString::fromLatin1(kPassword);
    }
    e.plainLoginAllowed = plainLoginAllowed;
    e.connectTimeoutSeconds = 20;
    e.stallTimeoutSeconds = 20;
    return e;
}

struct Outcome {
    bool succeeded = false;
    bool tlsMissing = false;
    QString error;
};

Outcome connectAndLogIn(Protocol protocol, const ServerEndpoint& endpoint) {
    switch (protocol) {
    case Protocol::Pop3:
    case Protocol::Apop: {
        Pop3Client client(endpoint, protocol == Protocol::Apop);
        std::vector<Pop3Listing> listing;
        const bool ok = client.List(listing);
        return {ok, client.tlsMissing(), client.error()};
    }
    case Protocol::Imap: {
        ImapSession session(endpoint);
        const bool ok = session.Connect();
        return {ok, session.tlsMissing(), session.error()};
    }
    case Protocol::Smtp:
    case Protocol::SmtpWithoutLogin: {
        SmtpClient client(endpoint);
        QByteArray message = "Subject: plain\r\n\r\nThe text of the message.\r\n";
        QBuffer device(&message);
        device.open(QIODevice::ReadOnly);
        const bool ok = client.Send("<alice@example.com>", {"<bob@example.com>"}, device);
        return {ok, client.tlsMissing(), client.error()};
    }
    }
    return {};
}

// Whether the bytes a client sent give its password away, in clear or in base64 (alone, as SASL
// LOGIN sends it, or inside a SASL PLAIN answer).
bool revealsPassword(const QByteArray& sent) {
    const QByteArray password(kPassword);
    const QByteArray plain = QByteArray(1, '\0') + kUser + '\0' + password;
    return sent.contains(password) || sent.contains(password.toBase64()) || sent.contains(plain.toBase64()) ||
           sent.contains((QByteArray(kUser) + plain).toBase64());
}

// Whether the client began a login of any kind (the commands as the three protocols name them).
bool beganLogin(const QByteArray& sent) {
    for (const QByteArray& line : sent.split('\n')) {
        const QByteArray upper = line.toUpper();
        const QList<QByteArray> words = upper.split(' ');
        for (const char* command : {"USER", "PASS", "APOP", "AUTH", "LOGIN", "AUTHENTICATE"})
            if (words.value(0) == command || words.value(1) == command) // IMAP puts a tag first
                return true;
    }
    return false;
}

} // namespace

TEST(PlainLoginRefusal, NoServerWithoutWorkingStarttlsEverSeesThePasswordInClearOrBase64) {
    for (const Protocol protocol : {Protocol::Pop3, Protocol::Apop, Protocol::Imap, Protocol::Smtp})
        for (const Server server :
             {Server::NoStarttls, Server::RefusesStarttls, Server::AgreesButNoHandshake}) {
            SCOPED_TRACE(testing::Message() << "protocol " << int(protocol) << ", server " << int(server));
            const Script script = scriptFor(protocol, server);
            ScriptedServer peer(script.greeting, script.answers, {{}, QStringLiteral("127.0.0.1"), 3000});
            const Outcome outcome = connectAndLogIn(protocol, endpointFor(protocol, peer.port(), false));
            peer.stop();
            EXPECT_FALSE(outcome.succeeded);
            EXPECT_FALSE(revealsPassword(peer.received())) << peer.received().toStdString();
            EXPECT_FALSE(beganLogin(peer.received())) << peer.received().toStdString();
            EXPECT_FALSE(peer.received().toUpper().contains("MAIL FROM")); // nothing was sent
            EXPECT_FALSE(peer.received().isEmpty());                       // it did talk to the server
            if (server == Server::AgreesButNoHandshake) { // a failed handshake, reported as such
                EXPECT_FALSE(outcome.error.isEmpty());
                continue;
            }
            EXPECT_TRUE(outcome.tlsMissing);
            EXPECT_TRUE(outcome.error.contains("127.0.0.1")) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.error.contains("password was not sent")) << outcome.error.toStdString();
        }
}

TEST(PlainLoginRefusal, AServerAllowedAPlainLoginGetsItAndMailWithoutLoginStillGoesOutPlain) {
    // The same servers, where a plain login is allowed (loopback, or a host the user listed): the
    // password goes, which also shows that the test above would see it.
    for (const Protocol protocol : {Protocol::Pop3, Protocol::Imap, Protocol::Smtp}) {
        SCOPED_TRACE(int(protocol));
        const Script script = scriptFor(protocol, Server::NoStarttls);
        ScriptedServer peer(script.greeting, script.answers, {{}, QStringLiteral("127.0.0.1"), 3000});
        const Outcome outcome = connectAndLogIn(protocol, endpointFor(protocol, peer.port(), true));
        peer.stop();
        EXPECT_FALSE(outcome.tlsMissing);
        EXPECT_TRUE(revealsPassword(peer.received())) << peer.received().toStdString();
    }
    // SMTP without authentication delivers over a plain connection, as mail servers do.
    const Script script = scriptFor(Protocol::SmtpWithoutLogin, Server::NoStarttls);
    ScriptedServer peer(script.greeting, script.answers, {{}, QStringLiteral("127.0.0.1"), 3000});
    const Outcome outcome = connectAndLogIn(Protocol::SmtpWithoutLogin,
                                            endpointFor(Protocol::SmtpWithoutLogin, peer.port(), false));
    peer.stop();
    EXPECT_TRUE(outcome.succeeded) << outcome.error.toStdString();
    EXPECT_TRUE(peer.received().contains("The text of the message.")) << peer.received().toStdString();
    EXPECT_FALSE(beganLogin(peer.received()));
}
