// How the leaves of a message's MIME tree are sorted (depth-first, in order; a message/rfc822 part
// is a leaf whose inner parts are not looked into):
// - A related item is a direct child of a multipart/related (RFC 2387) other than its root (the
//   part the "start" parameter names, else the first) that is a leaf and carries a Content-ID,
//   whatever its Content-Disposition says: the pictures an HTML body shows through "cid:" links.
// - A body text part is any other text/plain or text/html leaf that has no file name and whose
//   Content-Disposition (RFC 2183) is not "attachment". The body is the first text/html one, else
//   the first text/plain one; the other body text parts are its alternatives and are not listed.
// - An attachment is every other leaf: a part whose Content-Disposition is "attachment", a text
//   part with a file name, a text part that is neither plain nor HTML (text/calendar, ...), and any
//   non-text part that is not a related item (also an inline picture outside a multipart/related).
//   A message/rfc822 part is one attachment, saved as the whole inner message.
// A file name comes from the Content-Disposition "filename", else the Content-Type "name"
// parameter (RFC 2231 and RFC 2047 decoded), made safe by safeFileName; when nothing usable is
// left a name is made up: "attachment<n>.<ext>", "related<n>.<ext>" or "message<n>.eml", with
// <n> counting from 1 within its list.

#include "mailkit/MailMessage.h"

#include "archive/FileReplacement.h"
#include "archive/Windows1252.h"
#include "mailkit/GMimeSupport.h"
#include "mailkit/HeaderBlock.h"
#include "mailkit/LinkedHosts.h"
#include "mailkit/MessageOutline.h"
#include "mailkit/MimeParts.h"
#include "mailkit/Pop3FileName.h"
#include "mailkit/SafeFileName.h"
#include "mailkit/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>

namespace quill::mailkit {

namespace {

// The length of the header field name that the line at `at` begins with (printable characters,
// white space as old mailers put it, then ":"), else 0.
qsizetype fieldNameAt(const QByteArray& bytes, qsizetype at) {
    qsizetype i = at;
    while (i < bytes.size() && bytes[i] > ' ' && bytes[i] < 127 && bytes[i] != ':')
        ++i;
    const qsizetype nameEnd = i;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
        ++i;
    return nameEnd > at && i < bytes.size() && bytes[i] == ':' ? nameEnd - at : 0;
}

// The "From " line of a mailbox file: "From", the envelope sender, then the date as asctime
// writes it ("From alice@example.com Mon Jan  1 00:00:00 2024").
bool isMailboxFromLine(const QByteArray& bytes) {
    if (!bytes.startsWith("From "))
        return false;
    qsizetype i = 5;
    while (i < bytes.size() && bytes[i] > ' ')
        ++i;
    if (i == 5)
        return false;
    while (i < bytes.size() && bytes[i] == ' ')
        ++i;
    static const QByteArrayList weekdays = {"Mon ", "Tue ", "Wed ", "Thu ", "Fri ", "Sat ", "Sun "};
    const QByteArray day = bytes.mid(i, 4);
    return weekdays.contains(day);
}

// The header fields that only a message's header has: one of them on the first line, and the
// file is a message even when the next line does not continue the header.
bool isMessageFieldName(const QByteArray& name) {
    static const QByteArrayList fields = {"from",
                                          "to",
                                          "cc",
                                          "bcc",
                                          "subject",
                                          "date",
                                          "sender",
                                          "reply-to",
                                          "message-id",
                                          "in-reply-to",
                                          "references",
                                          "received",
                                          "return-path",
                                          "delivered-to",
                                          "envelope-to",
                                          "mime-version",
                                          "dkim-signature",
                                          "authentication-results",
                                          "user-agent",
                                          "organization"};
    const QByteArray lower = name.toLower();
    return fields.contains(lower) || lower.startsWith("x-") || lower.startsWith("content-") ||
           lower.startsWith("resent-") || lower.startsWith("list-") || lower.startsWith("arc-");
}

// Whether the bytes begin with a header: the "From " line of a mailbox file, a field that only
// messages have, or two lines of fields (the second may continue the first). Text whose first
// line merely holds a colon ("Note: call back") is not a header.
bool beginsWithHeader(const QByteArray& bytes) {
    if (isMailboxFromLine(bytes))
        return true;
    const qsizetype nameLength = fieldNameAt(bytes, 0);
    if (nameLength == 0)
        return false;
    if (isMessageFieldName(bytes.left(nameLength)))
        return true;
    const qsizetype lineEnd = bytes.indexOf('\n');
    if (lineEnd < 0 || lineEnd + 1 >= bytes.size())
        return false;
    const char next = bytes[lineEnd + 1];
    return next == ' ' || next == '\t' || fieldNameAt(bytes, lineEnd + 1) > 0;
}

QString fromGMime(const char* text) {
    return text ? decodeUtf8OrWindows1252(text) : QString();
}

QString mimeTypeOf(GMimeObject* part) {
    GMimeContentType* type = g_mime_object_get_content_type(part);
    if (!type)
        return {};
    gchar* name = g_mime_content_type_get_mime_type(type);
    const QString text = fromGMime(name).toLower();
    g_free(name);
    return text;
}

QString fileNameOf(GMimeObject* part, int index, const char* stem) {
    const char* given = g_mime_object_get_content_disposition_parameter(part, "filename");
    if (!hasText(given))
        given = g_mime_object_get_content_type_parameter(part, "name");
    const QString name = safeFileName(fromGMime(given));
    if (!name.isEmpty())
        return name;
    if (GMIME_IS_MESSAGE_PART(part))
        return QStringLiteral("message%1.eml").arg(index + 1);
    const QString suffix = QMimeDatabase().mimeTypeForName(mimeTypeOf(part)).preferredSuffix();
    return QStringLiteral("%1%2.%3")
        .arg(QLatin1String(stem))
        .arg(index + 1)
        .arg(suffix.isEmpty() ? QStringLiteral("bin") : suffix);
}

QByteArray leafContent(GMimeObject* leaf) {
    if (GMIME_IS_PART(leaf))
        return decodedContent(GMIME_PART(leaf));
    if (GMIME_IS_MESSAGE_PART(leaf)) {
        GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(leaf));
        return inner ? objectBytes(GMIME_OBJECT(inner)) : QByteArray();
    }
    return {};
}

// The header fields at the start of a message as GMime writes it (LF line ends, an empty line
// after the header).
QByteArray headerBlockOf(const QByteArray& written) {
    if (written.startsWith('\n'))
        return {};
    const qsizetype end = written.indexOf("\n\n");
    return end < 0 ? written : written.left(end + 1);
}

// A new leaf part holding `content`, with the transfer encoding GMime finds best for 7-bit transport.
GRef<GMimePart> newPart(const QString& mimeType, const QByteArray& content) {
    const QByteArray type = mimeType.toUtf8();
    const qsizetype slash = type.indexOf('/');
    GRef<GMimePart> part(
        g_mime_part_new_with_type(type.left(slash).constData(), type.mid(slash + 1).constData()));
    GRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(content.constData(), size_t(content.size())));
    GRef<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(part.get(), wrapper.get());
    g_mime_part_set_content_encoding(
        part.get(), g_mime_part_get_best_content_encoding(part.get(), GMIME_ENCODING_CONSTRAINT_7BIT));
    return part;
}

