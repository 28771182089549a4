/*
 * Builds and edits the list of recipients behind the chooser. A compose field is parsed into
 * contact records, contacts or whole groups of the book are appended, entries are removed, and the
 * addresses are joined again for the field. The functions keep no state: the caller owns both the
 * recipient list and the book, and positions are indexes into whichever of the two the function
 * works on.
 */
#include "contacts/RecipientChooser.h"

#include "mailkit/AddressParsing.h"

#include <QSet>
#include <algorithm>

namespace quill {

namespace {

// The comparison is exact, case included, so "Ann@x" and "ann@x" count as two recipients. An empty
// address is compared like any other.
bool hasRecipient(const std::vector<CONTACT_INFO>& recipients, const QString& address) {
    return std::any_of(recipients.begin(), recipients.end(),
                       [&](const CONTACT_INFO& r) { return r.fields[CONTACT_INFO::EMail] == address; });
}

} // namespace

std::vector<CONTACT_INFO> ParseChooserRecipients(const QString& field,
                                                 const std::vector<CONTACT_INFO>& book) {
    std::vector<CONTACT_INFO> recipients;
    for (const mailkit::MailAddress& address : mailkit::ParseRecipients(field)) {
        CONTACT_INFO recipient;
        recipient.fields[CONTACT_INFO::Name] = address.name;
        recipient.fields[CONTACT_INFO::EMail] = address.address;
        // The first contact with the address decides the name, even if that name is empty; without
        // one, the parsed name stays.
        for (const CONTACT_INFO& contact : book)
            if (contact.fields[CONTACT_INFO::EMail] == address.address) {
                recipient.fields[CONTACT_INFO::Name] = contact.fields[CONTACT_INFO::Name];
                break;
            }
        recipients.push_back(recipient);
    }
    return recipients;
}

void AddContactRecipients(std::vector<CONTACT_INFO>& recipients, const std::vector<CONTACT_INFO>& book,
                          const std::vector<int>& positions) {
    // Positions outside the book are skipped. Each check also sees what this loop has just
    // appended, so positions {2, 2} add contact 2 once.
    for (const int at : positions)
        if (at >= 0 && size_t(at) < book.size() &&
            !hasRecipient(recipients, book[size_t(at)].fields[CONTACT_INFO::EMail]))
            recipients.push_back(book[size_t(at)]);
}

void AddGroupRecipients(std::vector<CONTACT_INFO>& recipients, const std::vector<CONTACT_INFO>& book,
                        const QStringList& groups) {
    // The order of the groups comes first, and book order holds within each group.
    for (const QString& group : groups)
        for (const CONTACT_INFO& contact : book)
            if (contact.fields[CONTACT_INFO::Group] == group &&
                !hasRecipient(recipients, contact.fields[CONTACT_INFO::EMail]))
                recipients.push_back(contact);
}

void RemoveRecipients(std::vector<CONTACT_INFO>& recipients, const std::vector<int>& positions) {
    const QSet<int> gone(positions.begin(), positions.end());
    int at = 0;
    std::erase_if(recipients, [&](const CONTACT_INFO& r) {
        // The counter must advance for every recipient, so it stands before the || where it cannot
        // be skipped. It counts positions from before the removal: {0, 2} on A, B, C leaves B, if
        // B has an address.
        return gone.contains(at++) || r.fields[CONTACT_INFO::EMail].isEmpty();
    });
}

QString RecipientAddresses(const std::vector<CONTACT_INFO>& recipients) {
    QStringList addresses;
    for (const CONTACT_INFO& r : recipients)
        addresses << r.fields[CONTACT_INFO::EMail];
    return addresses.join(QLatin1String(", "));
}

std::vector<int> FilteredContacts(const std::vector<CONTACT_INFO>& book, const QString& filter) {
    std::vector<int> positions;
    // Results are indexes into the whole book, not into the filtered view, so they fit
    // AddContactRecipients. The filter is case-sensitive.
    for (size_t i = 0; i < book.size(); ++i)
        if (filter.isEmpty() || book[i].fields[CONTACT_INFO::Group].contains(filter))
            positions.push_back(int(i));
    return positions;
}

std::vector<std::pair<QString, int>> ContactGroups(const std::vector<CONTACT_INFO>& book) {
    std::vector<std::pair<QString, int>> groups;
    QSet<QString> seen;
    for (size_t i = 0; i < book.size(); ++i) {
        const QString& group = book[i].fields[CONTACT_INFO::Group];
        if (!group.isEmpty() && !seen.contains(group)) {
            seen.insert(group);
            groups.emplace_back(group, int(i));
        }
    }
    return groups;
}

QString ShownPhone(const CONTACT_INFO& contact) {
    return contact.fields[CONTACT_INFO::Phone].isEmpty() ? contact.fields[CONTACT_INFO::BusinessPhone]
                                                         : contact.fields[CONTACT_INFO::Phone];
}

} // namespace quill
