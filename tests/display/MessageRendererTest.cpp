/*
 * Renders whole .eml files through RenderMessage and checks what that leaves behind: the page and
 * the saved parts in a folder for the message under Temp, the returned RenderedMessage, and the
 * sender in the ContactStore. A test usually takes a Renderer, which brings its own temporary root
 * and an empty store, renders a message and reads the page back as text. Where one Renderer serves
 * several calls, its folders and contacts carry over from one call to the next.
 */
#include "display/MessageRenderer.h"
#include "TestDirs.h"
#include "contacts/ContactStore.h"
#include "contacts/ContactsFile.h"
#include "display/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// The macro has to be a string literal, since it is joined to "/" at compile time.
QString mailFile(const QString& name) {
    return QStringLiteral(QUILLMERE_MAIL_DATA "/") + name;
}

QString displayFile(const QString& name) {
    return QStringLiteral(QUILLMERE_DISPLAY_DATA "/") + name;
}

// The page as text, without its byte-order mark.
QString pageText(const RenderedMessage& rendered) {
    // The mark is checked with EXPECT because ASSERT returns without a value and cannot be used in
    // a function that returns a string. Three bytes are dropped whether or not the check holds.
    const QByteArray bytes = readBytes(rendered.pagePath);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    return QString::fromUtf8(bytes.mid(3));
}

// A saved file's address as the page writes it.
QString fileUrl(const QString& path) {
    // Slashes are exempted so that the path keeps its folders. Other reserved characters and the
    // bytes of non-ASCII letters become percent codes, which leaves plain ASCII for fromLatin1.
    return "file://" + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
}

// The hostile message with its listener port filled in.
QString hostileMessage(const TempDir& dir) {
    QByteArray text = readBytes(displayFile("hostile.eml.in"));
    text.replace("@PORT@", "9");
    const QString path = dir.file("hostile.eml");
    writeBytes(path, text);
    return path;
}

// Members are initialised in the order they are declared, so dir must stay ahead of root, which is
// built from its path. Tests append "Temp" straight to root and rely on its trailing slash.
struct Renderer {
    TempDir dir;
    QString root = dir.path() + "/Quillmere/";
    ContactStore contacts;
    RenderedMessage render(const QString& file) { return RenderMessage(file, root, contacts); }
};

} // namespace

TEST(MessageRenderer, InlinePicturesPointAtTheirSavedFilesAndTheSenderIsAdded) {
    Renderer r;
    const RenderedMessage rendered = r.render(mailFile("related-inline-image.eml"));
    ASSERT_TRUE(rendered.loaded);
    ASSERT_TRUE(rendered.pageWritten);
    EXPECT_EQ(rendered.folder, MessageFolderFor(r.root, mailFile("related-inline-image.eml")));
    EXPECT_EQ(QFileInfo(rendered.pagePath).fileName(), QString::fromUtf8("Grüße aus München.html"));
    ASSERT_EQ(rendered.inlineFiles, QStringList{rendered.folder + "/dot.png"});
    EXPECT_TRUE(readBytes(rendered.folder + "/dot.png").startsWith("\x89PNG"));
    const QString page = pageText(rendered);
    EXPECT_TRUE(page.contains("src=\"" + fileUrl(rendered.folder + "/dot.png") + "\"")) << page.toStdString();
    EXPECT_FALSE(page.contains("cid:", Qt::CaseInsensitive));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Grüße"))); // an ISO-8859-1 body, every character kept
    EXPECT_FALSE(page.contains("Windows-1252"));

    // The store started empty, so this one contact came from the message; a sender added this way
    // is Neutral, neither trusted nor blocked.
    ASSERT_EQ(r.contacts.size(), 1u);
    EXPECT_EQ(r.contacts.contacts()[0].fields[CONTACT_INFO::Name], QString::fromUtf8("Jürgen Müller"));
    EXPECT_EQ(r.contacts.contacts()[0].status, CONTACT_INFO::Neutral);
}

