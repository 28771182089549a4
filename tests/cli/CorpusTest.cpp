// The real-world message corpus through the command-line tool: the index rows a folder of these
// messages gets, and what `show` reads from each, both as the client sees them.
#include "TestDirs.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>

namespace {

// Runs the tool to its end and parses its standard output as one JSON object. A failing exit code
// is recorded with EXPECT because the fatal ASSERT macros need a void function, so parsing still
// goes on. Output that isn't a JSON object gives an empty one, whose lookups yield 0 or "" in the
// callers' checks.
QJsonObject runJson(const QStringList& args) {
    QProcess p;
    // setProcessEnvironment replaces the whole environment, so it starts from the parent's and
    // changes only TZ. Results that depend on local time then don't vary with the machine.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TZ", "Europe/Berlin");
    p.setProcessEnvironment(env);
    p.start(QUILLMERE_CLI_PATH, args);
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

struct Expected {
    const char* from;    // as the row shows the sender
    const char* subject; // decoded
    int priority;
    int attachments;
    // Counted apart from attachments: apple-style.eml has 2 attachments and 1 related part, not 3.
    int related;
    bool html;
    qint64 date; // seconds since 1970 UTC; 0 without a usable date
};

// Keyed by bare file name. A message added to the corpus folder needs an entry here, or the row
// count no longer matches.
const std::map<QString, Expected> kCorpus = {
    {"alternative.eml",
     {"Shop Example Newsletter", "Grüße und schöne Feiertage 🎄", 3, 0, 0, true, 1699949700}},
    {"apple-style.eml", {"Lena Schmidt", "Fotos vom Wochenende", 3, 2, 1, true, 1729992600}},
    {"broken-boundary.eml", {"Old Mailer", "Broken boundaries", 3, 1, 0, true, 1514764800}},
    {"forwarded-message.eml", {"Kai Weber", "Fwd: Überweisung", 3, 1, 0, false, 1709730333}},
    {"latin1-plain.eml", {"Renée Dupont", "Résumé de la réunion", 3, 0, 0, false, 1711773000}},
    {"mixed-text-attachments.eml", {"Calendar", "Planung, Notizen und Fotos", 3, 4, 0, false, 1720612800}},
    {"no-date-priority.eml", {"alerts@monitoring.example", "Disk almost full", 1, 0, 0, false, 0}},
    {"odd-headers.eml", {"Zoë Martin", "café crème and “quotes”", 3, 0, 0, false, 0}},
    {"path-names.eml", {"Mallory", "Invoices", 3, 7, 0, false, 1712055600}},
    {"related-inline-image.eml", {"Jürgen Müller", "Grüße aus München", 3, 0, 1, true, 1688229000}},
    {"rfc2231-filename.eml", {"Office", "Berichte", 3, 3, 0, false, 1726152310}},
    {"shift-jis.eml", {"山田太郎", "件名のテスト", 3, 0, 0, false, 1705280400}},
};

} // namespace

TEST(Corpus, EveryMessageGivesItsRowAndShowOutput) {
    quill::test::TempDir dir;
    const QDir corpus(QUILLMERE_MAIL_DATA);
    for (const QString& name : corpus.entryList({"*.eml"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(corpus.filePath(name), dir.file(name)));

    const QJsonObject index = runJson({"index", dir.path()});
    EXPECT_EQ(index["version"].toInt(), 262);
    const QJsonArray rows = index["records"].toArray();
    // Fatal, as is the lookup below: at() throws for a name the map lacks.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(kCorpus.size()));
    for (const QJsonValue& value : rows) {
        const QJsonObject row = value.toObject();
        const QString name = row["filePath"].toString().section('/', -1);
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(kCorpus.contains(name));
        const Expected& e = kCorpus.at(name);
        EXPECT_EQ(row["from"].toString(), QString::fromUtf8(e.from));
        EXPECT_EQ(row["subject"].toString(), QString::fromUtf8(e.subject));
        EXPECT_EQ(row["priority"].toInt(), e.priority);
        // The row holds a flag, not a count: 7 attachments give 1, while related-inline-image.eml,
        // with 0 attachments and 1 related part, gives 0. The exact counts are compared on the
        // output of show.
        EXPECT_EQ(row["hasAttachments"].toInt(), e.attachments > 0 ? 1 : 0);
        EXPECT_EQ(row["date"].toInteger(), e.date);
        EXPECT_EQ(row["read"].toInt(), 1);
        EXPECT_EQ(row["imapUid"].toInt(), -1);

        const QJsonObject shown = runJson({"show", dir.file(name)});
        EXPECT_EQ(shown["subject"].toString(), QString::fromUtf8(e.subject));
        EXPECT_EQ(shown["date"].toInteger(), e.date);
        EXPECT_EQ(shown["priority"].toInt(), e.priority);
        EXPECT_EQ(shown["hasHtmlBody"].toBool(), e.html);
        EXPECT_EQ(shown["attachments"].toArray().size(), e.attachments);
        EXPECT_EQ(shown["related"].toArray().size(), e.related);
    }

    // search finds rows by their decoded fields, without regard to case.
    QStringList found;
    // The capital ẞ case-folds to the single letter ß, so the query matches "Grüße" in two
    // subjects; upper-casing the subjects to "SS" would not match it.
    for (const QJsonValue& row : runJson({"search", "GRÜẞE", "--folder", dir.path()})["records"].toArray())
        found << row.toObject()["filePath"].toString().section('/', -1);
    // Sorted so that the check doesn't depend on the order of the search results.
    found.sort();
    EXPECT_EQ(found, QStringList({"alternative.eml", "related-inline-image.eml"}));
    // These characters occur in the sender 山田太郎 but not in that message's subject, so this covers
    // a search by sender.
    EXPECT_EQ(runJson({"search", "山田", "--folder", dir.path()})["records"].toArray().size(), 1);

    // Named fields of a few messages, as show prints them.
    const QJsonObject latin = runJson({"show", dir.file("latin1-plain.eml")});
    EXPECT_EQ(latin["from"].toObject()["address"].toString(), "renee@example.fr");
    EXPECT_EQ(latin["to"].toArray().size(), 3);
    // ISO-8859-1 has no euro sign, so this check and the next together require that charset name
    // and a body decoded beyond its repertoire.
    EXPECT_EQ(latin["charset"].toString(), "iso-8859-1");
    EXPECT_TRUE(latin["body"].toString().contains(QString::fromUtf8("€")));
    const QJsonObject related = runJson({"show", dir.file("related-inline-image.eml")});
    // The id comes without the angle brackets that a Content-ID header puts around it.
    EXPECT_EQ(related["related"].toArray()[0].toObject()["contentId"].toString(), "dot.png@example.de");
    const QJsonObject alternative = runJson({"show", dir.file("alternative.eml")});
    EXPECT_EQ(alternative["linkedHosts"].toArray().first().toString(), "https://shop.example");
    const QJsonObject hostile = runJson({"show", dir.file("path-names.eml")});
    // The corpus loop has already checked that this message has 7 attachments, so the loop does
    // not pass by being empty.
    for (const QJsonValue& a : hostile["attachments"].toArray())
        EXPECT_FALSE(a.toObject()["fileName"].toString().contains('/'));

    // --rebuild indexes every message again.
    const QJsonObject rebuilt = runJson({"index", dir.path(), "--rebuild"});
    // The folder already has an index from the first call, and a rebuild must report the full set
    // of rows again, not just new ones.
    EXPECT_EQ(rebuilt["records"].toArray().size(), rows.size());
}
