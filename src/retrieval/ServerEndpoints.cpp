/*
 * Turns the server fields of an account into the endpoints that POP3, IMAP and SMTP sessions
 * connect to. The three builders trim the host name and let PortFromText settle the port. POP3 and
 * SMTP take their password from the caller, while IMAP picks it from the account.
 */
#include "retrieval/ServerEndpoints.h"

namespace quill {

int PortFromText(const QString& typed, int defaultPort) {
    const QString text = typed.trimmed(); // as typed into the Accounts dialog, spaces and all
    // Reading at most five digits keeps the number within an int. With default 110, "995 ssl"
    // gives 995, while "70000", "0" and "abc" give 110.
    qsizetype end = 0;
    while (end < text.size() && end < 5 && text[end].isDigit())
        ++end;
    const int port = text.left(end).toInt();
    return end > 0 && port > 0 && port < 65536 ? port : defaultPort;
}

mailkit::ServerEndpoint Pop3EndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const QString& trustedCaFile) {
    mailkit::ServerEndpoint e;
    e.host = account.pop3Server.trimmed();
    e.implicitTls = account.pop3Ssl != 0;
    e.port = PortFromText(account.pop3Port, e.implicitTls ? 995 : 110);
    e.user = account.pop3User;
    e.password = password;
    e.extraCaFile = trustedCaFile;
    return e;
}

mailkit::ServerEndpoint ImapEndpointOf(const ACCOUNT_INFO& account, const QString& trustedCaFile) {
    mailkit::ServerEndpoint e;
    e.host = account.imapServer.trimmed();
    e.implicitTls = account.imapSsl;
    e.port = PortFromText(account.imapPort, e.implicitTls ? 993 : 143);
    e.user = account.imapUser;
    // The session password stands in when the account stores none; both may be empty, and the
    // endpoint then carries an empty password.
    e.password = account.imapPassword.isEmpty() ? account.sessionPassword : account.imapPassword;
    e.extraCaFile = trustedCaFile;
    return e;
}

mailkit::ServerEndpoint SmtpEndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const QString& trustedCaFile) {
    mailkit::ServerEndpoint e;
    e.host = account.smtpServer.trimmed();
    e.implicitTls = account.smtpSsl != 0;
    e.port = PortFromText(account.smtpPort, 25);
    if (account.smtpAuth == 1) {
        e.user = account.smtpUser;
        e.password = password;
    }
    e.extraCaFile = trustedCaFile;
    return e;
}

} // namespace quill
