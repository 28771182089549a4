// The small pieces the message class is built from: file names, links, charsets, header fields.
#include "TestDirs.h"
#include "mailkit/AddressParsing.h"
#include "mailkit/HeaderBlock.h"
#include "mailkit/LinkedHosts.h"
#include "mailkit/SafeFileName.h"
#include "mailkit/TextDecoding.h"

#include <gtest/gtest.h>

using namespace quill::mailkit;

// The cleaned name is at most 200 bytes of UTF-8, not 200 characters, and may be empty; a caller
// then has to find a name of its own.
TEST(SafeFileName, DropsDirectoriesAndUnsafeCharacters) {
    struct Case {
        QString given;
        QString safe;
    };
    const QString a300 = QString(300, u'a');
    // Forbidden characters and control codes become spaces, while invisible direction marks
    // vanish: with U+202E kept, "invoice", the mark and "fdp.exe" would be shown as
    // "invoiceexe.pdf". The marks must go before the test for "..", or the wrapped ".." would slip
    // through. A short extension survives the cut: 65 characters of 3 bytes plus ".txt" make 199,
    // and one more would make 202. An overlong extension is cut like the rest.
    const Case cases[] = {
        {"report.pdf", "report.pdf"},
        {"../../etc/passwd", "passwd"},
        {"C:\\evil\\x.exe", "x.exe"},
        {"/abs/path/..", ""},
        {"..", ""},
        {".", ""},
        {"  spaced name.txt  ", "spaced name.txt"},
        {"", ""},
        {"dir/", ""},
        {"a\"b:c;d?e|f<g>h*i.txt", "a b c d e f g h i.txt"},
        {QStringLiteral("tab\there\nnew") + QChar(0x87) + QStringLiteral("x"), "tab here new x"},
        {".hidden", ".hidden"},
        {QStringLiteral("invoice\u202Efdp.exe"), "invoicefdp.exe"},
        {QStringLiteral("\u2066a\u200Fb\u061C\u2069c\u007Fd\u009F.txt"), "abc d .txt"},
        {QStringLiteral("\u202E..\u202C"), ""},
        {QString::fromUtf8("Übersicht – 東京.pdf"), QString::fromUtf8("Übersicht – 東京.pdf")},
        {a300 + ".pdf", QString(196, u'a') + ".pdf"},
        {a300, QString(200, u'a')},
        {a300 + ".averyveryverylongextension", QString(200, u'a')},
        {QString(100, QChar(0x6771)) + ".txt", QString(65, QChar(0x6771)) + ".txt"}, // 3 bytes each
    };
    for (const Case& c : cases) {
        const QString safe = safeFileName(c.given);
        EXPECT_EQ(safe, c.safe) << c.given.toStdString();
        EXPECT_LE(safe.toUtf8().size(), 200);
    }
    // After 150 letters and the 4 bytes of ".png", 46 bytes are left. Eleven emoji take 44, and a
    // twelfth would need 4 more. Each is a surrogate pair in a QString, which the cut must not
    // split.
    const QString emoji = QString(150, u'x') + QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀") + ".png";
    const QString cut = safeFileName(emoji);
    EXPECT_TRUE(cut.endsWith(".png"));
    EXPECT_EQ(cut.toUtf8().size(), 150 + 11 * 4 + 4); // whole characters only
}

