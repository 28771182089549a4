/*
 * Collects the senders of message files as contact records, and words the message for a sender's
 * status that could not be saved.
 */
#include "filtering/SenderTrust.h"

#include "mailkit/MailMessage.h"

#include <QCoreApplication>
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
        // The lower-case form serves only as the key; the contact keeps the spelling met first.
        // "Ann@x" followed by "ann@x" gives one sender, "Ann@x".
        seen.insert(address.toLower());
        CONTACT_INFO sender;
        const QString name = message.FromName().trimmed();
        sender.fields[CONTACT_INFO::Name] = name.isEmpty() ? address : name;
        sender.fields[CONTACT_INFO::EMail] = address;
        senders.push_back(std::move(sender));
    }
    return senders;
}

QString SenderStatusNotSavedText(CONTACT_INFO::Status status) {
    // The macro only marks the text for the translation tools and leaves it as it is. The lookup
    // happens in translate() below, whose context must equal the one given here.
    const char* text = QT_TRANSLATE_NOOP(
        "quill::SenderTrust", "The address book could not be saved, so the sender's status did not change.");
    if (status == CONTACT_INFO::Blocked)
        text = QT_TRANSLATE_NOOP("quill::SenderTrust",
                                 "The address book could not be saved, so the sender was not blocked.");
    else if (status == CONTACT_INFO::Trusted)
        text = QT_TRANSLATE_NOOP("quill::SenderTrust",
                                 "The address book could not be saved, so the sender was not trusted.");
    return QCoreApplication::translate("quill::SenderTrust", text);
}

} // namespace quill
