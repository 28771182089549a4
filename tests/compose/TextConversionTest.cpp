#include "compose/TextConversion.h"

#include <gtest/gtest.h>

using namespace quill;

TEST(TextConversion, HtmlToPlainTextTakesTheBodyBreaksAndTextOnly) {
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<html><body bgcolor=\"white\">Hi<BR>there&nbsp;</body></html>",
         "Hi\nthere "},           // decoded after trimming
        {"one<br>two", "onetwo"}, // only the upper-case break is a line break
        {"no body at all <b>bold</b>", "no body at all bold"},
        {"before</BODY>after", "before"},     // an end tag alone keeps what precedes it
        {"a > b <i>c</i>", "a > b <i>c</i>"}, // a ">" before the first "<" ends the removal
        {"<BODY>AT&amp;T &lt;x&gt; &quot;q&quot; &#39;s</BODY>", "AT&T <x> \"q\" 's"},
        {"<BODY", "<BODY"}, // no end tag: the whole text, and a "<" without its ">" stays
        {"", ""},
        {"Stra\u00dfe <BODY>Gr\u00fc\u00dfe \u00df\u00df</BODY>",
         "Gr\u00fc\u00dfe \u00df\u00df"}, // ß upper-cases to SS
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlToPlainText(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.html;
}

TEST(TextConversion, EditorHtmlKeepsItsLines) {
    // Paragraphs and breaks in any letter case are lines; the editor's own line breaks are not.
    EXPECT_EQ(EditorHtmlToText("<BODY>\r\n<P>one</P>\r\n<p>two<BR>three<br />four</p><div>five</DIV></BODY>"),
              "one\ntwo\nthree\nfour\nfive");
    // An empty paragraph as the editor writes it is one empty line.
    EXPECT_EQ(EditorHtmlToText(
                  "<body><p>one</p><p style=\"-qt-paragraph-type:empty;\"><br /></p><p>two</p></body>"),
              "one\n\ntwo");
}

TEST(TextConversion, PlainTextBecomesEscapedHtmlAndComesBackTheSame) {
    const QString typed = QString::fromUtf8("Tom & Jerry <tom@example.com>\r\n\"Zitat\" 'ü' 😀\nEnde");
    EXPECT_EQ(PlainTextToHtmlLines("a<b>\nc"), "a&lt;b&gt;<br>c"); // typed text never becomes markup
    EXPECT_EQ(PlainTextToHtmlDocument(""), QString(kHtmlDocumentPrefix) + kHtmlDocumentSuffix);
    const QString document = PlainTextToHtmlDocument(typed);
    EXPECT_TRUE(document.startsWith(kHtmlDocumentPrefix));
    EXPECT_TRUE(document.endsWith(kHtmlDocumentSuffix));
    QString back = typed;
    back.remove(u'\r'); // the break tags carry the lines; carriage returns stay only inside the HTML
    EXPECT_EQ(EditorHtmlToText(QString(document).replace("<br>", "<BR>")), back);
}

TEST(TextConversion, PointSizesReadAndWriteWithTheLocalesSeparator) {
    EXPECT_EQ(FormatPointSize(12.0f, u','), "12");
    EXPECT_EQ(FormatPointSize(10.5f, u','), "10,5");
    EXPECT_EQ(FormatPointSize(10.5f, u'.'), "10.5");
    EXPECT_FLOAT_EQ(ParsePointSize("10,5", u','), 10.5f);
    EXPECT_FLOAT_EQ(ParsePointSize("1 2", u'.'), 12.0f);
    EXPECT_FLOAT_EQ(ParsePointSize("14pt", u'.'), 14.0f);
    EXPECT_FLOAT_EQ(ParsePointSize("big", u'.'), 0.0f);
}
