// The outgoing message file: its exact layout, its encodings, and how it enters a folder.
#include "TestDirs.h"
#include "accounts/AccountDirectories.h"
#include "compose/MimeEncoding.h"
#include "retrieval/OutboxDelivery.h"
#include "compose/OutgoingStore.h"
#include "compose/OutgoingWriter.h"
#include "mailkit/MailMessage.h"
#include "retrieval/PassLock.h"
#include "store/FolderIndex.h"
#include "store/StoreLayout.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;
using mailkit::MailAddress;
using mailkit::MailMessage;

namespace {

// The boundary goes to both the header block and the writer, since the parts can only be found if
// the two agree. Its fixed default keeps the output the same from run to run.
QByteArray written(const OutgoingParts& parts,
                   const QByteArray& boundary = "b0b0b0b0-1111-2222-3333-444455556666") {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QString error;
    EXPECT_TRUE(WriteOutgoingMessage(parts, OutgoingHeaderBlock(parts, boundary), boundary, out, &error))
        << error.toStdString();
    return out.data();
}

// EXPECT is used because the ASSERT macros return without a value and so can't stand in a function
// that returns one. After a failed load the test goes on with whatever the message holds.
MailMessage parsed(const QByteArray& bytes) {
    MailMessage message;
    EXPECT_TRUE(message.LoadFromBytes(bytes));
    return message;
}

// The attachments are held as paths and read only when the message is written, so the caller's
// directory must outlive the parts. The values mix the awkward cases: quotation marks and umlauts
// in names, an attachment without a name of its own, both kinds of line ending, and a line with a
// single dot.
OutgoingParts fixedParts(const TempDir& dir) {
    writeBytes(dir.file("report.pdf"), QByteArray(100, 'R'));
    writeBytes(dir.file("Übersicht \"Q3\".txt"), "sums\n");
    OutgoingParts parts;
    parts.from = {"Ann Example", "ann@example.com"};
    parts.replyTo = MailAddress{"Ann Example", "replies@example.com"};
    parts.to = {{"Bob \"The Builder\" Smith", "bob@example.org"}, {"", "carol@example.net"}};
    parts.cc = {{"Jürgen Müller", "jm@example.de"}};
    parts.bcc = {{"", "hidden@example.com"}};
    parts.subject = "Quarterly figures: café & 10% more";
    parts.body = "Hello Bob,\nthe figures are attached.\r\n.\nGrüße\n";
    parts.html = false;
    parts.attachments = {{"report.pdf", dir.file("report.pdf")}, {"", dir.file("Übersicht \"Q3\".txt")}};
    parts.highPriority = true;
    // A fixed offset of 3600 seconds, one hour east of UTC, keeps the Date header independent of
    // the time zone of the machine running the test.
    parts.date = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7), QTimeZone(3600));
    return parts;
}

} // namespace

TEST(OutgoingWriter, WritesTheReferenceLayout) {
    TempDir dir;
    const QByteArray bytes = written(fixedParts(dir));
    // The comparison is byte for byte, so a change in header order, folding or line endings fails
    // here even if the message would still parse.
    EXPECT_EQ(bytes, readBytes(QUILLMERE_COMPOSE_DATA "/outgoing-text.eml"));
}

TEST(OutgoingWriter, EmptyMessageHasNoBoundaryAtAll) {
    OutgoingParts parts;
    parts.from = {"", "ann@example.com"};
    parts.html = false;
    // The offset is -18000 - 1800 = -19800 seconds, or five and a half hours west, which must come
    // out as -0530. The half hour shows that minutes are carried and share the sign of the hours.
    parts.date = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), QTimeZone(-5 * 3600 - 1800));
    EXPECT_EQ(written(parts), "From: ann@example.com\r\nTo: \r\nSubject: \r\nMIME-Version: 1.0\r\n"
                              "Content-Type: multipart/mixed\r\nDate: Fri, 2 Jan 2026 03:04:05 -0530\r\n\r\n"
                              "This is a multi-part message in MIME format");
}

