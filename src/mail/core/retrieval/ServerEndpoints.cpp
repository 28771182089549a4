/*
 * Turns an account's server settings, as typed, into the endpoint a mail client connects to. The
 * three builders share one pattern: trim the host, note whether TLS starts at once, read the port
 * with a fallback, then add the login and the user's trust settings. The port and plain login
 * rules live in two helpers, so they are the same for all protocols.
 */
#include "retrieval/ServerEndpoints.h"

#include <QHostAddress>

namespace quill {

// Reads the leading digits, five at most, which keeps the number well within an int. " 995 " gives
// 995 and "110 x" gives 110, while "", "abc", "0" and "70000" give the default.
int PortFromText(const QString& typed, int defaultPort) {
    const QString text = typed.trimmed(); // as typed into the Accounts dialog, spaces and all
    qsizetype end = 0;
    while (end < text.size() && end < 5 && text[end].isDigit())
        ++end;
    const int port = text.left(end).toInt();
    return end > 0 && port > 0 && port < 65536 ? port : defaultPort;
}

bool PlainLoginAllowed(const QString& host, const QStringList& listedHosts) {
    const QString name = host.trimmed();
    // Without this, a blank entry in the list would match an account with no host.
    if (name.isEmpty())
        return false;
    // A name, not an address, is loopback only when it is "localhost" itself (or a name under
    // it): what any other name resolves to is the network's say, not the user's.
    const QHostAddress address(name.startsWith(u'[') && name.endsWith(u']') ? name.mid(1, name.size() - 2)
                                                                            : name);
    // A null address means the text is a name. The dot in the suffix matters: "mail.localhost"
    // passes, "notlocalhost" does not. Brackets, as written around IPv6 addresses, are removed
    // before parsing.
    if (address.isNull() ? name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
                               name.endsWith(QLatin1String(".localhost"), Qt::CaseInsensitive)
                         : address.isLoopback())
        return true;
    // Whole names are compared, so listing a domain does not cover the hosts under it.
    for (const QString& listed : listedHosts)
        if (listed.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

mailkit::ServerEndpoint Pop3EndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const ServerTrust& trust) {
    mailkit::ServerEndpoint e;
    e.host = account.pop3Server.trimmed();
    e.implicitTls = account.pop3Ssl != 0;
    e.port = PortFromText(account.pop3Port, e.implicitTls ? 995 : 110);
    e.user = account.pop3User;
    e.password = password;
    e.extraCaFile = trust.caFile;
    e.plainLoginAllowed = PlainLoginAllowed(e.host, trust.plainLoginHosts);
    return e;
}

mailkit::ServerEndpoint ImapEndpointOf(const ACCOUNT_INFO& account, const ServerTrust& trust) {
    mailkit::ServerEndpoint e;
    e.host = account.imapServer.trimmed();
    e.implicitTls = account.imapSsl;
    e.port = PortFromText(account.imapPort, e.implicitTls ? 993 : 143);
    e.user = account.imapUser;
    // There is no password parameter here: the saved password wins, then the one typed this
    // session, and nobody is asked.
    e.password = account.imapPassword.isEmpty() ? account.sessionPassword : account.imapPassword;
    e.extraCaFile = trust.caFile;
    e.plainLoginAllowed = PlainLoginAllowed(e.host, trust.plainLoginHosts);
    return e;
}

mailkit::ServerEndpoint SmtpEndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const ServerTrust& trust) {
    mailkit::ServerEndpoint e;
    e.host = account.smtpServer.trimmed();
    e.implicitTls = account.smtpSsl != 0;
    // The fallback is 25 whether or not TLS starts at once, unlike the two builders above.
    e.port = PortFromText(account.smtpPort, 25);
    // For other smtpAuth values the user and password stay unset and the password argument is
    // ignored.
    if (account.smtpAuth == 1) {
        e.user = account.smtpUser;
        e.password = password;
    }
    e.extraCaFile = trust.caFile;
    e.plainLoginAllowed = PlainLoginAllowed(e.host, trust.plainLoginHosts);
    return e;
}

} // namespace quill
