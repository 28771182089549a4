/*
 * Guesses server names, a user name and ports for a mail account from the typed address and the
 * TLS choice alone, without any lookup on the network.
 */
#include "accounts/AccountProposals.h"

namespace quill {

namespace {

void propose(QString& field, const QString& value, bool& active) {
    if (field.isEmpty() || active) {
        field = value;
        active = true;
    }
}

} // namespace

void ProposeFromAddress(const QString& address, AccountProposal& fields) {
    const qsizetype at = address.indexOf(u'@');
    if (at < 0)
        return;
    const QString localPart = address.left(at);
    const QString domain = address.mid(at + 1);
    const bool yahoo = domain.contains(u"yahoo");
    // The order of these calls matters: with pop3Server filled, smtpServer empty and active false,
    // the POP3 server stays, while the SMTP server, IMAP server and user name are all written.
    propose(fields.pop3Server,
            yahoo ? QStringLiteral("pop.mail.yahoo.com") : QStringLiteral("pop3.") + domain, fields.active);
    propose(fields.smtpServer,
            yahoo ? QStringLiteral("smtp.mail.yahoo.com") : QStringLiteral("smtp.") + domain, fields.active);
    propose(fields.imapServer,
            yahoo ? QStringLiteral("imap.mail.yahoo.com") : QStringLiteral("imap.") + domain, fields.active);
    propose(fields.userName, localPart, fields.active);
}

QString DefaultPop3Port(bool tls) {
    return tls ? QStringLiteral("995") : QStringLiteral("110");
}

QString DefaultImapPort(bool tls) {
    return tls ? QStringLiteral("993") : QStringLiteral("143");
}

QString DefaultSmtpPort(bool) {
    return QStringLiteral("25");
}

} // namespace quill
