#pragma once

#include "mailkit/MailMessage.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quill::mailkit {

// The recipients of a To, Cc or Bcc field as the user typed it: addresses separated by "," or
// ";" (a quoted name may hold either), each bare, as a name followed by the address in angle
// brackets, or as the address followed by the name in parentheses. Entries without an address
// are dropped; no name or address holds a line break or a zero character.
QList<MailAddress> ParseRecipients(const QString& text);

// The entries of such a field that do not name exactly one address of the form local@domain.tld
// (an entry without an address, "not-an-address", "a@b"); blank entries, as a trailing separator
// leaves, are not entries.
QStringList UnusableRecipients(const QString& text);

} // namespace quill::mailkit
