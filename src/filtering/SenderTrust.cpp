/*
 * Turns chosen messages into a list of senders and applies a status to those senders in the
 * contacts. The two steps are separate: the list from SendersOfMessages can be handed to
 * SetSendersStatus, which adds up the counts the contact store returns.
 */
#include "filtering/SenderTrust.h"

#include "contacts/ContactStore.h"
#include "mailkit/MailMessage.h"

#include <QSet>

namespace quill {

std::vector<CONTACT_INFO> SendersOfMessages(const QStringList& messageFiles) {
    std::vector<CONTACT_INFO> senders;
    QSet<QString> seen;
    for (const QString& file : messageFiles) {
        mailkit::MailMessage message;
        if (!message.LoadEml(file))
            continue;
        const QString address = message.FromAddress().trimmed();
        if (address.isEmpty() || seen.contains(address.toLower()))
            continue;
        // The lower-cased address serves only to spot repeats. The contact keeps the spelling and
        // display name of the first message from that address.
        seen.insert(address.toLower());
        CONTACT_INFO sender;
        const QString name = message.FromName().trimmed();
        sender.fields[CONTACT_INFO::Name] = name.isEmpty() ? address : name;
        sender.fields[CONTACT_INFO::EMail] = address;
        senders.push_back(std::move(sender));
    }
    return senders;
}

int SetSendersStatus(ContactStore& contacts, const std::vector<CONTACT_INFO>& senders,
                     CONTACT_INFO::Status status) {
    int changed = 0;
    // Neutral takes the call without adding, since a sender with no contact needs no entry to be
    // neutral.
    for (const CONTACT_INFO& sender : senders)
        changed += status == CONTACT_INFO::Neutral
                       ? contacts.SetSenderStatus(sender.fields[CONTACT_INFO::EMail], status)
                       : contacts.SetOrAddSenderStatus(sender, status);
    return changed;
}

} // namespace quill