TEST(OutgoingWriter, EveryCharacterArrivesAndNothingReachesAHeaderItWasNotMeantFor) {
    TempDir dir;
    // The first two texts fit into Latin-1 and the other three do not, so both charsets are
    // exercised. The last also has 1200 letters without a space, which offers no natural place to
    // break a line.
    const QString texts[] = {
        "Plain ASCII",
        "Café crème, Grüße aus Köln",
        "Привет, как дела? Это длинная тема письма, которая не поместится в одно закодированное слово",
        "日本語の件名とテキスト",
        "Emoji 😀🎉 and a long line " + QString(1200, u'x'),
    };
    for (const QString& text : texts) {
        // The é makes the name need encoding even when the text is plain ASCII. Cutting at 30
        // characters can leave a space at the end, which is trimmed so that the comparison below
        // is exact.
        const QString name = ("Namé " + text.left(30)).trimmed();
        const QString fileName = QString(text.left(40)).remove(u'?') + ".txt";
        writeBytes(dir.file("a.bin"), "x");
        OutgoingParts parts;
        parts.from = {name, "from@example.com"};
        parts.to = {{name, "to@example.com"}};
        parts.subject = text;
        // The literal =3D must come back as these three characters, not as an equals sign, and the
        // space before the line break must survive as well.
        parts.body = text + "\n=3D and trailing space \nend";
        parts.html = false;
        parts.attachments = {{fileName, dir.file("a.bin")}};
        parts.date = QDateTime::currentDateTime();
        const QByteArray bytes = written(parts);
        // Splitting at the line feed leaves the carriage return on each line, so one more than the
        // limit of 998 is allowed.
        for (const QByteArray& line : bytes.split('\n'))
            EXPECT_LE(line.size(), 999) << text.toStdString(); // 998 and the CR
        const MailMessage message = parsed(bytes);
        EXPECT_EQ(message.GetDecodedHeaderField("Subject"), text);
        EXPECT_EQ(message.FromName(), name);
        EXPECT_EQ(message.To().value(0).name, name);
        // The layout puts an empty line between the body and an attachment.
        EXPECT_EQ(message.Body(), QString(parts.body).replace("\n", "\r\n") + "\r\n");
        // The charset follows the body: iso-8859-1 when its characters fit, utf-8 otherwise.
        EXPECT_EQ(message.Charset(),
                  text.startsWith("Plain") || text.startsWith("Caf") ? "iso-8859-1" : "utf-8");
        ASSERT_EQ(message.NumAttachments(), 1);
        EXPECT_EQ(message.GetAttachmentFilename(0), fileName);
    }

    // Line breaks typed into a subject, a name or a file name never start a header of their own.
    writeBytes(dir.file("a.bin"), "x");
    OutgoingParts evil;
    evil.from = {"Ann\r\nBcc: victim@example.com", "ann@example.com"};
    evil.to = {{"", "bob@example.com\r\nX-Injected: 1"}};
    evil.subject = "Hi\r\nBcc: victim@example.com\nX-Injected: 1\0";
    evil.attachments = {{"a\r\nX-Injected: 1.txt", dir.file("a.bin")}};
    evil.body = "body";
    evil.date = QDateTime::currentDateTime();
    const QByteArray bytes = written(evil);
    // The words themselves may remain inside a header's value. What must not happen is that they
    // follow a line feed, because only there would they be read as a header.
    EXPECT_FALSE(bytes.contains("\nBcc:"));
    EXPECT_FALSE(bytes.contains("\nX-Injected"));
    EXPECT_FALSE(bytes.contains('\0'));
    // This asks the same of the parser, which sees the message as a recipient's program would.
    EXPECT_TRUE(parsed(bytes).GetHeaderField("Bcc").isEmpty());
}

