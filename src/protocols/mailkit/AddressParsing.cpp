/*
 * Turns the text of a recipient field into names and addresses, and finds the entries that cannot
 * be used. Parsing itself is left to GMime; the code around it accepts ";" as a separator, removes
 * line breaks and flattens groups. To name the bad entries as they were typed, the field is first
 * split here and each entry is then parsed alone.
 */
#include "mailkit/AddressParsing.h"

#include "archive/Windows1252.h"
#include "mailkit/GMimeSupport.h"

namespace quill::mailkit {

namespace {

// ";" separates entries as "," does, except inside quotes, parentheses and angle brackets.
QString commaSeparated(const QString& text) {
    QString out = text;
    bool quoted = false;
    int depth = 0;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        // An escaped character inside quotes is skipped, so that \" does not end the quoted part.
        if (c == u'\\' && quoted) {
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && (c == u'(' || c == u'<')) {
            // Parentheses and angle brackets share one depth, and a closing one without an opening
            // one is ignored. So a; "b; c" becomes a, "b; c".
            ++depth;
        } else if (!quoted && (c == u')' || c == u'>') && depth > 0) {
            --depth;
        } else if (!quoted && depth == 0 && c == u';') {
            out[i] = u',';
        }
    }
    return out;
}

// The entries of a field, split at the separators that stand outside quotes, parentheses and
// angle brackets.
QStringList splitEntries(const QString& text) {
    // Starts with one empty entry, so last() is valid from the first character on. Two separators
    // in a row, or one at the end, leave empty entries for the caller to skip.
    QStringList entries(QString{});
    bool quoted = false;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && quoted && i + 1 < text.size()) {
            // Both characters are kept, because the entry is parsed again and shown as it was
            // typed.
            entries.last() += c;
            entries.last() += text[++i];
            continue;
        }
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'(' || c == u'<'))
            ++depth;
        else if (!quoted && (c == u')' || c == u'>') && depth > 0)
            --depth;
        if (!quoted && depth == 0 && (c == u',' || c == u';'))
            entries.append(QString{});
        else
            entries.last() += c;
    }
    return entries;
}

// local@domain.tld: something before the last "@", a domain with an inner dot, no spaces.
bool isUsableAddress(const QString& address) {
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = address.mid(at + 1);
    const qsizetype dot = domain.indexOf(u'.');
    // Without an "@" the position is -1, and with one in front it is 0; both fail. The first dot
    // must not open the domain, nor may a dot end it.
    return at > 0 && dot > 0 && !domain.endsWith(u'.') && !address.contains(u' ');
}

// Null characters are removed because the parser reads a C string and would stop at the first one.
QString withoutLineBreaks(QString text) {
    text.replace(u'\r', u' ').replace(u'\n', u' ').remove(QChar(0));
    return text.trimmed();
}

} // namespace

void appendMailboxes(InternetAddressList* list, QList<MailAddress>& out) {
    // A null list adds nothing, so a failed parse needs no check by the caller.
    for (int i = 0; list && i < internet_address_list_length(list); ++i) {
        InternetAddress* address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            // A group's members are added in place, at any depth of nesting, and the group's own
            // name is dropped.
            appendMailboxes(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out);
        } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            const char* name = internet_address_get_name(address);
            const char* addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
            out.append({name ? decodeUtf8OrWindows1252(name) : QString(),
                        addr ? decodeUtf8OrWindows1252(addr) : QString()});
        }
    }
}

QList<MailAddress> ParseRecipients(const QString& text) {
    const QByteArray bytes = withoutLineBreaks(commaSeparated(text)).toUtf8();
    GRef<InternetAddressList> list(internet_address_list_parse(parserOptions(), bytes.constData()));
    QList<MailAddress> parsed;
    appendMailboxes(list.get(), parsed);
    QList<MailAddress> recipients;
    for (MailAddress& address : parsed) {
        // Cleaned once more after parsing, since decoding can bring in line breaks the typed text
        // did not have. Only then is the address tested for being empty.
        address.name = withoutLineBreaks(address.name);
        address.address = withoutLineBreaks(address.address);
        if (!address.address.isEmpty())
            recipients.append(address);
    }
    return recipients;
}

QStringList UnusableRecipients(const QString& text) {
    QStringList unusable;
    for (const QString& entry : splitEntries(text)) {
        if (entry.trimmed().isEmpty())
            continue;
        const QList<MailAddress> parsed = ParseRecipients(entry);
        // An entry must give exactly one mailbox. Text that parses to none fails, as does a group
        // of two; the size is tested first, so front() is not reached on an empty list.
        if (parsed.size() != 1 || !isUsableAddress(parsed.front().address))
            unusable << entry.trimmed();
    }
    return unusable;
}

} // namespace quill::mailkit
