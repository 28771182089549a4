#include "compose/ImageEmbedding.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

struct Pictures {
    TempDir dir;
    QString emoticons = dir.file("Emoticons");
    QString smile = dir.file("Emoticons/smile.png");
    QString inserted = dir.file("photo & more.png"); // a picture the user inserted
    QString secret = dir.file("secret.txt");         // any other local file
    EmbeddableFiles allowed{{emoticons}, {inserted}};

    Pictures() {
        QDir().mkpath(emoticons);
        for (const QString& file : {smile, inserted, secret})
            writeBytes(file, "bytes");
    }
};

} // namespace

TEST(ImageEmbedding, OnlyTheMessagesOwnPicturesBecomeRelatedParts) {
    const Pictures p;
    const QString html = QStringLiteral("<html><body background=\"%1\"><img src=\"%2\"><IMG alt=x SRC=\"%1\">"
                                        "<img src=\"photo%26\"><img src=\"%3\"></body></html>")
                             .arg(p.smile, QUrl::fromLocalFile(p.inserted).toString(), p.secret);
    QString withEntity = html;
    withEntity.replace(QUrl::fromLocalFile(p.inserted).toString(),
                       QString(p.inserted).replace("&", "&amp;")); // as an editor writes it
    const EmbeddedBody embedded = EmbedReferencedImages(withEntity, p.allowed);

    ASSERT_EQ(embedded.related.size(), 2u); // the emoticon once, though referred to twice
    EXPECT_EQ(embedded.related[0].path, p.smile);
    EXPECT_EQ(embedded.related[1].path, p.inserted);
    EXPECT_NE(embedded.related[0].contentId, embedded.related[1].contentId);
    EXPECT_FALSE(embedded.html.contains(p.smile));
    EXPECT_EQ(embedded.html.count("cid:" + embedded.related[0].contentId), 2);
    EXPECT_TRUE(embedded.html.contains("<img src=\"cid:" + embedded.related[1].contentId + "\">"));
    EXPECT_TRUE(embedded.html.contains(p.secret)); // never read, left as written
}

TEST(ImageEmbedding, ReferencesOutsideTheAllowedFilesStayAsWritten) {
    const Pictures p;
    QFile::link(p.secret, p.emoticons + "/link.png"); // inside the folder, pointing out of it
    const QString cases[] = {
        "<img src=\"https://example.com/track.png\">",
        "<img src=\"file:///etc/passwd\">",
        "<img src=\"" + p.emoticons + "/../secret.txt\">",
        "<img src=\"" + p.emoticons + "/link.png\">",
        "<img src=\"Emoticons/smile.png\">", // relative: no base to read it from
        "<img src=\"cid:part1@example.com\">",
        "<img src=\"" + p.smile,                    // no closing quotation mark
        "<img src=\"\"><p>\"" + p.smile + "\"</p>", // an empty value never spans into the text
    };
    for (const QString& html : cases) {
        const EmbeddedBody embedded = EmbedReferencedImages(html, p.allowed);
        EXPECT_EQ(embedded.html, html);
        EXPECT_TRUE(embedded.related.empty()) << html.toStdString();
    }
    // Text whose letters change length with their case (İ lower-cases to two) moves nothing.
    const EmbeddedBody turkish = EmbedReferencedImages("İİİ <img src=\"" + p.smile + "\">", p.allowed);
    ASSERT_EQ(turkish.related.size(), 1u);
    EXPECT_EQ(turkish.html, "İİİ <img src=\"cid:" + turkish.related[0].contentId + "\">");

    // After an empty value, the next picture is still embedded.
    const EmbeddedBody next = EmbedReferencedImages("<img src=\"\"><img src=\"" + p.smile + "\">", p.allowed);
    ASSERT_EQ(next.related.size(), 1u);
    EXPECT_EQ(next.html, "<img src=\"\"><img src=\"cid:" + next.related[0].contentId + "\">");
}