TEST(OutgoingWriter, HtmlBodyCarriesItsPicturesAsRelatedParts) {
    TempDir dir;
    writeBytes(dir.file("smile.png"),
               QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8/"
                                      "5+hHgAHggJ/PchI7wAAAABJRU5ErkJggg=="));
    OutgoingParts parts;
    parts.from = {"", "ann@example.com"};
    parts.to = {{"", "bob@example.com"}};
    parts.body = "<HTML><BODY>Hi <IMG src=\"cid:smile@quillmere\"></BODY></HTML>";
    parts.related = {{dir.file("smile.png"), "smile@quillmere"}};
    parts.date = QDateTime::currentDateTime();
    const MailMessage message = parsed(written(parts));
    EXPECT_TRUE(message.HasHtmlBody());
    // The cid: reference in the body and the contentId of the related part must be the same text.
    // The writer gets both ready-made and leaves the body as it is.
    EXPECT_EQ(message.Body(), parts.body);
    // Pictures shown in the body are counted as related items and not as attachments, so they
    // don't turn up as files to save.
    EXPECT_EQ(message.NumAttachments(), 0);
    ASSERT_EQ(message.NumRelatedItems(), 1);
    EXPECT_EQ(message.GetRelatedContentID(0), "smile@quillmere");
    EXPECT_EQ(message.GetRelatedData(0), readBytes(dir.file("smile.png")));
    EXPECT_FALSE(written(parts).contains("text/plain")); // no plain alternative is added

    // The editor's document names UTF-8; a Latin-1 text goes out as iso-8859-1 and says so.
    parts.body = "<html><head><meta charset=\"utf-8\" /></head><body>Gr\u00fc\u00dfe</body></html>";
    parts.related.clear();
    const QByteArray latin1 = written(parts);
    // The meta tag has to name the charset really used, or a reader that goes by it would decode
    // the Latin-1 bytes as UTF-8. The equals sign appears as =3D because the body is
    // quoted-printable.
    EXPECT_TRUE(latin1.contains("<meta charset=3D\"iso-8859-1\" />"));
    EXPECT_EQ(parsed(latin1).Charset(), "iso-8859-1");
}

TEST(MimeEncoding, QuotedPrintableKeepsLinesShortAndEndsExact) {
    const QByteArray lines[] = {
        QByteArray(200, 'a'), "trailing space ", "tab\t", "=equals=", "\xE9t\xE9", "",
    };
    for (const QByteArray& line : lines) {
        // The added line puts a trailing space or tab directly before a line break, where
        // quoted-printable must encode it. It also shows that real line breaks pass through
        // unencoded.
        const QByteArray encoded = QuotedPrintable(line + "\r\nnext");
        // The limit is 76 characters for an encoded line, plus the carriage return that the split
        // leaves behind.
        for (const QByteArray& l : encoded.split('\n'))
            EXPECT_LE(l.size(), 77);
        EXPECT_FALSE(encoded.contains(" \r\n"));
        EXPECT_FALSE(encoded.contains("\t\r\n"));
        EXPECT_TRUE(encoded.endsWith("\r\nnext"));
    }
    // A space inside a line stays as it is, while the one at the very end of the input is encoded,
    // although no line break follows it.
    EXPECT_EQ(QuotedPrintable("caf\xE9 =\r\nok "), "caf=E9 =3D\r\nok=20");
    // A lone CR and a lone LF each become a full line break, and an existing CRLF is not doubled.
    EXPECT_EQ(CrLfLines("a\rb\nc\r\nd"), "a\r\nb\r\nc\r\nd");
}

namespace {

// A data root in a temporary directory with the folders of two accounts. The member dir must be
// declared before root, because members are initialised in that order and root is built from it.
struct ComposeStore {
    TempDir dir;
    QString root = dir.file("Quillmere/");
    ACCOUNT_INFO pop3;
    ACCOUNT_INFO imap;

