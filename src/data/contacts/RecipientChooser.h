#pragma once

#include "contacts/ContactInfo.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

// The recipient chooser's list, without its window: recipients are contact records (parsed ones
// carry only a name and an address).

// The recipients a compose field holds: each entry read with the mail kit's address parser (a
// quoted name with a comma stays one entry); an address the address book has (exactly) takes
// that contact's name. Entries without an address are dropped.
std::vector<CONTACT_INFO> ParseChooserRecipients(const QString& field, const std::vector<CONTACT_INFO>& book);

// Appends the contacts at these positions of the book, in order, unless a recipient has exactly
// that address already.
void AddContactRecipients(std::vector<CONTACT_INFO>& recipients, const std::vector<CONTACT_INFO>& book,
                          const std::vector<int>& positions);
// Appends every contact of these groups (the Group text equal), in book order, unless a recipient
// has exactly that address already.
void AddGroupRecipients(std::vector<CONTACT_INFO>& recipients, const std::vector<CONTACT_INFO>& book,
                        const QStringList& groups);
// Removes the recipients at these positions, and every recipient without an address.
void RemoveRecipients(std::vector<CONTACT_INFO>& recipients, const std::vector<int>& positions);

// What the compose field receives: the recipients' addresses joined with ", ".
QString RecipientAddresses(const std::vector<CONTACT_INFO>& recipients);

// The positions of the contacts whose Group contains the filter (all for an empty filter),
// blocked ones included.
std::vector<int> FilteredContacts(const std::vector<CONTACT_INFO>& book, const QString& filter);
// Each non-empty group once, in book order of first use, with the position of its first contact.
std::vector<std::pair<QString, int>> ContactGroups(const std::vector<CONTACT_INFO>& book);
// The phone shown for a contact: the private one, else the business one.
QString ShownPhone(const CONTACT_INFO& contact);

} // namespace quill
