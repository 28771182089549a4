/*
 * Checks the message class against a set of stored messages and one table of what each must yield.
 * The same comparison runs on a message loaded from its file, from bytes and after a save and
 * reload, so the three paths cannot drift apart. Further tests change a message by a new HTML body
 * or an added picture, write it out and read it back, since an edit counts only if it survives
 * that trip. The suite fixes the time zone first, because local dates and the file names made from
 * them depend on it.
 */
#include "mailkit/MailMessage.h"
#include "MailCorpus.h"
#include "TestDirs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <ctime>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace quill::mailkit;
using quill::test::mailFile;
using quill::test::readBytes;
using quill::test::TempDir;

namespace {

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// One attachment or related item as the message must report it. An empty contentId means that the
// part has none.
struct Item {
    const char* fileName;
    const char* contentType;
    const char* contentId;
};

// A row of the corpus table. The date is held twice on purpose: the wall time alone could be right
// while the offset behind it is wrong.
struct Expected {
    const char* file;
    const char* subject;
    MailAddress from;
    QList<MailAddress> to;
    QList<MailAddress> cc;
    QList<MailAddress> replyTo;
    const char* localDate; // Europe/Berlin wall time; nullptr: no usable date
    const char* instant;   // the same date in UTC
    bool html;
    const char* charset;
    const char* bodyExcerpt;
    QList<Item> attachments;
    QList<Item> related; // content type not checked
    QStringList hosts;
};

// Equals what is left of an overlong name: 196 letters and the 4 of ".pdf" fill the limit of 200
// bytes.
const QString longName = QString(196, u'a') + QStringLiteral(".pdf");

const QList<Expected>& corpus() {
    static const QList<Expected> cases = {
        {"alternative.eml",
         "Grüße und schöne Feiertage 🎄",
         {"Shop Example Newsletter", "newsletter@shop.example"},
         {{"Anna Berg", "anna@example.net"}, {"Berg, Jonas", "jonas@example.net"}},
         {{"", "archive@example.net"}},
         {},
         "2023-11-14 09:15:00",
         "2023-11-14T08:15:00Z",
         true,
         "utf-8",
         "<p>Grüße und schöne Feiertage!</p>",
         {},
         {},
         {"https://shop.example", "HTTPS://cdn.shop.example", "http://tracker.example.com",
          "http://www.shop.example", "https://docs.example.org"}},
        {"apple-style.eml",
         "Fotos vom Wochenende",
         {"Lena Schmidt", "lena@example.com"},
         {{"Paul", "paul@example.com"}},
         {},
         {},
         "2024-10-27 02:30:00",
         "2024-10-27T01:30:00Z",
         true,
         "us-ascii",
         "<img src=\"cid:img1@example.com\">",
         {{"spacer.gif", "image/gif", ""}, {"Rechnung.pdf", "application/pdf", ""}},
         {{"dot.png", "", "img1@example.com"}},
         {"https://photos.example.com"}},
        {"broken-boundary.eml",
         "Broken boundaries",
         {"Old Mailer", "old@legacy.example"},
         {{"", "someone@example.com"}},
         {},
         {},
         "2018-01-01 01:00:00",
         "2018-01-01T00:00:00Z",
         true,
         "",
         "<p>inner html, see http://inner.example/page</p>",
         {{"data.bin", "application/octet-stream", ""}},
         {},
         {"http://inner.example"}},
        {"forwarded-message.eml",
         "Fwd: Überweisung",
         {"Kai Weber", "kai@example.org"},
         {{"", "buchhaltung@example.org"}},
         {},
         {},
         "2024-03-06 14:05:33",
         "2024-03-06T13:05:33Z",
         false,
         "utf-8",
         "Siehe unten, die Nachricht der Bank. Grüße, Kai",
         {{"message1.eml", "message/rfc822", ""}},
         {},
         {}},
        {"latin1-plain.eml",
         "Résumé de la réunion",
         {"Renée Dupont", "renee@example.fr"},
         {{"", "max@example.com"}, {"Moritz", "moritz@example.com"}, {"", "eve@example.com"}},
         {},
         {{"Support", "support@example.fr"}},
         "2024-03-30 05:30:00",
         "2024-03-30T04:30:00Z",
         false,
         "iso-8859-1",
         "Voilà le résumé de la réunion…\nCoût : 12 €, à payer",
         {},
         {},
         {}},
        {"mixed-text-attachments.eml",
         "Planung, Notizen und Fotos",
         {"Calendar", "calendar@example.com"},
         {{"Ina", "ina@example.com"}},
         {{"Dr. Ole Nilsen", "ole@example.com"}, {"", "pia@example.com"}},
         {},
         "2024-07-10 14:00:00",
         "2024-07-10T12:00:00Z",
         false,
         "utf-8",
         "Hallo Ina,\nanbei alles für Montag.",
         {{"report.html", "text/html", ""},
          {"notes.txt", "text/plain", ""},
          {"photo.jpg", "image/jpeg", "photo@example.com"},
          {"attachment4.vcs", "text/calendar", ""}},
         {},
         {}},
        {"no-date-priority.eml",
         "Disk almost full",
         {"", "alerts@monitoring.example"},
         {{"", "ops@example.com"}},
         {},
         {},
         nullptr,
         nullptr,
         false,
         "",
         "/var on db1 is at 97%.",
         {},
         {},
         {}},
        {"odd-headers.eml",
         "café crème and “quotes”",
         {"Zoë Martin", "zoe@example.net"},
         {{"Martin, Zoë", "zoe.private@example.net"}},
         {},
         {},
         nullptr,
         nullptr,
         false,
         "x-unknown-charset",
         "Unknown charset but valid UTF-8: Zoë, Ærø, 東京.",
         {},
         {},
         {}},
        {"path-names.eml",
         "Invoices",
         {"Mallory", "mallory@attacker.example"},
         {{"", "victim@example.com"}},
         {},
         {},
         "2024-04-02 13:00:00",
         "2024-04-02T11:00:00Z",
         false,
         "us-ascii",
         "Please open the files.",
         {{"passwd", "text/plain", ""},
          {"x.exe", "application/x-msdownload", ""},
          {"autoexec.bat", "application/octet-stream", ""},
          {"attachment4.bin", "application/octet-stream", ""},
          {"re port  1      tab end.txt", "text/plain", ""},
          {"(long)", "application/pdf", ""},
          {"attachment7.bin", "application/octet-stream", ""}},
         {},
         {}},
        {"related-inline-image.eml",
         "Grüße aus München",
         {"Jürgen Müller", "juergen.mueller@example.de"},
         {{"Björn", "bjoern@example.de"}},
         {},
         {},
         "2023-07-01 18:30:00",
         "2023-07-01T16:30:00Z",
         true,
         "iso-8859-1",
         "<p>Schöne Grüße!</p><img src=\"cid:dot.png@example.de\" alt=\"Punkt\">",
         {},
         {{"dot.png", "", "dot.png@example.de"}},
         {}},
        {"rfc2231-filename.eml",
         "Berichte",
         {"Office", "office@example.at"},
         {{"Chef", "chef@example.at"}},
         {},
         {},
         "2024-09-12 16:45:10",
         "2024-09-12T14:45:10Z",
         false,
         "utf-8",
         "Anbei die Berichte.",
         {{"Übersicht Q3–2024.pdf", "application/pdf", ""},
          {"Sehr langer Dateiname für den Jahresbericht.docx",
           "application/vnd.openxmlformats-officedocument.wordprocessingml.document", ""},
          {"Rechnung N° 42.pdf", "application/pdf", ""}},
         {},
         {}},
        {"shift-jis.eml",
         "件名のテスト",
         {"山田太郎", "yamada@example.jp"},
         {{"", "tanaka@example.jp"}},
         {},
         {},
         "2024-01-15 02:00:00",
         "2024-01-15T01:00:00Z",
         false,
         "shift_jis",
         "こんにちは。\nテストのメールです。",
         {},
         {},
         {}},
    };
    return cases;
}

// The table writes "(long)" as a placeholder for the name that is too long to spell out there.
QString expectedName(const Item& item) {
    return QByteArrayView(item.fileName) == "(long)" ? longName : u8(item.fileName);
}

// EXPECT and not ASSERT, because ASSERT can only return from a function without a result. After a
// failed load the caller goes on with an empty message, and its own checks fail as well.
MailMessage loaded(const QString& path) {
    MailMessage message;
    EXPECT_TRUE(message.LoadEml(path)) << path.toStdString();
    return message;
}

// Everything the corpus table states about one message.
void expectMatches(const MailMessage& m, const Expected& e) {
    // Adds the file name to each failure below, without which a message from these loops would not
    // say which row it concerns.
    SCOPED_TRACE(e.file);
    EXPECT_EQ(m.GetDecodedHeaderField("Subject"), u8(e.subject));
    EXPECT_EQ(m.FromName(), e.from.name);
    EXPECT_EQ(m.FromAddress(), e.from.address);
    EXPECT_EQ(m.To(), e.to);
    EXPECT_EQ(m.Cc(), e.cc);
    EXPECT_EQ(m.ReplyTo(), e.replyTo);
    const std::optional<QDateTime> date = m.get_LocalDate();
    // The ASSERT leaves this function before an empty optional is dereferenced. It does not end
    // the calling test, which goes on with its next message.
    if (e.localDate) {
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(date->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QString::fromLatin1(e.localDate));
        // Comparing two QDateTime values compares the instants, whatever time zone each is
        // expressed in.
        EXPECT_EQ(*date, QDateTime::fromString(QString::fromLatin1(e.instant), Qt::ISODate));
    } else {
        EXPECT_FALSE(date.has_value());
    }
    EXPECT_EQ(m.HasHtmlBody(), e.html);
    EXPECT_EQ(m.Charset(), QString::fromLatin1(e.charset));
    EXPECT_TRUE(m.Body().contains(u8(e.bodyExcerpt))) << m.Body().toStdString();
    // Must stop here when the counts differ, or the loop would index past the end of the expected
    // list.
    ASSERT_EQ(m.NumAttachments(), e.attachments.size());
    for (int i = 0; i < m.NumAttachments(); ++i) {
        const Item& item = e.attachments[i];
        EXPECT_EQ(m.GetAttachmentFilename(i), expectedName(item)) << i;
        EXPECT_EQ(m.GetAttachmentContentType(i), QString::fromLatin1(item.contentType)) << i;
        EXPECT_EQ(m.GetAttachmentContentID(i), QString::fromLatin1(item.contentId)) << i;
    }
    ASSERT_EQ(m.NumRelatedItems(), e.related.size());
    for (int i = 0; i < m.NumRelatedItems(); ++i) {
        EXPECT_EQ(m.GetRelatedFilename(i), expectedName(e.related[i])) << i;
        EXPECT_EQ(m.GetRelatedContentID(i), QString::fromLatin1(e.related[i].contentId)) << i;
    }
    EXPECT_EQ(m.LinkedHosts(), e.hosts);
}

class MailMessageTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. tzset makes the C library take up the new TZ,
    // so the expected Berlin times hold on a machine in any zone.
    static void SetUpTestSuite() {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
};

} // namespace