    ComposeStore() {
        pop3.accountName = "Home";
        pop3.displayName = "Ann Example";
        pop3.emailAddress = "ann@example.com";
        pop3.replyAddress = "replies@example.com";
        // The copy is taken after the shared fields are set, so the two accounts differ only in
        // name and type.
        imap = pop3;
        imap.accountName = "Work";
        imap.accountType = 1;
        EnsureAccountDirectories(root, pop3, QDate(2026, 12, 14));
        EnsureAccountDirectories(root, imap, QDate(2026, 12, 14));
    }
    QStringList files(const QString& folder) const {
        // Hidden files are listed too, so a leftover can't escape the checks by being hidden.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }
};

ComposedMessage simpleMessage() {
    ComposedMessage m;
    m.to = "Bob <bob@example.org>";
    m.subject = "Hello";
    m.body = "Hi Bob";
    m.htmlMode = false;
    return m;
}

} // namespace

// Storing writes the message file and adds its row to the folder's index, so both are checked.
// Identical messages must still get separate files and separate rows, or the second would replace
// the first.
TEST(StoreComposedMessage, OutboxAndDraftsGetCompleteFilesWithTheirRows) {
    ComposeStore s;
    const StoredMessage sent = StoreComposedMessage(StoreKind::Outbox, simpleMessage(), s.pop3, s.root);
    const StoredMessage again = StoreComposedMessage(StoreKind::Outbox, simpleMessage(), s.pop3, s.root);
    const StoredMessage draft = StoreComposedMessage(StoreKind::Draft, simpleMessage(), s.pop3, s.root);
    ASSERT_TRUE(sent.stored && again.stored && draft.stored) << sent.error.toStdString();
    EXPECT_NE(sent.filePath, again.filePath); // the same content twice in one second
    EXPECT_TRUE(QRegularExpression("/Home/Outbox/[0-9a-f]{32}\\.eml$").match(sent.filePath).hasMatch());
    EXPECT_TRUE(draft.filePath.contains("/Home/Drafts/"));

    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(LoadIndex(rows, sent.folderPath));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].filePath, sent.filePath);
    // The user wrote the message, so its row is already marked as read.
    EXPECT_EQ(rows[0].read, 1);
    EXPECT_EQ(rows[0].subject, "Hello");
    // No file with .incoming in its name may remain once the calls have returned.
    EXPECT_EQ(s.files(sent.folderPath).filter(".incoming").size(), 0);

    MailMessage outbox, kept;
    ASSERT_TRUE(outbox.LoadEml(sent.filePath));
    ASSERT_TRUE(kept.LoadEml(draft.filePath));
    EXPECT_EQ(outbox.FromName(), "Ann Example"); // the display name goes out
    EXPECT_EQ(outbox.ReplyTo().value(0).address, "replies@example.com");
    EXPECT_EQ(kept.FromName(), "Home"); // a draft is marked with the account's name
    // The account does have a reply address, but a draft is stored without it.
    EXPECT_TRUE(kept.ReplyTo().isEmpty());
}

TEST(StoreComposedMessage, AFailureLeavesNothingBehind) {
    ComposeStore s;
    ComposedMessage unreadable = simpleMessage();
    // The attachment names a file that was never created, so the failure comes while the message
    // is being put together.
    unreadable.attachments = {{"gone.pdf", s.dir.file("gone.pdf")}};
    const StoredMessage failed = StoreComposedMessage(StoreKind::Outbox, unreadable, s.pop3, s.root);
    EXPECT_FALSE(failed.stored);
    EXPECT_TRUE(failed.error.contains("gone.pdf"));
    // The folder path is filled in even when storing fails, which is what lets this check look for
    // leftovers.
    EXPECT_EQ(s.files(failed.folderPath), QStringList{});

    // An IMAP account keeps drafts in "Draft", which exists only once the folders were mirrored.
    const StoredMessage noFolder = StoreComposedMessage(StoreKind::Draft, simpleMessage(), s.imap, s.root);
    EXPECT_FALSE(noFolder.stored);
    EXPECT_FALSE(noFolder.error.isEmpty());
    // Creating the folder is all it takes for the same call to succeed; storing a draft does not
    // create it.
    QDir().mkpath(s.root + "Work/Draft");
    EXPECT_TRUE(StoreComposedMessage(StoreKind::Draft, simpleMessage(), s.imap, s.root).stored);
}

