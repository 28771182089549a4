#pragma once

#include "accounts/AccountInfo.h"

#include <QString>
#include <vector>

namespace quill {

// The checks and small decisions of the compose window, without the window.

// The message can go out to its recipients: To names at least one, and every entry of To, Cc and
// Bcc is an address (local@domain.tld, bare or with a name). A message that fails this would wait
// in the Outbox and fail at every send.
bool HasValidRecipients(const QString& to, const QString& cc, const QString& bcc);

// The body holds text: its text form (tags removed) is not blank. A body of pictures only is
// empty; a text body counts by the same conversion, so "a<b>c" holds text.
bool BodyHasText(const QString& body);

// The position of the account a new message is sent from: the account of the folder shown (its
// account name compared exactly), else the first; -1 without accounts.
int DefaultSendingAccount(const std::vector<ACCOUNT_INFO>& accounts, const QString& shownFolderAccount);

// The position of the account with that name (compared exactly), or -1 when it is gone.
int AccountPosition(const std::vector<ACCOUNT_INFO>& accounts, const QString& accountName);

// One recipient as a recipient field holds it: the bare address, or the name and the address in
// angle brackets, the name quoted when it holds a separator or a quote, so it stays one entry.
QString RecipientEntry(const QString& name, const QString& address);

// The recipient texts after the user typed `typed` and chose `chosen` from the completion list:
// the chosen entry takes the place of what follows the last "," or ";", earlier entries stay, and a
// separator follows for the next one.
QString CompleteRecipient(const QString& typed, const QString& chosen);
// The text after the last "," or ";" of what was typed, without its leading spaces: what the completion
// list filters by.
QString RecipientFilterText(const QString& typed);

// What a mailto link (RFC 6068) asks for, its "mailto:" already taken off: the addresses before
// "?", then the fields subject, cc, bcc and body of its query, each percent-decoded.
struct MailtoLink {
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QString body;
};
MailtoLink ParseMailtoLink(const QString& link);

} // namespace quill
