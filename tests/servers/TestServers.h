#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quill::test {

// The mail servers started for the network tests (tests/servers/mailservers, a CTest fixture):
// their ports and certificate authority, and the users and Maildirs tests make for themselves.
class TestServers {
public:
    // Reads the servers' description from the build's server folder (or the one named by
    // QUILLMERE_TEST_SERVERS).
    static const TestServers& get();
    // Servers of the calling test alone (for restarts the other tests must not see), their state
    // beside the shared ones; stopped by stopPrivate().
    static TestServers startPrivate();
    void stopPrivate() const;

    int imapPort = 0;
    int imapsPort = 0;
    int pop3Port = 0;
    int pop3sPort = 0;
    int smtpPort = 0;    // SMTP with STARTTLS; 0 when Postfix does not run (it needs root)
    int smtpsPort = 0;   // SMTP over implicit TLS
    QString mailDomain;  // the users receive mail at user@mailDomain
    QString caFile;      // the authority that signed the servers' certificate
    QString otherCaFile; // an authority that signed nothing of theirs

    // A mail user no other test uses, with the password "secret"; returns its name.
    QString addUser() const;
    // Puts a message into a mailbox of the user's Maildir ("INBOX" or another mailbox name), as a
    // delivery would; returns the file's path.
    QString deliver(const QString& user, const QByteArray& message,
                    const QString& mailbox = QStringLiteral("INBOX"), bool seen = false) const;
    // The Maildir folder of a user's mailbox.
    QString maildir(const QString& user, const QString& mailbox = QStringLiteral("INBOX")) const;
    // Number of messages in a mailbox of the user's Maildir.
    int messageCount(const QString& user, const QString& mailbox = QStringLiteral("INBOX")) const;
    // The user's mail address on the SMTP server.
    QString address(const QString& user) const { return user + "@" + mailDomain; }
    // Waits until the user's Inbox holds at least `count` messages (Postfix delivers after it has
    // accepted a message); false when they are not all there after `seconds`.
    bool waitForMessages(const QString& user, int count, int seconds = 30) const;
    // The files of the messages in a mailbox of the user's Maildir (new/ and cur/), sorted by name.
    QStringList messageFiles(const QString& user, const QString& mailbox = QStringLiteral("INBOX")) const;
    // Stops and starts the servers again on the same ports (private servers only).
    void restart() const;

private:
    static TestServers read(const QString& state);

    QString state_;
    int userCount_ = 0;
    QString homes_;
    int mailUid_ = -1;
    int mailGid_ = -1;
};

// A small message with the given subject and body.
QByteArray testMessage(const QString& subject, const QByteArray& body = "Hello\r\n",
                       const QString& from = QStringLiteral("sender@example.com"));

} // namespace quill::test