TEST(MessageRenderer, BodiesKeepEveryCharacterAndPlainTextShowsAsTyped) {
    struct Case {
        QString file;
        QStringList shown;
        QStringList absent;
    };
    // In the plain text & is escaped as well as < and >, so a typed "&amp;" is written as
    // "&amp;amp;" and reads as typed. The line feed of a CR LF pair becomes <br> and the CR stays
    // in front of it. Looking for word0 and for word399 shows that both ends of the run of words
    // arrive.
    const Case cases[] = {
        {displayFile("plain-escapes.eml"),
         {"if a&lt;b &amp;&amp; c&gt;d then &lt;b&gt;not bold&lt;/b&gt;\r<br>",
          "&lt;script&gt;alert(&quot;no&quot;)&lt;/script&gt; &amp;amp; stays as typed",
          QString::fromUtf8("Grüße – “quoted” – 東京 – 😀"), "word0 word1", "word398 word399"},
         {"<script>", "<b>"}},
        {mailFile("shift-jis.eml"), {QString::fromUtf8("こんにちは。<br>テストのメールです。")}, {}},
        {mailFile("alternative.eml"), {QString::fromUtf8("Grüße")}, {"Windows-1252"}},
        {mailFile("latin1-plain.eml"), {QString::fromUtf8("réunion"), QString::fromUtf8("€")}, {}},
    };
    for (const Case& c : cases) {
        // A new Renderer for each file keeps folders and contacts of one case out of the next.
        Renderer r;
        const RenderedMessage rendered = r.render(c.file);
        ASSERT_TRUE(rendered.pageWritten) << c.file.toStdString();
        const QString page = pageText(rendered);
        for (const QString& text : c.shown)
            EXPECT_TRUE(page.contains(text)) << c.file.toStdString() << ": " << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(page.contains(text)) << c.file.toStdString() << ": " << text.toStdString();
    }
}

