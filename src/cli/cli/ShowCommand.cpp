/*
 * Prints one message file as a JSON object: headers, addresses, body, attachments, related items
 * and linked hosts. runShow loads the file into a MailMessage and takes most values straight from
 * it, while date and priority come from the row that BuildRow makes of the same message. The
 * document is built in memory and printed at the end, so the order of the calls on the writer is
 * the order of the keys in the output.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "mailkit/MailMessage.h"
#include "store/FolderIndex.h"

#include <QFile>
#include <QFileInfo>

namespace quill::cli {

namespace {

// Writes the name and address keys even when a value is empty, so readers of the JSON find the
// same shape for every address.
void writeAddress(JsonWriter& out, const mailkit::MailAddress& address) {
    out.beginObject();
    out.key(u"name");
    out.value(address.name);
    out.key(u"address");
    out.value(address.address);
    out.endObject();
}

// An empty list gives an empty array, so "to", "cc" and "replyTo" are present whether or not the
// message has such addresses.
void writeAddresses(JsonWriter& out, const QList<mailkit::MailAddress>& addresses) {
    out.beginArray();
    for (const mailkit::MailAddress& a : addresses)
        writeAddress(out, a);
    out.endArray();
}

} // namespace

int runShow(const QString& path) {
    // A file that cannot be read is an error; one that reads but holds no message shows as empty.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: cannot read the message").arg(path));
        return kExitFailure;
    }
    // The handle served as a readability test; LoadEml opens the message by its path.
    file.close();
    mailkit::MailMessage message;
    message.LoadEml(path);
    // Using the folder index's own row builder keeps date and priority the same as an index row
    // made from this file would have.
    const MAIL_INFO row = BuildRow(message, path);

    JsonWriter out;
    out.beginObject();
    out.key(u"subject");
    out.value(message.GetDecodedHeaderField(QStringLiteral("Subject")));
    out.key(u"from");
    writeAddress(out, {message.FromName(), message.FromAddress()});
    out.key(u"to");
    writeAddresses(out, message.To());
    out.key(u"cc");
    writeAddresses(out, message.Cc());
    out.key(u"replyTo");
    writeAddresses(out, message.ReplyTo());
    out.key(u"date");
    out.value(row.date);
    out.key(u"priority");
    out.value(int64_t{row.priority});
    out.key(u"hasHtmlBody");
    out.boolean(message.HasHtmlBody());
    out.key(u"charset");
    out.value(message.Charset());
    out.key(u"body");
    out.value(message.Body());
    out.key(u"attachments");
    out.beginArray();
    // Attachments are addressed by position from 0; the related items below have their own count
    // and numbering, so an index from one list means nothing in the other.
    for (int i = 0; i < message.NumAttachments(); ++i) {
        out.beginObject();
        out.key(u"fileName");
        out.value(message.GetAttachmentFilename(i));
        out.key(u"contentType");
        out.value(message.GetAttachmentContentType(i));
        out.key(u"contentId");
        out.value(message.GetAttachmentContentID(i));
        out.endObject();
    }
    out.endArray();
    out.key(u"related");
    out.beginArray();
    for (int i = 0; i < message.NumRelatedItems(); ++i) {
        out.beginObject();
        out.key(u"fileName");
        out.value(message.GetRelatedFilename(i));
        out.key(u"contentId");
        out.value(message.GetRelatedContentID(i));
        out.endObject();
    }
    out.endArray();
    out.key(u"linkedHosts");
    out.beginArray();
    for (const QString& host : message.LinkedHosts())
        out.value(host);
    out.endArray();
    out.endObject();
    return printDocument(out.bytes(), kExitOk);
}

} // namespace quill::cli
