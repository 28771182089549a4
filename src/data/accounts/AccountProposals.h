#pragma once

#include <QString>

namespace quill {

// The fields the Accounts dialog fills in from a typed e-mail address. `active` says that the last
// change of the address filled them, so the next change may overwrite them; the dialog clears it
// whenever the address field loses the focus.
struct AccountProposal {
    QString pop3Server;
    QString smtpServer;
    QString imapServer;
    QString userName;
    bool active = false;
};

// Proposes the three servers ("pop3.", "smtp.", "imap." + the domain; fixed hosts for domains with
// "yahoo") and the user name (the local part) for an address with an at sign. Each field is set
// only when it is empty or `active` is set, and setting one sets `active`, so the fields after the
// first filled one are overwritten in the same run.
void ProposeFromAddress(const QString& address, AccountProposal& fields);

// The port proposed when the TLS box of that protocol is toggled.
QString DefaultPop3Port(bool tls);
QString DefaultImapPort(bool tls);
QString DefaultSmtpPort(bool tls);

} // namespace quill
