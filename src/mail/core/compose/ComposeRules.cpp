/*
 * Holds the compose window's rules as functions on plain strings and lists, with no state kept
 * between calls. Recipient completion works in two steps around the last separator:
 * RecipientFilterText gives the part being typed, and CompleteRecipient later swaps that part for
 * the chosen entry. ParseMailtoLink splits a link into fields before decoding any of them.
 */
#include "compose/ComposeRules.h"

#include "compose/TextConversion.h"
#include "mailkit/AddressParsing.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace quill {

bool HasValidRecipients(const QString& to, const QString& cc, const QString& bcc) {
    // Cc and Bcc may be empty, since they are only tested for unusable entries; To must also yield
    // at least one recipient.
    return !mailkit::ParseRecipients(to).isEmpty() && mailkit::UnusableRecipients(to).isEmpty() &&
           mailkit::UnusableRecipients(cc).isEmpty() && mailkit::UnusableRecipients(bcc).isEmpty();
}

bool BodyHasText(const QString& body) {
    return !HtmlToPlainText(body).trimmed().isEmpty();
}

int AccountPosition(const std::vector<ACCOUNT_INFO>& accounts, const QString& accountName) {
    for (size_t i = 0; i < accounts.size(); ++i)
        if (accounts[i].accountName == accountName)
            return int(i);
    return -1;
}

int DefaultSendingAccount(const std::vector<ACCOUNT_INFO>& accounts, const QString& shownFolderAccount) {
    if (accounts.empty())
        return -1;
    const int shown = AccountPosition(accounts, shownFolderAccount);
    // A folder whose account is not in the list, such as a local one, falls back to position 0.
    return shown >= 0 ? shown : 0;
}

namespace {
// The last separator of typed recipients, or -1.
qsizetype lastSeparator(const QString& typed) {
    return std::max(typed.lastIndexOf(u','), typed.lastIndexOf(u';'));
}
} // namespace

QString RecipientFilterText(const QString& typed) {
    const qsizetype comma = lastSeparator(typed);
    // Without a separator the position is -1, so mid(0) keeps the whole text.
    QString tail = typed.mid(comma + 1);
    qsizetype spaces = 0;
    while (spaces < tail.size() && tail[spaces] == u' ')
        ++spaces;
    return tail.mid(spaces);
}

QString CompleteRecipient(const QString& typed, const QString& chosen) {
    const qsizetype comma = lastSeparator(typed);
    // Keeps the separator the user typed: "a; b" with "c" chosen gives "a; c, ".
    const QString before = comma >= 0 ? typed.left(comma + 1) + u' ' : QString();
    return before + chosen + QLatin1String(", ");
}

QString RecipientEntry(const QString& name, const QString& address) {
    if (name.isEmpty())
        return address;
    // Characters with a meaning of their own in an address list; a name holding one must be
    // quoted. Static, so the pattern is compiled once.
    static const QRegularExpression special(QStringLiteral("[,;\"<>()@:\\\\\\[\\]]"));
    if (!name.contains(special))
        return QStringLiteral("%1 <%2>").arg(name, address);
    QString quoted = name;
    // Backslashes go first. In the other order the backslash put before a quotation mark would
    // itself be doubled, and the mark would end the name early.
    quoted.replace(u'\\', QLatin1String("\\\\")).replace(u'"', QLatin1String("\\\""));
    return QStringLiteral("\"%1\" <%2>").arg(quoted, address);
}

MailtoLink ParseMailtoLink(const QString& link) {
    MailtoLink parsed;
    const qsizetype question = link.indexOf(u'?');
    parsed.to = QUrl::fromPercentEncoding(link.left(question < 0 ? link.size() : question).toUtf8());
    if (question < 0)
        return parsed;
    // Split while still encoded, so a "%26" inside a value decodes to "&" without starting a new
    // field.
    for (const QString& pair : link.mid(question + 1).split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString name = pair.left(equals < 0 ? pair.size() : equals).toLower();
        // Only percent sequences are decoded; a "+" stays a plus sign. A field without "=" gets an
        // empty value.
        const QString value =
            equals < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(equals + 1).toUtf8());
        // Addresses from "to" fields add to those before the "?", whereas a repeated cc, bcc,
        // subject or body replaces the earlier one.
        if (name == QLatin1String("to"))
            parsed.to += (parsed.to.isEmpty() ? QString() : QStringLiteral(", ")) + value;
        else if (name == QLatin1String("cc"))
            parsed.cc = value;
        else if (name == QLatin1String("bcc"))
            parsed.bcc = value;
        else if (name == QLatin1String("subject"))
            parsed.subject = value;
        else if (name == QLatin1String("body"))
            parsed.body = value;
    }
    return parsed;
}

} // namespace quill