TEST(StoreComposedMessage, HtmlCarriesOnlyItsOwnPictures) {
    ComposeStore s;
    QDir().mkpath(s.dir.file("Emoticons"));
    writeBytes(s.dir.file("Emoticons/smile.png"), "png");
    writeBytes(s.dir.file("private.png"), "secret");
    ComposedMessage m = simpleMessage();
    m.htmlMode = true;
    m.body = QString("<HTML><BODY><IMG src=\"%1\"><IMG src=\"%2\"></BODY></HTML>")
                 .arg(s.dir.file("Emoticons/smile.png"), s.dir.file("private.png"));
    // Only this folder may supply pictures. The file private.png lies beside it and not in it, so
    // its reference stays in the body as written and its contents are not read in.
    m.embeddable.folders = {s.dir.file("Emoticons")};
    const StoredMessage stored = StoreComposedMessage(StoreKind::Outbox, m, s.pop3, s.root);
    ASSERT_TRUE(stored.stored);
    MailMessage message;
    ASSERT_TRUE(message.LoadEml(stored.filePath));
    ASSERT_EQ(message.NumRelatedItems(), 1);
    EXPECT_EQ(message.GetRelatedData(0), "png");
    EXPECT_TRUE(message.Body().contains("cid:" + message.GetRelatedContentID(0)));
    EXPECT_TRUE(message.Body().contains(s.dir.file("private.png")));
    // A related part would carry the file in base64, so the search is for the encoded form;
    // looking for the plain word would miss it.
    EXPECT_FALSE(readBytes(stored.filePath).contains(QByteArray("secret").toBase64()));
}

TEST(OutboxDelivery, TheBccHeaderNeverGoesOnTheWire) {
    const QByteArray stored =
        "From: a@example.com\r\nTo: b@example.com\r\nBCc: hidden@example.com,\r\n"
        " other@example.com\r\nX-Bcc-Note: kept\r\nbcc: again@example.com\r\nSubject: s\r\n"
        "\r\nBcc: in the body stays\r\n";
    // The header name is matched whole and in any case, so BCc and bcc go while X-Bcc-Note stays.
    // The folded line that belongs to BCc has to go with it, or its address would be left as part
    // of the To header. Nothing after the empty line is touched.
    EXPECT_EQ(WithoutBccHeader(stored), "From: a@example.com\r\nTo: b@example.com\r\nX-Bcc-Note: kept\r\n"
                                        "Subject: s\r\n\r\nBcc: in the body stays\r\n");
    // A header block without the closing empty line is handled too, and nothing is left of it.
    EXPECT_EQ(WithoutBccHeader("Bcc: x@example.com\r\n"), "");
}

TEST(OutboxDelivery, OneDeliveryAtATimePerDataRoot) {
    ComposeStore s;
    const StoredMessage stored = StoreComposedMessage(StoreKind::Outbox, simpleMessage(), s.pop3, s.root);
    ReceiveContext context;
    context.dataRoot = s.root;
    context.accounts = {s.pop3};
    // The lock needs a name so that it lives until the end of the test; a temporary would be
    // destroyed before the delivery starts.
    const PassLock running(s.root, PassLock::Work::Send); // another delivery, here or in quillmere-cli
    const DeliveryOutcome outcome = DeliverAllOutboxes(context);
    // A refusal is reported separately from the count, so that a caller can tell it from a
    // delivery that found nothing to send. The message stays in the Outbox for a later one.
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.sent, 0);
    EXPECT_TRUE(QFileInfo::exists(stored.filePath));
    // A receive pass is not in the way.
    EXPECT_TRUE(PassLock(s.root, PassLock::Work::Receive).held());
}
