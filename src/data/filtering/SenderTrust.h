#pragma once

#include "contacts/ContactInfo.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

// The senders of the message files as contacts (the From address and its display name, else the
// address as the name), each address once without regard to case, in file order. A file that does
// not load and a message without a sender address are passed over.
std::vector<CONTACT_INFO> SendersOfMessages(const QStringList& messageFiles);

// What the user is told when the address book could not be saved after a change of a sender's
// status (the change is then undone).
QString SenderStatusNotSavedText(CONTACT_INFO::Status status);

} // namespace quill
