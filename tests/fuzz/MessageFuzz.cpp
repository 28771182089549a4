// A message of any bytes, read and asked everything the program asks of a message. No crash;
// every attachment and related item has a plain file name: no separator, not "." or "..", not
// empty, at most 200 bytes of UTF-8.
#include "FuzzSupport.h"
#include "filtering/RuleMatcher.h"
#include "mailkit/MailMessage.h"
#include "mailkit/MessageOutline.h"
#include "store/FolderIndex.h"

using namespace quill;

namespace {

void checkPlainName(const QString& name) {
    FUZZ_CHECK(!name.isEmpty(), name);
    FUZZ_CHECK(!name.contains(u'/') && !name.contains(u'\\'), name);
    FUZZ_CHECK(name != u"." && name != u"..", name);
    FUZZ_CHECK(name.toUtf8().size() <= 200, name);
    FUZZ_CHECK(!name.contains(QChar(0)), name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mailkit::MailMessage message;
    message.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const char* field : {"From", "To", "Subject", "Date", "Content-Type", "X-Priority", "Reply-To"}) {
        message.GetHeaderField(QLatin1String(field));
        message.GetDecodedHeaderField(QLatin1String(field));
    }
    message.RawHeader();
    message.FromName();
    message.FromAddress();
    message.To();
    message.Cc();
    message.ReplyTo();
    message.HasHtmlBody();
    message.Body();
    message.Charset();
    message.LinkedHosts();
    message.get_LocalDate();
    for (int i = 0; i < message.NumAttachments(); ++i) {
        checkPlainName(message.GetAttachmentFilename(i));
        message.GetAttachmentContentType(i);
        message.GetAttachmentContentID(i);
        message.GetAttachmentData(i);
    }
    for (int i = 0; i < message.NumRelatedItems(); ++i) {
        checkPlainName(message.GetRelatedFilename(i));
        message.GetRelatedContentID(i);
        message.GetRelatedData(i);
    }
    // What the index and the rules take from a message; the index's row is the same when only the
    // message's outline is read.
    const MAIL_INFO row = BuildRow(message, QStringLiteral("/tmp/message.eml"));
    mailkit::MessageOutline outline;
    outline.add(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    mailkit::MailMessage outlined;
    outlined.LoadFromBytes(outline.take());
    FUZZ_CHECK(BuildRow(outlined, QStringLiteral("/tmp/message.eml")) == row, QStringLiteral("outline row"));
    RuleFieldsOf(message);
    message.ToBytes();
    return 0;
}