TEST_F(MailMessageTest, ReadsEveryCorpusMessage) {
    for (const Expected& e : corpus())
        expectMatches(loaded(mailFile(QString::fromLatin1(e.file))), e);
}

// Uses the same table as the test above, so loading from memory has to agree with loading from a
// path in every checked property.
TEST_F(MailMessageTest, LoadsTheSameFromBytes) {
    for (const Expected& e : corpus()) {
        MailMessage m;
        ASSERT_TRUE(m.LoadFromBytes(readBytes(mailFile(QString::fromLatin1(e.file))))) << e.file;
        expectMatches(m, e);
    }
}

TEST_F(MailMessageTest, HeaderFieldsAreUnfoldedAndKeptRaw) {
    // A null decoded value means that only the raw form is checked, while an empty string is a
    // real expectation, as for a missing field.
    struct Case {
        const char* file;
        const char* name;
        const char* raw;
        const char* decoded;
    };
    // Unfolding drops the line end but keeps the tab. White space between two neighbouring encoded
    // words disappears, giving "café crème" from two words whose second begins with an encoded
    // space, while the spaces round the plain "and" stay. An encoded word without its end is
    // returned as it stands, and so is a date that cannot be read.
    const Case cases[] = {
        {"alternative.eml", "received",
         "from mx.shop.example (mx.shop.example [192.0.2.10])\tby mail.example.net with ESMTPS id 4Qx9\tfor "
         "<anna@example.net>; Tue, 14 Nov 2023 09:15:02 +0100",
         nullptr},
        {"alternative.eml", "List-Unsubscribe",
         "<https://shop.example/unsubscribe?id=42>, <mailto:unsubscribe@shop.example>", nullptr},
        {"alternative.eml", "SUBJECT",
         "=?UTF-8?B?R3LDvMOfZSB1bmQgc2Now7ZuZSBGZWllcnRhZ2Ug8J+OhA==?=", "Grüße und schöne Feiertage 🎄"},
        {"alternative.eml", "Content-Type", "multipart/alternative; boundary=\"----=_Part_1_alt\"", nullptr},
        {"alternative.eml", "X-Missing", "", ""},
        {"related-inline-image.eml", "Subject",
         "=?ISO-8859-1?Q?Gr=FC=DFe_aus_M=FCnchen?=", "Grüße aus München"},
        {"related-inline-image.eml", "From",
         "=?ISO-8859-1?Q?J=FCrgen_M=FCller?= <juergen.mueller@example.de>",
         "Jürgen Müller <juergen.mueller@example.de>"},
        {"shift-jis.eml", "Subject", "=?Shift_JIS?B?jI+WvILMg2WDWINn?=", "件名のテスト"},
        {"no-date-priority.eml", "X-Priority", "1 (Highest)", "1 (Highest)"},
        {"no-date-priority.eml", "Date", "", ""},
        {"odd-headers.eml", "Subject",
         "=?UTF-8?Q?caf=C3=A9?= =?UTF-8?Q?_cr=C3=A8me?= and =?windows-1252?Q?=93quotes=94?=",
         "café crème and “quotes”"},
        {"odd-headers.eml", "X-Legacy-Note", "Café € 5", "Café € 5"},
        {"odd-headers.eml", "From", "Zoë Martin <zoe@example.net>", "Zoë Martin <zoe@example.net>"},
        {"odd-headers.eml", "X-Broken-Word", "=?utf-8?q?unterminated", "=?utf-8?q?unterminated"},
        {"odd-headers.eml", "Date", "someday soon", "someday soon"},
    };
    for (const Case& c : cases) {
        const MailMessage m = loaded(mailFile(QString::fromLatin1(c.file)));
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(m.GetHeaderField(name), u8(c.raw)) << c.file << " " << c.name;
        if (c.decoded) {
            EXPECT_EQ(m.GetDecodedHeaderField(name), u8(c.decoded)) << c.file << " " << c.name;
        }
    }
}

