// The outgoing writer as a round trip: names, addresses, subject, body and an attachment name
// chosen by the fuzzer are written as an outgoing file, read back with the message reader, and
// must come back equal. Inputs are kept to what the compose window can hand the writer: single-line
// names and subjects, addresses of a plain local part.
#include "FuzzSupport.h"
#include "compose/OutgoingWriter.h"
#include "mailkit/MailMessage.h"
#include "mailkit/SafeFileName.h"

#include <QBuffer>
#include <QTimeZone>

using namespace quill;

namespace {

// A line of text as a line edit holds it: no control characters, no surrounding blanks.
QString line(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c == QChar(0xFFFD); });
    return text.trimmed();
}

QString address(const QByteArray& bytes) {
    QString local;
    for (const char c : bytes)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-')
            local += QLatin1Char(c);
    // A dot-atom: no dot at either end, never two in a row. An address that is not one does not
    // parse back as an address at all, so its name cannot come back either.
    while (local.contains(QStringLiteral("..")))
        local.replace(QStringLiteral(".."), QStringLiteral("."));
    while (local.startsWith(u'.'))
        local.remove(0, 1);
    while (local.endsWith(u'.'))
        local.chop(1);
    return (local.isEmpty() ? QStringLiteral("x") : local) + QStringLiteral("@example.com");
}

QString withoutCarriageReturns(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> f = fuzz::fields(data, size, 9);
    OutgoingParts parts;
    parts.from = {line(f[0]), address(f[1])};
    parts.to = {{line(f[2]), address(f[3])}};
    if (!f[4].isEmpty())
        parts.cc = {{line(f[4]), address(f[4])}};
    parts.subject = line(f[5]);
    parts.html = false;
    parts.body = withoutCarriageReturns(QString::fromUtf8(f[6]));
    parts.body.removeIf([](QChar c) {
        return c == QChar(0xFFFD) || (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t');
    });
    parts.date = QDateTime(QDate(2026, 3, 5), QTime(14, 30, 2), QTimeZone(3600));
    const QString attachmentName = mailkit::safeFileName(line(f[7]));
    if (!attachmentName.isEmpty())
        parts.attachments.push_back({attachmentName, fuzz::scratchFile("attachment.bin", f[8])});

    const QByteArray boundary = NewBoundary();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    FUZZ_CHECK(WriteOutgoingMessage(parts, OutgoingHeaderBlock(parts, boundary), boundary, out, &error),
               error);

    mailkit::MailMessage back;
    FUZZ_CHECK(back.LoadFromBytes(out.data()), QString::fromUtf8(out.data()));
    FUZZ_CHECK(back.FromName() == parts.from.name, back.FromName() + " / " + parts.from.name);
    FUZZ_CHECK(back.FromAddress() == parts.from.address, back.FromAddress());
    FUZZ_CHECK(back.To() == parts.to, back.GetHeaderField("To"));
    FUZZ_CHECK(back.Cc() == parts.cc, back.GetHeaderField("Cc"));
    FUZZ_CHECK(back.GetDecodedHeaderField("Subject") == parts.subject,
               back.GetDecodedHeaderField("Subject") + " / " + parts.subject);
    // The file's layout puts an empty line between the body and an attachment, so trailing line
    // breaks may differ.
    const auto content = [](QString text) {
        text = withoutCarriageReturns(text);
        while (text.endsWith(u'\n'))
            text.chop(1);
        return text;
    };
    if (!parts.body.isEmpty())
        FUZZ_CHECK(content(back.Body()) == content(parts.body), back.Body() + " / " + parts.body);
    FUZZ_CHECK(back.NumAttachments() == int(parts.attachments.size()),
               QString::number(back.NumAttachments()));
    if (!parts.attachments.empty()) {
        FUZZ_CHECK(back.GetAttachmentFilename(0) == attachmentName, back.GetAttachmentFilename(0));
        FUZZ_CHECK(back.GetAttachmentData(0) == f[8], attachmentName);
    }
    return 0;
}
