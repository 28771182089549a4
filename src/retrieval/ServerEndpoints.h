#pragma once

#include "accounts/AccountInfo.h"
#include "mailkit/CurlSession.h"

namespace quill {

// The port an account's text names: its leading digits, or the default when it starts with none.
int PortFromText(const QString& text, int defaultPort);

// Where and how to reach an account's POP3 and IMAP servers (default ports 110/995 and 143/993).
mailkit::ServerEndpoint Pop3EndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const QString& trustedCaFile);
mailkit::ServerEndpoint ImapEndpointOf(const ACCOUNT_INFO& account, const QString& trustedCaFile);
// Where and how to deliver an account's mail (port 25 when the text names none). The login is made
// only with SMTP authentication on, as `smtpUser` with that password.
mailkit::ServerEndpoint SmtpEndpointOf(const ACCOUNT_INFO& account, const QString& password,
                                       const QString& trustedCaFile);

} // namespace quill