TEST_F(MailMessageTest, RawHeaderIsTheHeaderBlockAsInTheFile) {
    const QByteArray file = readBytes(mailFile(QStringLiteral("alternative.eml")));
    const MailMessage m = loaded(mailFile(QStringLiteral("alternative.eml")));
    // The raw header runs through the line end of its last field. The empty line that closes the
    // block is not part of it, which the check of the next two bytes pins down.
    EXPECT_TRUE(file.startsWith(m.RawHeader()));
    EXPECT_TRUE(m.RawHeader().endsWith("boundary=\"----=_Part_1_alt\"\r\n"));
    EXPECT_EQ(file.mid(m.RawHeader().size(), 2), "\r\n");
}

TEST_F(MailMessageTest, AnEmptyMessageAnswersNothing) {
    // One list of answers for every way to be empty. An index out of range, such as 0 here, must
    // give an empty string, so callers may ask without checking the count first.
    auto expectEmpty = [](const MailMessage& m) {
        EXPECT_TRUE(m.ToBytes().isEmpty());
        EXPECT_TRUE(m.RawHeader().isEmpty());
        EXPECT_TRUE(m.GetHeaderField(QStringLiteral("Subject")).isEmpty());
        EXPECT_TRUE(m.GetDecodedHeaderField(QStringLiteral("Subject")).isEmpty());
        EXPECT_TRUE(m.FromName().isEmpty());
        EXPECT_TRUE(m.FromAddress().isEmpty());
        EXPECT_TRUE(m.To().isEmpty());
        EXPECT_TRUE(m.Cc().isEmpty());
        EXPECT_TRUE(m.ReplyTo().isEmpty());
        EXPECT_FALSE(m.HasHtmlBody());
        EXPECT_TRUE(m.Body().isEmpty());
        EXPECT_TRUE(m.Charset().isEmpty());
        EXPECT_EQ(m.NumAttachments(), 0);
        EXPECT_EQ(m.NumRelatedItems(), 0);
        EXPECT_TRUE(m.GetAttachmentFilename(0).isEmpty());
        EXPECT_TRUE(m.GetRelatedContentID(0).isEmpty());
        EXPECT_TRUE(m.LinkedHosts().isEmpty());
        EXPECT_FALSE(m.get_LocalDate().has_value());
    };
    MailMessage m;
    expectEmpty(m);
    // A load that fails on a fresh object leaves it empty and usable.
    EXPECT_FALSE(m.LoadEml(QStringLiteral("/nonexistent/nothing.eml")));
    expectEmpty(m);
    // Load a real message first, so that the failing load has something to clear. If the old
    // content stayed, a caller that missed the false would show the previous message as the new
    // one.
    ASSERT_TRUE(m.LoadEml(mailFile(QStringLiteral("apple-style.eml"))));
    EXPECT_FALSE(m.LoadFromBytes(QByteArray()));
    expectEmpty(m);
    ASSERT_TRUE(m.LoadEml(mailFile(QStringLiteral("apple-style.eml"))));
    EXPECT_FALSE(m.LoadEml(QDir::tempPath())); // a folder is not a message
    expectEmpty(m);
}

