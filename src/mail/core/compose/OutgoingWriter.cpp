/*
 * Writes an outgoing message as MIME text: a header block, then a multipart/mixed body with the
 * text part, its pictures and the attachments. A caller gets a boundary from NewBoundary, passes
 * it to OutgoingHeaderBlock, and then gives that header and the same boundary to
 * WriteOutgoingMessage. PartWriter does the output there and turns a failed read or write into a
 * false result with an error text. Parts end without a line break, so whatever is written next
 * begins with its own CR LF. Picture and attachment files are read in chunks, while the text body
 * is encoded in memory.
 */
#include "compose/OutgoingWriter.h"

#include "compose/MimeEncoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUuid>

namespace quill {

namespace {

using mailkit::MailAddress;

QByteArray addressForm(const MailAddress& address, qsizetype lineUsed) {
    const QByteArray mailbox = HeaderSafe(address.address).toUtf8();
    // `lineUsed` matters when the name is not ASCII and has to be split into encoded words. An
    // empty name leaves the bare mailbox without angle brackets.
    const QByteArray phrase = DisplayNamePhrase(address.name, lineUsed);
    return phrase.isEmpty() ? mailbox : phrase + " <" + mailbox + '>';
}

// "To: " and the addresses, one per line.
QByteArray addressField(const char* field, const QList<MailAddress>& addresses) {
    QByteArray line = field;
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        if (i > 0)
            line += ",\r\n ";
        // The first address follows the field name, so "To: " gives 4 used columns; the others
        // follow the single space of a continuation line. An empty list leaves just the field
        // name.
        line += addressForm(addresses[i], i == 0 ? qsizetype(qstrlen(field)) : 1);
    }
    return line + "\r\n";
}

QByteArray dateField(const QDateTime& date) {
    // Fixed English names, because a mail date must not follow the user's language. The date has
    // to be valid: dayOfWeek() and month() count from 1, are 0 for an invalid date, and index
    // these tables less one.
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = date.date();
    const QTime t = date.time();
    // The sign is written apart from the digits. An offset of -12600 seconds is -210 minutes and
    // gives "-0330"; without abs() the hours and minutes would carry minus signs of their own.
    const int offset = date.offsetFromUtc() / 60;
    return QString::asprintf("Date: %s, %d %s %04d %02d:%02d:%02d %c%02d%02d\r\n", days[d.dayOfWeek() - 1],
                             d.day(), months[d.month() - 1], d.year(), t.hour(), t.minute(), t.second(),
                             offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60)
        .toLatin1();
}

// An HTML document that names its charset names the one it is sent in.
QString withCharset(const QString& html, const QByteArray& charset) {
    static const QRegularExpression named(
        QStringLiteral("(<meta[^>]*charset\\s*=\\s*[\"']?)[A-Za-z0-9_.:-]+"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = html;
    // Group 1 keeps everything up to the value, so charset="windows-1252" in a meta tag becomes
    // charset="iso-8859-1" when the text fits that set. Both charset names start with a letter, so
    // no digit can run into the "\1". A document without such a tag stays as it is.
    return out.replace(named, QStringLiteral("\\1") + QString::fromLatin1(charset));
}

// Sends the pieces of one message to a device. It holds a reference to the device and the caller's
// error pointer, which may be null, so both must outlive it. Its methods return false after a
// failure, and the caller has to stop there, since part of the message may already be written.
class PartWriter {
public:
    PartWriter(QIODevice& out, QString* error) : out_(out), error_(error) {}

    bool write(const QByteArray& bytes) {
        // A short write counts as a failure, even if the device took some of the bytes.
        if (out_.write(bytes) == bytes.size())
            return true;
        return fail(QCoreApplication::translate("quill::Compose", "The message cannot be written: %1")
                        .arg(out_.errorString()));
    }

    // The text part: its charset by what it holds, quoted-printable when it needs it.
    bool textPart(const QString& text, const char* type) {
        // Chosen before the text is changed, which holds because withCharset and CrLfLines add
        // nothing but ASCII. Line ends are made CR LF before the quoted-printable test and
        // encoding, as a lone LF would otherwise come out as "=0A".
        const QByteArray charset = CharsetFor(text);
        const QByteArray bytes = CrLfLines(
            EncodeText(qstrcmp(type, "text/html") == 0 ? withCharset(text, charset) : text, charset));
        const bool qp = NeedsQuotedPrintable(bytes);
        return write(QByteArray("Content-Type: ") + type + "; charset=" + charset + "\r\n" +
                     (qp ? "Content-Transfer-Encoding: quoted-printable\r\n" : "") + "\r\n" +
                     (qp ? QuotedPrintable(bytes) : bytes));
    }

    // A file in Base64, 76 characters a line.
    bool base64File(const QString& path, const QString& shownName) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(QCoreApplication::translate("quill::Compose", "The file \"%1\" cannot be read: %2")
                            .arg(shownName, file.errorString()));
        // 57 bytes make 76 Base64 characters. The size must stay a multiple of 57, so that padding
        // and a short line come at the end of the file and not between chunks.
        constexpr qint64 kChunk = 57 * 1024; // whole lines of 57 bytes
        bool first = true;
        while (true) {
            const QByteArray chunk = file.read(kChunk);
            if (chunk.isEmpty())
                break;
            QByteArray lines;
            const QByteArray encoded = chunk.toBase64();
            for (qsizetype at = 0; at < encoded.size(); at += 76) {
                // The break goes before a line, not after it, and `first` carries over from chunk
                // to chunk, so the last line has no line end. An empty file writes nothing.
                if (!first)
                    lines += "\r\n";
                first = false;
                lines += encoded.mid(at, 76);
            }
            if (!write(lines))
                return false;
        }
        // read() gives an empty array both at the end of the file and on an error; this check
        // tells them apart.
        if (file.error() != QFileDevice::NoError)
            return fail(QCoreApplication::translate("quill::Compose", "The file \"%1\" cannot be read: %2")
                            .arg(shownName, file.errorString()));
        return true;
    }

private:
    bool fail(const QString& text) {
        if (error_)
            *error_ = text;
        return false;
    }

    QIODevice& out_;
    QString* error_;
};

QString attachmentName(const ATTACHMENT_INFO& attachment) {
    return attachment.name.isEmpty() ? QFileInfo(attachment.path).fileName() : attachment.name;
}

} // namespace

QByteArray NewBoundary() {
    return QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
}

QByteArray OutgoingHeaderBlock(const OutgoingParts& parts, const QByteArray& boundary) {
    QByteArray header = addressField("From: ", {parts.from});
    header += addressField("To: ", parts.to);
    if (!parts.cc.isEmpty())
        header += addressField("Cc: ", parts.cc);
    // The blind recipients stay in the stored file, so a draft opened again can show them.
    if (!parts.bcc.isEmpty())
        header += addressField("BCc: ", parts.bcc);
    // 9 is the length of "Subject: ".
    header += "Subject: " + EncodedWords(parts.subject, 9) + "\r\n";
    header += "MIME-Version: 1.0\r\n";
    // Must agree with the test at the end of WriteOutgoingMessage: a boundary is announced exactly
    // when parts are written.
    const bool hasParts = !parts.body.isEmpty() || !parts.attachments.empty();
    header += hasParts ? "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n"
                       : QByteArray("Content-Type: multipart/mixed\r\n");
    if (parts.replyTo)
        header += addressField("Reply-To: ", {*parts.replyTo});
    header += dateField(parts.date);
    if (parts.highPriority)
        header += "X-Priority: 1\r\n";
    return header;
}

bool WriteOutgoingMessage(const OutgoingParts& parts, const QByteArray& header, const QByteArray& boundary,
                          QIODevice& out, QString* error) {
    PartWriter w(out, error);
    // The added CR LF is the empty line that ends the header block.
    if (!w.write(header + "\r\n" + kMimePreamble))
        return false;
    const QByteArray delimiter = "\r\n--" + boundary + "\r\n";
    if (!parts.body.isEmpty()) {
        if (!w.write(delimiter))
            return false;
        if (parts.html && !parts.related.empty()) {
            // The inner multipart needs a boundary of its own, or its delimiters would be read as
            // those of the outer one.
            const QByteArray related = NewBoundary();
            if (!w.write("Content-Type: multipart/related; type=\"text/html\"; boundary=\"" + related +
                         "\"\r\n\r\n--" + related + "\r\n") ||
                !w.textPart(parts.body, "text/html"))
                return false;
            static const QMimeDatabase types;
            for (const RelatedFile& picture : parts.related) {
                const QString name = QFileInfo(picture.path).fileName();
                if (!w.write("\r\n--" + related +
                             "\r\nContent-Type: " + types.mimeTypeForFile(picture.path).name().toLatin1() +
                             "; " + MimeParameter("name", name) +
                             "\r\nContent-Transfer-Encoding: base64\r\nContent-ID: <" +
                             picture.contentId.toLatin1() + ">\r\nContent-Disposition: inline; " +
                             MimeParameter("filename", name) + "\r\n\r\n") ||
                    !w.base64File(picture.path, name))
                    return false;
            }
            if (!w.write("\r\n--" + related + "--"))
                return false;
        } else if (!w.textPart(parts.body, parts.html ? "text/html" : "text/plain")) {
            return false;
        }
    }
    for (const ATTACHMENT_INFO& attachment : parts.attachments) {
        const QString name = attachmentName(attachment);
        // The first CR LF ends the last line of what came before; the one at the start of
        // `delimiter` belongs to the delimiter itself.
        if (!w.write("\r\n" + delimiter + "Content-Type: application/octet-stream; " +
                     MimeParameter("name", name) +
                     "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; " +
                     MimeParameter("filename", name) + "\r\n\r\n") ||
            !w.base64File(attachment.path, name))
            return false;
    }
    // With neither body nor attachments the message ends after the preamble, and no closing
    // delimiter is written.
    if (!parts.body.isEmpty() || !parts.attachments.empty())
        return w.write("\r\n--" + boundary + "--");
    return true;
}

} // namespace quill
