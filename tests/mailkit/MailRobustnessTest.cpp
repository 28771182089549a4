// Malformed messages load as far as they can and never crash; every getter stays usable.
#include "MailCorpus.h"
#include "TestDirs.h"
#include "mailkit/MailMessage.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace quill::mailkit;
using quill::test::mailFile;
using quill::test::readBytes;

namespace {

// Calls everything that reads the message, writes it out and reads that back.
void exercise(const MailMessage& m, const QString& folder = QString()) {
    // Results are dropped here: the calls only have to return, whatever the header holds. Both the
    // raw and the decoded getter run, since decoding takes its own path through damaged text.
    for (const char* name : {"Subject", "From", "Date", "Content-Type"}) {
        m.GetHeaderField(QString::fromLatin1(name));
        m.GetDecodedHeaderField(QString::fromLatin1(name));
    }
    m.RawHeader();
    m.FromName();
    m.FromAddress();
    m.To();
    m.Cc();
    m.ReplyTo();
    m.Body();
    m.Charset();
    m.LinkedHosts();
    m.get_LocalDate();
    for (int i = 0; i < m.NumAttachments(); ++i) {
        // A name is required even where the message gives none, so that callers can show and save
        // the item.
        EXPECT_FALSE(m.GetAttachmentFilename(i).isEmpty());
        m.GetAttachmentContentType(i);
        m.GetAttachmentContentID(i);
        // Without a folder nothing is written to disk. The corpus test relies on this for its many
        // damaged messages; the table test passes a folder and so also demands that every save
        // succeeds.
        if (!folder.isEmpty()) {
            EXPECT_TRUE(m.SaveAttachedFile(i, folder));
        }
    }
    for (int i = 0; i < m.NumRelatedItems(); ++i) {
        EXPECT_FALSE(m.GetRelatedFilename(i).isEmpty());
        m.GetRelatedContentID(i);
        if (!folder.isEmpty()) {
            EXPECT_TRUE(m.SaveRelatedItem(i, folder));
        }
    }
    const QByteArray bytes = m.ToBytes();
    MailMessage again;
    // The result of reading back is not checked, only that the message's own output can be parsed
    // without a crash. Empty output is skipped.
    if (!bytes.isEmpty())
        again.LoadFromBytes(bytes);
}

// Builds multiparts inside each other, each opened with its parent's boundary and declaring the
// next. With depth 2 the header names b0, "--b0" opens a part naming b1, "--b1" one naming b2, and
// "--b2" the HTML leaf. No closing boundary is ever written, so the parser must also cope with
// every level being cut off.
QByteArray nested(int depth) {
    QByteArray text = "From: a@example.com\nContent-Type: multipart/mixed; boundary=\"b0\"\n\n";
    for (int i = 0; i < depth; ++i)
        text += "--b" + QByteArray::number(i) + "\nContent-Type: multipart/mixed; boundary=\"b" +
                QByteArray::number(i + 1) + "\"\n\n";
    return text + "--b" + QByteArray::number(depth) +
           "\nContent-Type: text/html\n\n<p>deep http://deep.example/</p>\n";
}

// Each round adds a header whose body is the next message, so depth 2 gives two wrappers around
// the innermost one. Only that last message has a Subject, which is why the table expects an empty
// subject for the outermost.
QByteArray nestedMessages(int depth) {
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += "From: a@example.com\nContent-Type: message/rfc822\n\n";
    return text + "Subject: innermost\n\nx\n";
}

} // namespace