TEST_F(MailMessageTest, AFileWithoutAHeaderIsAllBody) {
    // A digest part saved on its own, say: its first line is text, not a header field.
    struct Case {
        QByteArray file;
        QString subject;
        QString body;
    };
    // A colon in the first line does not make it a header: "Minutes of the meeting" has spaces
    // inside the would-be name, while "Subject :" has them only before the colon. An indented
    // first line has no field to continue, so it is text too. A leading empty line ends a header
    // that has no fields.
    const Case cases[] = {
        {"Minutes of the meeting: all agreed.\nSecond line.\n", "", "Minutes of the meeting: all agreed."},
        {"  indented first line\r\nmore\r\n", "", "indented first line"},
        {"Subject : old style\r\n\r\nbody\r\n", "old style", "body"}, // a header, white space before ":"
        {"\r\nbody after an empty header\r\n", "", "body after an empty header"},
    };
    for (const Case& c : cases) {
        MailMessage m;
        ASSERT_TRUE(m.LoadFromBytes(c.file)) << c.file.constData();
        EXPECT_EQ(m.GetDecodedHeaderField("Subject"), c.subject) << c.file.constData();
        EXPECT_TRUE(m.Body().contains(c.body)) << c.file.constData() << " gave " << m.Body().toStdString();
    }
}