GRef<GMimeMultipart> newMultipart(const char* subtype, std::initializer_list<GMimeObject*> first,
                                  const std::vector<GMimeObject*>& more) {
    GRef<GMimeMultipart> multipart(g_mime_multipart_new_with_subtype(subtype));
    for (GMimeObject* part : first)
        g_mime_multipart_add(multipart.get(), part);
    for (GMimeObject* part : more)
        g_mime_multipart_add(multipart.get(), part);
    return multipart;
}

GRef<GMimeMultipart> newRelated(std::initializer_list<GMimeObject*> first,
                                const std::vector<GMimeObject*>& more = {}) {
    GRef<GMimeMultipart> related = newMultipart("related", first, more);
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(related.get()), "type", "text/html");
    return related;
}

} // namespace

struct MailMessage::Impl {
    GRef<GMimeMessage> message;
    QByteArray rawHeader;
    MimeParts parts;

    GMimeObject* mimeRoot() const { return g_mime_message_get_mime_part(message.get()); }

    void clear() {
        message.reset();
        rawHeader.clear();
        parts = {};
    }

    // After a change of the MIME tree: sorts the parts again and takes the header as now written.
    void refresh() {
        parts = sortParts(mimeRoot());
        rawHeader = headerBlockOf(objectBytes(GMIME_OBJECT(message.get())));
    }

    std::optional<QByteArray> headerValue(const QString& name) const {
        return headerFieldValue(rawHeader, name.toUtf8());
    }

    QList<MailAddress> addresses(GMimeAddressType type) const {
        QList<MailAddress> list;
        if (message)
            appendMailboxes(g_mime_message_get_addresses(message.get(), type), list);
        return list;
    }

