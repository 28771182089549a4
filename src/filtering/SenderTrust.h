#pragma once

#include "contacts/ContactInfo.h"

#include <QStringList>
#include <vector>

namespace quill {

class ContactStore;

// The senders of the message files as contacts (the From address and its display name, else the
// address as the name), each address once without regard to case, in file order. A file that does
// not load and a message without a sender address are passed over.
std::vector<CONTACT_INFO> SendersOfMessages(const QStringList& messageFiles);

// Gives every contact with a sender's address the status. Blocking or trusting a sender that has
// no contact adds one with that status; making one neutral does not. Returns how many contacts
// were changed or added (the caller saves the address book).
int SetSendersStatus(ContactStore& contacts, const std::vector<CONTACT_INFO>& senders,
                     CONTACT_INFO::Status status);

} // namespace quill