TEST(MailRobustness, MalformedMessagesLoadAsFarAsTheyCan) {
    struct Case {
        const char* what;
        QByteArray bytes;
        bool loads;
        // A null subject or body means "not checked", while "" demands an empty result. Use null
        // where only survival matters.
        const char* subject;
        const char* body;
    };
    const QByteArray longLine = "Subject: " + QByteArray(1000000, 'x') + "\nFrom: a@example.com\n\nbody\n";
    // Rows with NUL bytes pass an explicit length, because a plain literal would end at the first
    // NUL; change the text and the count (44 for "NUL bytes") must follow. Some literals are split
    // after a hex escape, since in "\xdf" "e" the e would otherwise be read as another hex digit.
    const Case cases[] = {
        {"no header", "\njust a body\n", true, "", "just a body\n"},
        // A file that does not begin with a header is all body (a digest part saved on its own).
        {"text that is no header", "hello world, no header here\nsecond line\n", true, "",
         "hello world, no header here\nsecond line\n"},
        {"text whose first line holds a colon", "Note: call back\nabout the offer\n", true, "",
         "Note: call back\nabout the offer\n"},
        {"text that begins with From", "From my side all is well.\nBye\n", true, "",
         "From my side all is well.\nBye\n"},
        {"a mailbox's From line", "From alice@example.com Mon Jan  1 00:00:00 2024\nSubject: s\n\nbody\n",
         true, "s", nullptr},
        {"byte order mark before the header", "\xEF\xBB\xBFSubject: s\n\nbody\n", true, "s", "body\n"},
        {"byte order mark before text",
         "\xEF\xBB\xBF"
         "Dear all,\nhello\n",
         true, "", "Dear all,\nhello\n"},
        {"fields no message has", "Status: RO\nFoo: 1\n\nbody\n", true, "", "body\n"},
        {"binary garbage", QByteArray("\x00\xff\xfe\x01\x89PNG\r\n\x1a\n\x00\x00", 14), true, "", nullptr},
        {"NUL bytes", QByteArray("Subject: a\0b\nFrom: x@example.com\n\nbody\0more\n", 44), true, "ab",
         nullptr},
        {"multipart without boundary", "Subject: s\nContent-Type: multipart/mixed\n\n--x\n\nbody\n--x--\n",
         true, "s", nullptr},
        {"boundary never used", "Subject: s\nContent-Type: multipart/mixed; boundary=\"q\"\n\ntext\n", true,
         "s", ""},
        {"missing final boundary",
         "Subject: s\nContent-Type: multipart/alternative; boundary=q\n\n--q\nContent-Type: "
         "text/plain\n\nplain\n--q\n"
         "Content-Type: text/html\n\n<b>cut",
         true, "s", "<b>cut"},
        {"unknown charset",
         "Subject: =?x-nonsense?Q?abc?=\nContent-Type: text/plain; charset=x-nonsense\n\nGr\xc3\xbc\xc3\x9f"
         "e\n",
         true, "abc", "Grüße\n"},
        {"wrong charset",
         "Subject: s\nContent-Type: text/plain; charset=utf-8\n\nGr\xfc\xdf"
         "e\n",
         true, "s", "Grüße\n"},
        {"cut multibyte text", "Subject: s\nContent-Type: text/plain; charset=shift_jis\n\n\x82", true, "s",
         "\xef\xbf\xbd"},
        {"bad base64", "Subject: =?utf-8?B?!!!?=\nContent-Transfer-Encoding: base64\n\n@@@@====\n", true,
         nullptr, nullptr},
        {"date that does not parse", "Date: 99 Foo 20x4 25:61:61 +9999\nSubject: s\n\nx\n", true, "s", "x\n"},
        {"CR line ends", "Subject: s\rFrom: a@example.com\r\rbody\r", true, nullptr, nullptr},
        {"header without colon", "Subject: s\nthis is not a header\nFrom: a@example.com\n\nbody\n", true, "s",
         nullptr},
        {"truncated header", "Subject: s\nContent-Type: multipart/mixed; bound", true, "s", ""},
        {"1 MB header line", longLine, true, nullptr, "body\n"},
        {"deeply nested multiparts", nested(3000), true, "", nullptr},
        {"deeply nested messages", nestedMessages(2000), true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailMessage m;
        EXPECT_EQ(m.LoadFromBytes(c.bytes), c.loads);
        if (c.subject) {
            EXPECT_EQ(m.GetDecodedHeaderField(QStringLiteral("Subject")), QString::fromUtf8(c.subject));
        }
        // Expected text is UTF-8 whatever charset the message names. In "wrong charset" the bytes
        // FC DF are not valid UTF-8, yet must come out as "üß"; the lone lead byte 82 in "cut
        // multibyte text" must become one U+FFFD.
        if (c.body) {
            EXPECT_EQ(m.Body(), QString::fromUtf8(c.body));
        }
        quill::test::TempDir dir;
        exercise(m, dir.path());
    }
    // The long line's table row leaves the subject unchecked, so its length is tested here: all
    // 1000000 characters must survive, and the From field after them must still be found.
    MailMessage m;
    ASSERT_TRUE(m.LoadFromBytes(longLine));
    EXPECT_EQ(m.GetHeaderField(QStringLiteral("Subject")).size(), 1000000);
    EXPECT_EQ(m.FromAddress(), QStringLiteral("a@example.com"));
}

TEST(MailRobustness, CutAndDamagedCorpusMessagesNeverCrash) {
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced. One
    // generator serves all files in turn, so adding or reordering files changes the damage done to
    // the later ones.
    QRandomGenerator random(20240601);
    for (const char* file : {"apple-style.eml", "rfc2231-filename.eml", "alternative.eml",
                             "forwarded-message.eml", "latin1-plain.eml"}) {
        SCOPED_TRACE(file);
        const QByteArray original = readBytes(mailFile(QString::fromLatin1(file)));
        // An empty array would give the cutting loop no rounds and the damage below no byte to
        // pick.
        ASSERT_FALSE(original.isEmpty());
        // Cuts at 0, 13, 26 and so on, starting with empty input and always stopping short of the
        // whole message.
        for (qsizetype length = 0; length < original.size(); length += 13) {
            MailMessage m;
            m.LoadFromBytes(original.left(length));
            exercise(m);
        }
        // Pieces of mail syntax, which upset a parser more readily than random bytes. The NUL
        // needs the size constructor, as the literal "\0" would give an empty array.
        static const QByteArray insertions[] = {
            "\n", "\r\n", "--", QByteArray(1, '\0'), "=?", "?=", ";", "\"", "\n\n", ":", "\xff"};
        for (int round = 0; round < 300; ++round) {
            QByteArray damaged = original;
            // One to eight changes, each applied to the result of the one before; every round
            // starts again from the intact original.
            for (int change = 1 + random.bounded(8); change > 0; --change) {
                const qsizetype at = random.bounded(damaged.size());
                switch (random.bounded(3)) {
                case 0:
                    damaged[at] = char(random.bounded(256));
                    break;
                case 1:
                    // Removes 0 to 39 bytes; a range running past the end is cut off there.
                    damaged.remove(at, random.bounded(40));
                    break;
                default:
                    damaged.insert(at, insertions[random.bounded(int(std::size(insertions)))]);
                }
            }
            MailMessage m;
            m.LoadFromBytes(damaged);
            exercise(m);
        }
    }
}
