#pragma once

#include "accounts/AccountInfo.h"
#include "app/Settings.h"
#include "mailkit/CurlSession.h"

namespace quill {

// The port an account's text names: its leading digits, or the default when it starts with none.
int PortFromText(const QString& text, int defaultPort);

// Whether a login may go to `host` over a connection without TLS: only to a loopback address (a
// local bridge or proxy, which nobody on the network can read) and to the hosts the user listed;
// everywhere else STARTTLS is required first.
bool PlainLoginAllowed(const QString& host, const QStringList& listedHosts);

// Where and how to reach an account's POP3 and IMAP servers (default ports 110/995 and 143/993).
mailkit::ServerEndpoint Pop3EndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const ServerTrust& trust);
mailkit::ServerEndpoint ImapEndpointOf(const ACCOUNT_INFO& account, const ServerTrust& trust);
// Where and how to deliver an account's mail (port 25 when the text names none). The login is made
// only with SMTP authentication on, as `smtpUser` with that password.
mailkit::ServerEndpoint SmtpEndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const ServerTrust& trust);

} // namespace quill
