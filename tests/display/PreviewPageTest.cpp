/*
 * Tests the string functions that build a message's page: adding pictures, preparing HTML and
 * plain text bodies, cutting remote references, linking inline parts, declaring the charset and
 * encoding file addresses, and also the naming of parts and pages. "[P]" stands for the picture
 * paragraphs and "U" for a file address, so the expected text shows exactly where each is put.
 * Only PartFileNames carries anything from one call to the next.
 */
#include "display/PreviewPage.h"
#include "TestDirs.h"
#include "display/PartFileNames.h"

#include <gtest/gtest.h>

using namespace quill;

TEST(PreviewPage, PicturesFollowTheBodyByTypeOrByName) {
    // Addresses pair with attachments by position. scan.JPG counts by its name, notes.txt by its
    // type and vector.svg by a type in mixed case; offer.pdf counts by neither, so u2 is passed
    // over.
    const std::vector<ATTACHMENT_MIME_INFO> attachments = {
        {"scan.JPG", "application/octet-stream", ""},
        {"notes.txt", "image/png", ""},
        {"offer.pdf", "application/pdf", ""},
        {"vector.svg", "Image/SVG+XML", ""},
    };
    EXPECT_EQ(PictureParagraphs(attachments, {"u0", "u1", "u2", "u3"}),
              "<p><img width=\"100%\" src=\"u0\"></p><p><img width=\"100%\" src=\"u1\"></p>"
              "<p><img width=\"100%\" src=\"u3\"></p>");
    for (const char* name : {"a.jpg", "b.GIF", "c.png", "d.bmp", "e.jpeg", "f.tif", "g.psd"})
        EXPECT_TRUE(IsImageFileName(name)) << name;
    // Only the last extension counts, a name without a dot has none, and tiff is not accepted
    // although tif is.
    for (const char* name : {"a.tiff", "jpg", "a.jpg.exe", ""})
        EXPECT_FALSE(IsImageFileName(name)) << name;
}

TEST(PreviewPage, HtmlBodyGetsPicturesLinkTargetsAndLosesBackgroundSounds) {
    struct Case {
        const char* body;
        const char* page;
    };
    // The pictures go in front of the closing body tag, whatever its case, or at the end if there
    // is none. A link's opening tag is rewritten as "<a" with the target first, while its
    // attributes and end tag keep their capitals.
    const Case cases[] = {
        {"<html><body>x</BODY></html>", "<html><body>x[P]</BODY></html>"},
        {"<p>no end tag", "<p>no end tag[P]"},
        {"<a href=\"u\">1</a><A HREF=\"v\">2</A>",
         "<a target=\"newwin\" href=\"u\">1</a><a target=\"newwin\" HREF=\"v\">2</A>[P]"},
        {"a<bgsound src=\"s.wav\">b<bgsound src=\"s.wav\">c", "abc[P]"},
        {"a<bgsound src=\"x\"", "a<bgsound src=\"x\"[P]"}, // no ">": left alone, and no endless loop
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlBodyPage(c.body, "[P]"), c.page) << c.body;
}

TEST(PreviewPage, PlainTextIsEscapedBeforeLineFeedsBecomeBreaks) {
    // Escaping after the breaks were put in would turn <br> itself into text. Only the line feed
    // is replaced, so the CR of a CR LF pair remains before its <br>.
    EXPECT_EQ(PlainTextPage("a<b\nc & \"d\"\r\n<script>", "[P]"),
              "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head>"
              "<body style=\"font-family: Trebuchet MS, sans-serif;font-size:10pt\">a&lt;b<br>c &amp; "
              "&quot;d&quot;\r<br>"
              "&lt;script&gt;[P]</body></html>");
}