TEST(LinkedHosts, FindsEveryHttpHostOnce) {
    struct Case {
        const char* html;
        QStringList hosts;
    };
    const Case cases[] = {
        {"<a href=\"https://a.example/x\">https://a.example</a>", {"https://a.example"}},
        {"HTTP://Upper.Example/path and Https://x.example?q=1",
         {"HTTP://Upper.Example", "Https://x.example"}},
        {"<img src='http://img.example:8080/p.gif'>", {"http://img.example"}},
        {"see http://b.example#frag, http://c.example\tnext http://d.example>",
         {"http://b.example", "http://c.example", "http://d.example"}},
        {"http://user@host.example/", {"http://user@host.example"}},
        {"mailto:x@example.com ftp://f.example/ file:///etc/passwd shttp://no.example", {}},
        {"http:// https:///x", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(linkedHosts(QString::fromUtf8(c.html)), c.hosts) << c.html;
}

TEST(TextDecoding, ReadsCharsetsWithSensibleFallbacks) {
    struct Case {
        QByteArray bytes;
        const char* charset;
        const char* text;
    };
    // The literals are split after some escapes because a hex escape takes every hex digit that
    // follows: "\x9fe" would be one number, not a byte and the letter e. The rows show that the
    // label is only a hint. With an empty, ASCII or unknown label, valid UTF-8 is still recognised
    // and other bytes fall back to Windows-1252, and ISO-8859-1 is read as Windows-1252 too, so
    // 0x80 gives the euro sign.
    const Case cases[] = {
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "utf-8", "Grüße"},
        {"Gr\xfc\xdf"
         "e",
         "utf-8", "Grüße"}, // mislabelled: read as Windows-1252
        {"Gr\xc3\xbc\xc3\x9f"
         "e \xff",
         "utf-8", "Grüße \xef\xbf\xbd"}, // one bad byte in real UTF-8 spoils only itself
        {"Gr\xfc\xdf"
         "e \x80 \x85",
         "ISO-8859-1", "Grüße € …"},
        {"Gr\xfc\xdf"
         "e",
         "", "Grüße"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "us-ascii", "Grüße"},
        {"Gr\xc3\xbc\xc3\x9f"
         "e",
         "x-made-up", "Grüße"},
        {"\xa4 \xbd", "iso-8859-15", "€ œ"},
        {"\xf0\xd2\xc9\xd7\xc5\xd4", "koi8-r", "Привет"},
        {"\x93\x8c\x8b\x9e", "Shift_JIS", "東京"},
        {"\x93\x8c\x8b", "shift_jis", "東\xef\xbf\xbd"}, // cut in the middle of a character
        {"a\xff"
         "b",
         "euc-jp",
         "a\xef\xbf\xbd"
         "b"},
        {"\x1b$B5~ET\x1b(B", "iso-2022-jp", "京都"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeText(c.bytes, c.charset), QString::fromUtf8(c.text)) << c.charset;
}

TEST(HeaderBlock, FindsTheFirstFieldUnfolded) {
    // An array and not a pointer, so that sizeof gives the full length: the X-Nul field holds a
    // zero byte at which a length taken by strlen would end. The 1 taken off below is the closing
    // zero.
    static const char raw[] = "Received: from a\r\n\tby b\r\n"
                              "subject: first\r\n"
                              "Subject: second\r\n"
                              "X-Nul: a\0b\r\n"
                              "X-Empty:\r\n"
                              "X-Spaced :  padded value  \r\n"
                              "X-Folded: one\n two\n   three\n"
                              "X-Last: no line end";
    const QByteArray block(raw, sizeof raw - 1);
    struct Case {
        const char* name;
        std::optional<QByteArray> value;
    };
    // Names match in any case, and the first of two equal fields wins. Unfolding removes only the
    // line end and keeps the white space after it, so "three" has three spaces before it. A field
    // without a value gives an empty array, a missing one nullopt. "from a" is text inside a value
    // and must not be found as a name.
    const Case cases[] = {
        {"received", "from a\tby b"},
        {"SUBJECT", "first"},
        {"X-Nul", "ab"},
        {"X-Empty", ""},
        {"X-Spaced", "padded value"},
        {"X-Folded", "one two   three"},
        {"X-Last", "no line end"},
        {"X-Missing", std::nullopt},
        {"from a", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(headerFieldValue(block, c.name), c.value) << c.name;
}

TEST(AddressParsing, RecipientsAsUsersTypeThem) {
    using List = QList<MailAddress>;
    // Comma and semicolon both separate, except inside quotes, and empty entries are skipped. The
    // CR and LF typed into a name each become a space, hence the two spaces before "Bcc:"; left
    // in, they could start a header field of their own once the name is written to a message.
    const struct {
        const char* typed;
        List recipients;
    } cases[] = {
        {"Ann Smith <ann@example.com>; bob@example.org",
         List{{"Ann Smith", "ann@example.com"}, {"", "bob@example.org"}}},
        {"\"Smith, Ann\" <ann@example.com>,bob@example.org", // a quoted comma stays in the name
         List{{"Smith, Ann", "ann@example.com"}, {"", "bob@example.org"}}},
        {"\"A;B\" <ab@example.com>", List{{"A;B", "ab@example.com"}}},
        {"ann@example.com (Ann Smith)", List{{"Ann Smith", "ann@example.com"}}},
        {"J\u00fcrgen M\u00fcller <jm@example.de>", List{{"J\u00fcrgen M\u00fcller", "jm@example.de"}}},
        {"\"Evil\r\nBcc: victim@example.com\" <a@example.com>",
         List{{"Evil  Bcc: victim@example.com", "a@example.com"}}},
        {" ; ,, ", List{}},
        {"", List{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRecipients(QString::fromUtf8(c.typed)), c.recipients) << c.typed;
}