    // The HTML body gets a multipart/related around it unless it already is the root of one.
    void addRelatedPart(GMimeObject* part) {
        GMimeObject* html = parts.body;
        int index = 0;
        GMimeMultipart* parent = parentOf(mimeRoot(), html, &index);
        if (parent && isMultipartRelated(GMIME_OBJECT(parent)) && relatedRoot(parent) == html) {
            g_mime_multipart_add(parent, part);
            return;
        }
        GRef<GMimeMultipart> related = newRelated({html, part});
        if (parent)
            g_object_unref(g_mime_multipart_replace(parent, index, GMIME_OBJECT(related.get())));
        else
            g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(related.get()));
    }
};

MailMessage::MailMessage() : d(std::make_unique<Impl>()) {
    parserOptions();
}

MailMessage::~MailMessage() = default;
MailMessage::MailMessage(MailMessage&&) noexcept = default;
MailMessage& MailMessage::operator=(MailMessage&&) noexcept = default;

bool MailMessage::LoadEml(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        d->clear();
        return false;
    }
    return LoadFromBytes(file.readAll());
}

bool MailMessage::LoadEmlOutline(const QString& path) {
    QByteArray outline;
    if (!MessageOutline::readFile(path, outline)) {
        d->clear();
        return false;
    }
    return LoadFromBytes(outline);
}

bool MailMessage::LoadFromBytes(const QByteArray& file) {
    d->clear();
    // A byte order mark that an editor put in front is not part of the first line.
    const QByteArray text = file.startsWith("\xEF\xBB\xBF") ? file.mid(3) : file;
    // A file that does not begin with a header (a digest part saved on its own, say) is all body:
    // read as a message whose header block is empty, not as a header that swallows the text.
    const bool headerless =
        !text.isEmpty() && !beginsWithHeader(text) && !text.startsWith('\n') && !text.startsWith("\r\n");
    const QByteArray bytes = headerless ? "\n" + text : text;
    GRef<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    GRef<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MESSAGE);
    d->message.reset(g_mime_parser_construct_message(parser.get(), parserOptions()));
    if (!d->message)
        return false;
    // A header that the input ends in, without an empty line after it, has no end offset.
    const gint64 begin = qMax<gint64>(g_mime_parser_get_headers_begin(parser.get()), 0);
    const gint64 end = g_mime_parser_get_headers_end(parser.get());
    d->rawHeader = headerless
                       ? QByteArray()
                       : bytes.mid(qsizetype(begin), end < 0 ? -1 : qsizetype(qMax(end - begin, gint64(0))));
    d->parts = sortParts(d->mimeRoot());
    return true;
}

bool MailMessage::SaveEml(const QString& path) const {
    return ReplaceFile(path, ToBytes()); // the user's alone
}

QByteArray MailMessage::ToBytes() const {
    return d->message ? objectBytes(GMIME_OBJECT(d->message.get())) : QByteArray();
}

QString MailMessage::GetHeaderField(const QString& name) const {
    const std::optional<QByteArray> value = d->headerValue(name);
    return value ? decodeUtf8OrWindows1252(*value) : QString();
}

QString MailMessage::GetDecodedHeaderField(const QString& name) const {
    const std::optional<QByteArray> value = d->headerValue(name);
    if (!value)
        return {};
    gchar* decoded = g_mime_utils_header_decode_text(parserOptions(), value->constData());
    const QString text = QString::fromUtf8(decoded).trimmed();
    g_free(decoded);
    return text;
}

QByteArray MailMessage::RawHeader() const {
    return d->rawHeader;
}

QString MailMessage::FromName() const {
    const QList<MailAddress> from = d->addresses(GMIME_ADDRESS_TYPE_FROM);
    return from.isEmpty() ? QString() : from.first().name;
}

QString MailMessage::FromAddress() const {
    const QList<MailAddress> from = d->addresses(GMIME_ADDRESS_TYPE_FROM);
    return from.isEmpty() ? QString() : from.first().address;
}

QList<MailAddress> MailMessage::To() const {
    return d->addresses(GMIME_ADDRESS_TYPE_TO);
}

QList<MailAddress> MailMessage::Cc() const {
    return d->addresses(GMIME_ADDRESS_TYPE_CC);
}

QList<MailAddress> MailMessage::ReplyTo() const {
    return d->addresses(GMIME_ADDRESS_TYPE_REPLY_TO);
}

bool MailMessage::HasHtmlBody() const {
    return d->parts.htmlBody;
}

QString MailMessage::Body() const {
    GMimeObject* body = d->parts.body;
    if (!body || !GMIME_IS_PART(body))
        return {};
    return decodeText(decodedContent(GMIME_PART(body)),
                      g_mime_object_get_content_type_parameter(body, "charset"));
}

QString MailMessage::Charset() const {
    GMimeObject* body = d->parts.body;
    return body ? fromGMime(g_mime_object_get_content_type_parameter(body, "charset")).toLower() : QString();
}

