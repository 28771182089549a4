#pragma once

#include "mailkit/MailMessage.h"

#include <QList>
#include <QString>

namespace quill::mailkit {

// The recipients of a To, Cc or Bcc field as the user typed it: addresses separated by "," or
// ";" (a quoted name may hold either), each bare, as a name followed by the address in angle
// brackets, or as the address followed by the name in parentheses. Entries without an address
// are dropped; no name or address holds a line break or a zero character.
QList<MailAddress> ParseRecipients(const QString& text);

} // namespace quill::mailkit