// Covers the move constructor and then move assignment, each followed by a read from the new
// owner. The object moved from is not read again.
TEST_F(MailMessageTest, MovesKeepTheMessage) {
    MailMessage a = loaded(mailFile(QStringLiteral("shift-jis.eml")));
    MailMessage b(std::move(a));
    EXPECT_EQ(b.FromName(), u8("山田太郎"));
    MailMessage c;
    c = std::move(b);
    EXPECT_EQ(c.GetDecodedHeaderField(QStringLiteral("Subject")), u8("件名のテスト"));
}

TEST_F(MailMessageTest, SaveAndReloadKeepsEverything) {
    TempDir dir;
    for (const Expected& e : corpus()) {
        const MailMessage original = loaded(mailFile(QString::fromLatin1(e.file)));
        const QString path = dir.file(QString::fromLatin1(e.file));
        ASSERT_TRUE(original.SaveEml(path)) << e.file;
        const QByteArray saved = readBytes(path);
        // The file holds just the bytes ToBytes gives, so checks on either hold for both.
        EXPECT_EQ(saved, original.ToBytes()) << e.file;
        EXPECT_FALSE(saved.contains('\r')) << e.file; // LF line ends throughout
        expectMatches(loaded(path), e);
    }
    const MailMessage m = loaded(mailFile(QStringLiteral("no-date-priority.eml")));
    // This message is stored with LF line ends, so writing it unchanged must reproduce the file
    // byte for byte.
    EXPECT_EQ(m.ToBytes(), readBytes(mailFile(QStringLiteral("no-date-priority.eml"))));
    // Saving does not create a missing folder; it reports failure and leaves nothing behind.
    EXPECT_FALSE(m.SaveEml(dir.file(QStringLiteral("missing-folder/x.eml"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("missing-folder"))));
}

TEST_F(MailMessageTest, SavesDecodedAttachmentsAndRelatedItems) {
    struct Case {
        const char* file;
        bool related;
        int index;
        const char* name;
        QByteArray content;
    };
    // The picture both messages with dot.png carry, so a single constant serves the two rows.
    const QByteArray png =
        QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEElEQVR4nGP4zwAEUO"
                               "L/fwAd8QT8b1l86wAAAABJRU5ErkJggg==");
    // The content of data.bin begins with a zero byte, so its length of 10 is given explicitly;
    // without it the array would be empty. The expected bytes are the decoded content and not the
    // transfer encoding found in the message.
    const Case cases[] = {
        {"apple-style.eml", false, 1, "Rechnung.pdf", "%PDF-1.4\n%%EOF\n"},
        {"apple-style.eml", true, 0, "dot.png", png},
        {"related-inline-image.eml", true, 0, "dot.png", png},
        {"broken-boundary.eml", false, 0, "data.bin", QByteArray("\0\1\2\3\4\5\6\7\x08\x09", 10)},
        {"path-names.eml", false, 0, "passwd", "root:x:0:0:root:/root:/bin/bash"},
        {"path-names.eml", false, 1, "x.exe", QByteArray::fromBase64("TVqQAAMAAAAEAAAA")},
        {"mixed-text-attachments.eml", false, 3, "attachment4.vcs",
         "BEGIN:VCALENDAR\nVERSION:2.0\nEND:VCALENDAR"},
    };
    for (const Case& c : cases) {
        // A new folder for each row, since two rows write a file called dot.png.
        TempDir dir;
        const MailMessage m = loaded(mailFile(QString::fromLatin1(c.file)));
        const bool saved =
            c.related ? m.SaveRelatedItem(c.index, dir.path()) : m.SaveAttachedFile(c.index, dir.path());
        ASSERT_TRUE(saved) << c.file << " " << c.name;
        EXPECT_EQ(readBytes(dir.file(u8(c.name))), c.content) << c.file << " " << c.name;
    }
    TempDir dir;
    const MailMessage forwarded = loaded(mailFile(QStringLiteral("forwarded-message.eml")));
    ASSERT_TRUE(forwarded.SaveAttachedFile(0, dir.path()));
    // A forwarded message is saved as a message file of its own, so it has to load again with its
    // own subject, attachment and links.
    MailMessage inner;
    ASSERT_TRUE(inner.LoadEml(dir.file(QStringLiteral("message1.eml"))));
    EXPECT_EQ(inner.GetDecodedHeaderField(QStringLiteral("Subject")), QStringLiteral("Kontoauszug"));
    EXPECT_EQ(inner.NumAttachments(), 1);
    EXPECT_EQ(inner.GetAttachmentFilename(0), QStringLiteral("auszug.zip"));
    EXPECT_EQ(inner.LinkedHosts(), QStringList{QStringLiteral("https://bank.example")});

    // One past the end, a negative index, a related item of a message without any, and a target
    // folder that does not exist: each must return false.
    EXPECT_FALSE(forwarded.SaveAttachedFile(1, dir.path()));
    EXPECT_FALSE(forwarded.SaveAttachedFile(-1, dir.path()));
    EXPECT_FALSE(forwarded.SaveRelatedItem(0, dir.path()));
    EXPECT_FALSE(forwarded.SaveAttachedFile(0, dir.file(QStringLiteral("missing-folder"))));
}