TEST(MessageRenderer, AttachmentsOfTheSameNameOrWithAPathStayApartInsideTheMessageFolder) {
    Renderer r;
    const RenderedMessage rendered = r.render(displayFile("same-name-attachments.eml"));
    QStringList names;
    for (const RenderedAttachment& a : rendered.attachments) {
        names << a.fileName;
        EXPECT_TRUE(a.saved);
        EXPECT_EQ(QFileInfo(a.path).path(), rendered.folder);
    }
    // Names that differ only in case count as the same: the second report gets " (2)" before its
    // extension but keeps its own capitals.
    EXPECT_EQ(names, (QStringList{"report.pdf", "Report (2).PDF", "chart.PNG", "chart (2).png"}));
    EXPECT_EQ(readBytes(rendered.attachments[0].path), "%PDF-1.4 first\n");
    EXPECT_EQ(readBytes(rendered.attachments[1].path), "%PDF-1.4 second\n");
    const QString page = pageText(rendered);
    // Two of the four attachments are pictures, chart.PNG and chart (2).png, and each gets one
    // full-width image.
    EXPECT_EQ(page.count("<img width=\"100%\""), 2);
    EXPECT_TRUE(page.contains(fileUrl(rendered.folder + "/chart (2).png")));

    // Hostile names: everything lands in the message folder and nowhere else.
    const RenderedMessage hostile = r.render(mailFile("path-names.eml"));
    ASSERT_EQ(hostile.attachments.size(), 7u);
    for (const RenderedAttachment& a : hostile.attachments) {
        EXPECT_EQ(QFileInfo(a.path).path(), hostile.folder) << a.path.toStdString();
        EXPECT_TRUE(QFileInfo(a.path).isFile()) << a.path.toStdString();
    }
    // The root may hold nothing but Temp, and Temp one folder for each of the two messages
    // rendered.
    EXPECT_EQ(QDir(r.root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Temp"});
    EXPECT_EQ(QDir(r.root + "Temp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

TEST(MessageRenderer, RemoteContentIsCutForUntrustedSendersOnly) {
    TempDir fixture;
    const QString hostile = hostileMessage(fixture);
    // Both passes render the same file with a Renderer of their own, so only the sender's status
    // differs.
    for (const bool trusted : {false, true}) {
        Renderer r;
        if (trusted) {
            CONTACT_INFO promo;
            promo.fields[CONTACT_INFO::EMail] = "PROMO@hostile.example";
            promo.status = CONTACT_INFO::Trusted;
            ASSERT_TRUE(saveContacts(r.dir.file("contacts.dat"), {promo}));
            r.contacts.load(r.dir.file("contacts.dat"));
        }
        const RenderedMessage rendered = r.render(hostile);
        EXPECT_EQ(rendered.senderTrusted, trusted);
        const QString page = pageText(rendered);
        // Comparing with trusted checks both directions at once: the two web addresses and the
        // local file outside the message folder stay for a trusted sender and are gone for any
        // other.
        EXPECT_EQ(page.contains("src=\"http://127.0.0.1:9/picture1.png\""), trusted);
        EXPECT_EQ(page.contains("url(http://127.0.0.1:9/background.png)"), trusted);
        EXPECT_EQ(page.contains("src=\"file:///etc/hostname\""), trusted);
        // From here on the result is the same for both senders: the inline picture saved with the
        // message stays linked, and the background sound is removed even for a trusted one.
        EXPECT_TRUE(page.contains("src=\"" + fileUrl(rendered.folder + "/logo.png") + "\""));
        EXPECT_FALSE(page.contains("<bgsound"));
        EXPECT_TRUE(page.contains(QString::fromUtf8("Café crème")));
        EXPECT_EQ(r.contacts.size(), 1u); // known already when trusted, added when not
    }
}

TEST(MessageRenderer, ShowingAMessageAgainRewritesTheSamePage) {
    Renderer r;
    const RenderedMessage first = r.render(mailFile("apple-style.eml"));
    const QByteArray page = readBytes(first.pagePath);
    // A stray file put in between the two renderings shows that the folder is cleared before it is
    // filled again, while the page must come back byte for byte.
    writeBytes(first.folder + "/left-over.txt", "x");
    const RenderedMessage second = r.render(mailFile("apple-style.eml"));
    EXPECT_EQ(second.pagePath, first.pagePath);
    EXPECT_EQ(readBytes(second.pagePath), page);
    EXPECT_FALSE(QFileInfo::exists(first.folder + "/left-over.txt"));
    EXPECT_EQ(r.contacts.size(), 1u);
}

TEST(MessageRenderer, WhatCannotBeReadOrWrittenClearsTheView) {
    Renderer r;
    EXPECT_FALSE(r.render("about:blank").loaded);
    EXPECT_FALSE(r.render(r.dir.file("missing.eml")).loaded);
    EXPECT_EQ(r.contacts.size(), 0u);

    QDir().mkpath(r.root);
    // No folder can be created below a plain file, so the message loads but nothing of it can be
    // written.
    writeBytes(r.root + "Temp", "a file where the Temp folder belongs");
    const RenderedMessage rendered = r.render(mailFile("apple-style.eml"));
    EXPECT_TRUE(rendered.loaded);
    EXPECT_FALSE(rendered.pageWritten);
    ASSERT_EQ(rendered.attachments.size(), 2u); // still listed, though not saved
    EXPECT_FALSE(rendered.attachments[0].saved);
    EXPECT_TRUE(rendered.inlineFiles.isEmpty());
    EXPECT_EQ(r.contacts.size(), 1u); // the sender is known all the same
}

TEST(MessageRenderer, FileNamesFromTheMessageCannotBreakOutOfThePage) {
    TempDir dir;
    const QString hostile = dir.file("names.eml");
    // Both pictures carry the same name with quotes in it; one is used in a single-quoted src, the
    // other in an unquoted url(). A raw quote would end the src value and turn the rest of the
    // name into an onerror attribute.
    writeBytes(
        hostile,
        "From: a@example.com\r\nSubject: names\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/related; boundary=\"r\"\r\n\r\n"
        "--r\r\nContent-Type: text/html\r\n\r\n"
        "<img src='cid:a@x'><div style=\"background:url(cid:b@x)\">&</div>\r\n"
        "--r\r\nContent-Type: image/png; name=\"x'onerror='alert(1)'.png\"\r\nContent-ID: <a@x>\r\n\r\nA\r\n"
        "--r\r\nContent-Type: image/png; name=\"x'onerror='alert(1)'.png\"\r\nContent-ID: <b@x>\r\n\r\nB\r\n"
        "--r--\r\n");
    ContactStore contacts;
    // Unlike Renderer's, this root has no trailing slash, and the page must be written all the
    // same.
    const RenderedMessage rendered = RenderMessage(hostile, dir.path() + "/root", contacts);
    ASSERT_TRUE(rendered.pageWritten);
    const QString page = pageText(rendered);
    EXPECT_TRUE(page.contains("<img src='" + fileUrl(rendered.folder + "/x'onerror='alert(1)'.png") + "'>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("url(" + fileUrl(rendered.folder + "/x'onerror='alert(1)' (2).png") + ")"));
    // The equals sign inside the name is encoded as %3D, so this text could only come from a name
    // written unencoded.
    EXPECT_FALSE(page.contains("onerror="));
}