TEST(PreviewPage, RemoteContentIsCutButLocalAndInlineReferencesStay) {
    const QStringList hosts = {"http://ads.example", "HTTPS://cdn.example", ""};
    const QStringList local = {"file:///data/Temp/message-1"};
    struct Case {
        const char* page;
        const char* cut;
    };
    // A listed host becomes "#" inside a link. A src, a background or a url() goes as a whole even
    // if its host is not listed, as other.example shows. References that start with cid: or with
    // the local folder's address stay, and a value without a closing quote is left alone.
    const Case cases[] = {
        {"<a href=\"http://ads.example/x\">", "<a href=\"#/x\">"},
        {"<img src=\"HTTPS://cdn.example/p.png\" alt=1>", "<img  alt=1>"},
        {"<img src=\"http://other.example/p.png\" alt=1>", "<img  alt=1>"},
        {"<img src='http://other.example/p.png'>", "<img >"},
        {"<div style=\"background:url(http://x.example/b.png) no-repeat\">",
         "<div style=\"background: no-repeat\">"},
        {"<td background=\"http://x/b.png\"><td background='http://x/c.png'>", "<td ><td >"},
        {"url(a)url(b)", ""}, // neighbours are both cut
        {"<img src=\"cid:logo@x\"><img src=\"CID:Logo@x\">",
         "<img src=\"cid:logo@x\"><img src=\"CID:Logo@x\">"},
        {"<img src=\"file:///data/Temp/message-1/a.png\">",
         "<img src=\"file:///data/Temp/message-1/a.png\">"},
        {"<img src=\"file:///etc/passwd\">", "<img >"},
        {"<img src=\"unterminated", "<img src=\"unterminated"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutRemoteContent(c.page, hosts, local), c.cut) << c.page;
}

TEST(PreviewPage, InlinePartsAreLinkedByWholeReferenceInAnyCaseOfTheScheme) {
    struct Case {
        const char* id;
        const char* page;
        const char* linked;
    };
    const Case cases[] = {
        {"a@x", "<img src=\"cid:a@x\"><img src='CID:a@x'><img src=\"Cid:a@x\">",
         "<img src=\"U\"><img src='U'><img src=\"U\">"},
        {"a@x", "<img src=\"cid:a@xy\">url(cid:a@x)", "<img src=\"cid:a@xy\">url(U)"},
        {"a@x", "<img src=\"cid:A@X\">", "<img src=\"cid:A@X\">"}, // the identifier keeps its case
        {"p.(1)+$\\1", "src=\"cid:p.(1)+$\\1\" cid:p.(1)+$\\1", "src=\"U\" U"},
        {"", "cid:", "cid:"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkInlinePart(c.page, c.id, "U"), c.linked) << c.page;
}

TEST(PreviewPage, CharsetIsDeclaredOnlyWhereThePageDeclaresNothing) {
    const QString meta = "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">";
    EXPECT_EQ(DeclareCharset("<html><head lang=\"de\"><title>t</title>"),
              "<html><head lang=\"de\">" + meta + "<title>t</title>");
    EXPECT_EQ(DeclareCharset("<HTML><HEAD>x"), "<HTML><HEAD>" + meta + "x");
    // Without a head tag there is no place for the declaration, so the page comes back unchanged.
    EXPECT_EQ(DeclareCharset("<p>no head</p>"), "<p>no head</p>");
    EXPECT_EQ(
        DeclareCharset("<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">"),
        "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">");
}

TEST(PreviewPage, FileAddressesAreEncodedAndEscaped) {
    // A raw # or ? would start a fragment or a query and cut the path short, and a raw quote could
    // end the attribute the address stands in.
    EXPECT_EQ(PageFileUrl("/data/Temp/m/a \"b\" & c#1?.png"),
              "file:///data/Temp/m/a%20%22b%22%20%26%20c%231%3F.png");
    EXPECT_EQ(PageFileUrl("/d/x'onerror='a' (2);<b>.png"),
              "file:///d/x%27onerror%3D%27a%27%20%282%29%3B%3Cb%3E.png");
    EXPECT_EQ(PageFileUrl(QString::fromUtf8("/d/Grüße.png")), "file:///d/Gr%C3%BC%C3%9Fe.png");
}

TEST(PartFileNames, EveryNameIsHandedOutOnceWhateverItsCase) {
    // One object serves all the claims, since each answer depends on the names given out before.
    // The number goes before the extension, but the leading dot of .profile does not start one, so
    // " (2)" lands at the end.
    PartFileNames names;
    EXPECT_EQ(names.claim("Offer.html"), "Offer.html");
    EXPECT_EQ(names.claim("report.pdf"), "report.pdf");
    EXPECT_EQ(names.claim("Report.PDF"), "Report (2).PDF");
    EXPECT_EQ(names.claim("report.pdf"), "report (3).pdf");
    EXPECT_EQ(names.claim("offer.HTML"), "offer (2).HTML");
    EXPECT_EQ(names.claim(".profile"), ".profile");
    EXPECT_EQ(names.claim(".profile"), ".profile (2)");
    EXPECT_EQ(names.claim("README"), "README");
    EXPECT_EQ(names.claim("readme"), "readme (2)");
}

TEST(PartFileNames, PageNameIsTheCleanedSubjectCutToFortyCharacters) {
    struct Case {
        QString subject;
        QString name;
    };
    // Forbidden characters become spaces and the ends are trimmed, so the colon in "Re: Offer"
    // leaves two spaces. The direction mark U+202E is dropped. The limit counts UTF-16 units:
    // after 39 letters the emoji would need units 40 and 41, so it is left out whole.
    const Case cases[] = {
        {"Re: Offer? <2024>", "Re  Offer   2024.html"},
        {"", ".html"},
        {"  padded  ", "padded.html"},
        {QString(60, u'x'), QString(40, u'x') + ".html"},
        {"../../etc/passwd", ".. .. etc passwd.html"},
        {"..", ".html"},
        {QStringLiteral("\u0010abcdef"), "cdef.html"},
        {QStringLiteral("pay\u202Efdp.exe now\tplease"), "payfdp.exe now please.html"},
        {QString(39, u'a') + QStringLiteral("😀b"), QString(39, u'a') + ".html"}, // never half a character
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageFileName(c.subject), c.name) << c.subject.toStdString();
}