TEST_F(MailMessageTest, AttachmentsNeverLeaveTheTargetFolder) {
    TempDir root;
    // Three levels below the root, so a name that climbs out by one, two or three steps lands in a
    // folder that is listed below.
    const QString target = root.file(QStringLiteral("a/b/target"));
    ASSERT_TRUE(QDir().mkpath(target));
    const MailMessage m = loaded(mailFile(QStringLiteral("path-names.eml")));
    QSet<QString> names;
    for (int i = 0; i < m.NumAttachments(); ++i) {
        const QString name = m.GetAttachmentFilename(i);
        EXPECT_FALSE(name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..") << i;
        EXPECT_LE(name.toUtf8().size(), 200) << i;
        names.insert(name);
        ASSERT_TRUE(m.SaveAttachedFile(i, target)) << i;
    }
    // Hidden files are included, or a stray file whose name begins with a dot would go unnoticed.
    QStringList written = QDir(target).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    // What lies on disk must match the names reported, so code that calls GetAttachmentFilename
    // can find the file that SaveAttachedFile wrote.
    EXPECT_EQ(QSet<QString>(written.begin(), written.end()), names);
    // From here each level above the target is listed, and may hold nothing but the folder leading
    // down to it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("a")});
    EXPECT_EQ(QDir(root.file(QStringLiteral("a")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("b")});
    EXPECT_EQ(QDir(root.file(QStringLiteral("a/b")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("target")});
}

TEST_F(MailMessageTest, SetHtmlBodyKeepsAttachmentsAndRelatedItems) {
    // Characters outside Latin-1 make sure that the new body is written as UTF-8 whatever charset
    // the old one had, as with latin1-plain.eml.
    const QString html =
        u8("<html><body><p>Neuer Text: Grüße, 東京</p><a href=\"https://new.example/x\">x</a></body></html>");
    struct Case {
        const char* file;
        QStringList attachments;
        QStringList relatedIds;
    };
    const Case cases[] = {
        {"alternative.eml", {}, {}},
        {"latin1-plain.eml", {}, {}},
        {"related-inline-image.eml", {}, {"dot.png@example.de"}},
        {"apple-style.eml", {"spacer.gif", "Rechnung.pdf"}, {"img1@example.com"}},
        {"forwarded-message.eml", {"message1.eml"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MailMessage m = loaded(mailFile(QString::fromLatin1(c.file)));
        const QString subject = m.GetDecodedHeaderField(QStringLiteral("Subject"));
        m.SetHtmlBody(html);
        MailMessage reloaded;
        ASSERT_TRUE(reloaded.LoadFromBytes(m.ToBytes()));
        // Both the edited object and its reloaded copy are checked: the first shows that cached
        // answers were renewed, the second that the written bytes say the same.
        for (const MailMessage* message : {&m, &reloaded}) {
            EXPECT_TRUE(message->HasHtmlBody());
            EXPECT_EQ(message->Body(), html);
            EXPECT_EQ(message->Charset(), QStringLiteral("utf-8"));
            EXPECT_EQ(message->GetDecodedHeaderField(QStringLiteral("Subject")), subject);
            // Only the link of the new body may be left; alternative.eml had five hosts before.
            EXPECT_EQ(message->LinkedHosts(), QStringList{QStringLiteral("https://new.example")});
            QStringList attachments;
            for (int i = 0; i < message->NumAttachments(); ++i)
                attachments.append(message->GetAttachmentFilename(i));
            EXPECT_EQ(attachments, c.attachments);
            QStringList relatedIds;
            for (int i = 0; i < message->NumRelatedItems(); ++i)
                relatedIds.append(message->GetRelatedContentID(i));
            EXPECT_EQ(relatedIds, c.relatedIds);
        }
        EXPECT_TRUE(m.RawHeader().contains("Subject:"));
        // The outermost type follows from what is kept. Attachments need multipart/mixed, as in
        // apple-style.eml; related items alone need multipart/related; with neither, the HTML is
        // the whole message. So alternative.eml ends as plain text/html, its former text
        // alternative gone.
        EXPECT_TRUE(m.GetHeaderField(QStringLiteral("Content-Type"))
                        .startsWith(c.attachments.isEmpty()
                                        ? (c.relatedIds.isEmpty() ? "text/html" : "multipart/related")
                                        : "multipart/mixed"));
    }
}

// Starts from an object that never loaded anything, so the header fields a reader needs,
// MIME-Version among them, must come from SetHtmlBody.
TEST_F(MailMessageTest, SetHtmlBodyMakesANewMessageFromNothing) {
    MailMessage m;
    m.SetHtmlBody(QStringLiteral("<p>hello</p>"));
    MailMessage reloaded;
    ASSERT_TRUE(reloaded.LoadFromBytes(m.ToBytes()));
    EXPECT_TRUE(reloaded.HasHtmlBody());
    // trimmed() allows for a line end added after the body.
    EXPECT_EQ(reloaded.Body().trimmed(), QStringLiteral("<p>hello</p>"));
    EXPECT_EQ(reloaded.GetHeaderField(QStringLiteral("MIME-Version")), QStringLiteral("1.0"));
}

TEST_F(MailMessageTest, AddRelatedFileMakesAMultipartRelated) {
    TempDir dir;
    // A name outside ASCII, so that the file name has to be encoded in the header and decoded
    // again on reload.
    const QString picture = dir.file(QStringLiteral("Grüße.png"));
    const MailMessage source = loaded(mailFile(QStringLiteral("related-inline-image.eml")));
    ASSERT_TRUE(source.SaveRelatedItem(0, dir.path()));
    ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("dot.png")), picture));
    const QByteArray pictureBytes = readBytes(picture);

    // The last field tells whether the message has a plain text part, which adding a picture must
    // neither drop nor create.
    struct Case {
        const char* file;
        int relatedBefore;
        bool keepsPlainAlternative;
    };
    const Case cases[] = {
        {"related-inline-image.eml", 1, false},
        {"alternative.eml", 0, true},
        {"apple-style.eml", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MailMessage m = loaded(mailFile(QString::fromLatin1(c.file)));
        const QString body = m.Body();
        const int attachments = m.NumAttachments();
        const QString first = m.AddRelatedFile(picture);
        // The same file again, on purpose: each addition is an item of its own with its own id, or
        // a "cid:" link could not tell the two apart.
        const QString second = m.AddRelatedFile(picture);
        // The id is 16 lower-case hex digits and a fixed suffix. It is returned without angle
        // brackets, the form a "cid:" link in the body uses.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}@quillmere$")).match(first).hasMatch())
            << first.toStdString();
        EXPECT_NE(first, second);
        TempDir out;
        MailMessage reloaded;
        ASSERT_TRUE(reloaded.LoadFromBytes(m.ToBytes()));
        // The message is written with LF line ends, so the body read before the edit is compared
        // without its CRs.
        EXPECT_EQ(reloaded.Body(), QString(body).remove(u'\r'));
        EXPECT_EQ(reloaded.NumAttachments(), attachments);
        ASSERT_EQ(reloaded.NumRelatedItems(), c.relatedBefore + 2);
        // New items go after those already there. With one item before, the two additions are
        // found at 1 and 2.
        EXPECT_EQ(reloaded.GetRelatedContentID(c.relatedBefore), first);
        EXPECT_EQ(reloaded.GetRelatedContentID(c.relatedBefore + 1), second);
        EXPECT_EQ(reloaded.GetRelatedFilename(c.relatedBefore), u8("Grüße.png"));
        ASSERT_TRUE(reloaded.SaveRelatedItem(c.relatedBefore, out.path()));
        EXPECT_EQ(readBytes(out.file(u8("Grüße.png"))), pictureBytes);
        EXPECT_EQ(reloaded.ToBytes().contains("Content-Type: text/plain"), c.keepsPlainAlternative);
        EXPECT_TRUE(reloaded.ToBytes().contains("Content-Type: image/png"));
    }

    MailMessage plain = loaded(mailFile(QStringLiteral("latin1-plain.eml")));
    EXPECT_TRUE(plain.AddRelatedFile(picture).isEmpty()); // no HTML body to show it
    MailMessage html = loaded(mailFile(QStringLiteral("alternative.eml")));
    EXPECT_TRUE(html.AddRelatedFile(dir.file(QStringLiteral("missing.png"))).isEmpty());
    // The failed addition must leave no half-made item in the message.
    EXPECT_EQ(html.NumRelatedItems(), 0);
}

TEST_F(MailMessageTest, SetHtmlBodyThenAddRelatedFileRoundTrips) {
    TempDir dir;
    const QString picture = dir.file(QStringLiteral("logo.png"));
    quill::test::writeBytes(picture,
                            QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAIAAAD91JpzAAAAEEl"
                                                   "EQVR4nGP4zwAEUOL/fwAd8QT8b1l86wAAAABJRU5ErkJggg=="));
    MailMessage m = loaded(mailFile(QStringLiteral("mixed-text-attachments.eml")));
    // The order of these calls counts. The loaded message is plain text, and a picture can be
    // added only once there is an HTML body. Its id is known only after that, so the body is set a
    // second time with the link, and this must keep the picture added in between.
    m.SetHtmlBody(QStringLiteral("<p>draft</p>"));
    const QString cid = m.AddRelatedFile(picture);
    m.SetHtmlBody(QStringLiteral("<p><img src=\"cid:%1\"></p>").arg(cid));
    const QString path = dir.file(QStringLiteral("draft.eml"));
    ASSERT_TRUE(m.SaveEml(path));
    const MailMessage reloaded = loaded(path);
    EXPECT_EQ(reloaded.Body(), QStringLiteral("<p><img src=\"cid:%1\"></p>").arg(cid));
    ASSERT_EQ(reloaded.NumRelatedItems(), 1);
    EXPECT_EQ(reloaded.GetRelatedContentID(0), cid);
    EXPECT_EQ(reloaded.GetRelatedFilename(0), QStringLiteral("logo.png"));
    // All four original attachments have survived three edits and a save, and the third still has
    // its own content id.
    EXPECT_EQ(reloaded.NumAttachments(), 4);
    EXPECT_EQ(reloaded.GetAttachmentContentID(2), QStringLiteral("photo@example.com"));
}

TEST_F(MailMessageTest, Pop3FileNamesCarryTheDateAndDiffer) {
    // The name holds the date and time, six hex digits and then three more, captured apart because
    // they act as a counter.
    static const QRegularExpression format(
        QStringLiteral("^e_(\\d{8}_\\d{6})_[0-9a-f]{6}([0-9a-f]{3})\\.eml$"));
    const MailMessage dated = loaded(mailFile(QStringLiteral("alternative.eml")));
    const QString first = dated.Pop3FileName();
    const QString second = dated.Pop3FileName();
    const QRegularExpressionMatch a = format.match(first);
    const QRegularExpressionMatch b = format.match(second);
    ASSERT_TRUE(a.hasMatch()) << first.toStdString();
    ASSERT_TRUE(b.hasMatch()) << second.toStdString();
    // The time is that of the message's Date field as local time, 09:15:00 in Berlin, not the
    // 08:15 of UTC.
    EXPECT_EQ(a.captured(1), QStringLiteral("20231114_091500"));
    EXPECT_NE(first, second);
    // Consecutive names differ by one in the last three hex digits. The count wraps at 1000, not
    // at 4096: after 999, written 3e7, comes 000.
    EXPECT_EQ(b.captured(2).toInt(nullptr, 16), (a.captured(2).toInt(nullptr, 16) + 1) % 1000);

    const MailMessage undated = loaded(mailFile(QStringLiteral("no-date-priority.eml")));
    // Without a usable date the current time is taken, so it must lie between the two readings.
    // Comparing them as text works because the fields have fixed widths and run from year to
    // second.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    const QRegularExpressionMatch now = format.match(undated.Pop3FileName());
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    ASSERT_TRUE(now.hasMatch());
    EXPECT_GE(now.captured(1), before);
    EXPECT_LE(now.captured(1), after);

    std::mutex lock;
    QSet<QString> names;
    std::vector<std::thread> threads;
    // Four threads take 25 names each from one message, 100 in all, which stays below the 1000 at
    // which the counter starts over. A counter raised without synchronisation could hand out the
    // same value twice, and the set would end up smaller.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                const QString name = dated.Pop3FileName();
                // Taken only after the name is made. It protects the set, and holding it sooner
                // would put the calls in a row and hide the overlap this test is after.
                const std::lock_guard<std::mutex> guard(lock);
                names.insert(name);
            }
        });
    }
    // Wait for the threads before the set is read without the lock.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(names.size(), 100);
}