int MailMessage::NumAttachments() const {
    return int(d->parts.attachments.size());
}

QString MailMessage::GetAttachmentFilename(int index) const {
    if (index < 0 || index >= NumAttachments())
        return {};
    return fileNameOf(d->parts.attachments[size_t(index)], index, "attachment");
}

QString MailMessage::GetAttachmentContentType(int index) const {
    if (index < 0 || index >= NumAttachments())
        return {};
    return mimeTypeOf(d->parts.attachments[size_t(index)]);
}

QString MailMessage::GetAttachmentContentID(int index) const {
    if (index < 0 || index >= NumAttachments())
        return {};
    return fromGMime(g_mime_object_get_content_id(d->parts.attachments[size_t(index)]));
}

bool MailMessage::SaveAttachedFile(int index, const QString& directory) const {
    if (index < 0 || index >= NumAttachments())
        return false;
    return ReplaceFile(QDir(directory).filePath(GetAttachmentFilename(index)), GetAttachmentData(index));
}

QByteArray MailMessage::GetAttachmentData(int index) const {
    if (index < 0 || index >= NumAttachments())
        return {};
    return leafContent(d->parts.attachments[size_t(index)]);
}

int MailMessage::NumRelatedItems() const {
    return int(d->parts.related.size());
}

QString MailMessage::GetRelatedFilename(int index) const {
    if (index < 0 || index >= NumRelatedItems())
        return {};
    return fileNameOf(d->parts.related[size_t(index)], index, "related");
}

QString MailMessage::GetRelatedContentID(int index) const {
    if (index < 0 || index >= NumRelatedItems())
        return {};
    return fromGMime(g_mime_object_get_content_id(d->parts.related[size_t(index)]));
}

bool MailMessage::SaveRelatedItem(int index, const QString& directory) const {
    if (index < 0 || index >= NumRelatedItems())
        return false;
    return ReplaceFile(QDir(directory).filePath(GetRelatedFilename(index)), GetRelatedData(index));
}

QByteArray MailMessage::GetRelatedData(int index) const {
    if (index < 0 || index >= NumRelatedItems())
        return {};
    return leafContent(d->parts.related[size_t(index)]);
}

QStringList MailMessage::LinkedHosts() const {
    return d->parts.htmlBody ? linkedHosts(Body()) : QStringList();
}

std::optional<QDateTime> MailMessage::get_LocalDate() const {
    const std::optional<qint64> seconds = DateSecsSinceEpoch();
    if (!seconds)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::LocalTime);
}

std::optional<qint64> MailMessage::DateSecsSinceEpoch() const {
    GDateTime* date = d->message ? g_mime_message_get_date(d->message.get()) : nullptr;
    if (!date)
        return std::nullopt;
    return g_date_time_to_unix(date);
}

void MailMessage::SetHtmlBody(const QString& html) {
    if (!d->message)
        d->message.reset(g_mime_message_new(TRUE));
    GRef<GMimePart> htmlPart = newPart(QStringLiteral("text/html"), html.toUtf8());
    g_mime_object_set_content_type_parameter(GMIME_OBJECT(htmlPart.get()), "charset", "utf-8");
    GRef<GMimeObject> body(GMIME_OBJECT(htmlPart.release()));
    if (!d->parts.related.empty())
        body.reset(GMIME_OBJECT(newRelated({body.get()}, d->parts.related).release()));
    if (!d->parts.attachments.empty())
        body.reset(GMIME_OBJECT(newMultipart("mixed", {body.get()}, d->parts.attachments).release()));
    g_mime_message_set_mime_part(d->message.get(), body.get());
    d->refresh();
}

QString MailMessage::AddRelatedFile(const QString& path) {
    QFile file(path);
    if (!d->parts.htmlBody || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    GRef<GMimePart> part = newPart(QMimeDatabase().mimeTypeForFile(path).name(), content);
    g_mime_object_set_disposition(GMIME_OBJECT(part.get()), GMIME_DISPOSITION_INLINE);
    g_mime_part_set_filename(part.get(), QFileInfo(path).fileName().toUtf8().constData());
    const QByteArray contentId =
        QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, '0') +
        "@quillmere";
    g_mime_object_set_content_id(GMIME_OBJECT(part.get()), contentId.constData());
    d->addRelatedPart(GMIME_OBJECT(part.get()));
    d->refresh();
    return QString::fromLatin1(contentId);
}

QString MailMessage::Pop3FileName() const {
    return pop3FileName(get_LocalDate().value_or(QDateTime::currentDateTime()));
}

} // namespace quill::mailkit
