#include "search/MailSearch.h"
#include "TestDirs.h"
#include "search/SearchText.h"
#include "store/FolderIndex.h"
#include "store/MailIndexFile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <atomic>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Stored UTF-16LE bytes of a text, placed at an odd address as they may lie in a file.
struct OddlyPlaced {
    explicit OddlyPlaced(const QString& text) {
        buffer.resize(1 + text.size() * 2);
        qToLittleEndian<char16_t>(text.utf16(), text.size(), buffer.data() + 1);
    }
    StoredText stored() const { return {QByteArrayView(buffer).sliced(1), true}; }
    QByteArray buffer;
};

MAIL_INFO row(const QString& path, const QString& from, const QString& to, const QString& subject) {
    MAIL_INFO r;
    r.filePath = path;
    r.from = from;
    r.to = to;
    r.subject = subject;
    return r;
}

QStringList subjectsOf(const std::vector<MAIL_INFO>& rows) {
    QStringList subjects;
    for (const MAIL_INFO& r : rows)
        subjects << r.subject;
    return subjects;
}

} // namespace

TEST(SearchText, MatchesWithoutRegardToCaseAcrossUnicodeInMemoryAndAsStored) {
    struct Case {
        const char* needle;
        const char* text;
        bool found;
    };
    const Case cases[] = {
        {"INVOICE", "Your invoice 42", true},
        {"müller", "Jürgen Müller", true},
        {"MÜLLER", "jürgen müller", true},
        {"ΣΟΦΙΑ", "σοφια", true},
        {"σοφια", "ΣΟΦΙΑ", true},
        {"ὀδυσσεύς", "ὈΔΥΣΣΕΎΣ", true},
        {"𐐨𐐯", "𐐀𐐇 Deseret", true},   // letters outside the first plane
        {"straße", "STRASSE", false}, // simple folding only, as every list search does
        {"müller", "=?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <j@example.de>", true},
        {"=?utf", "=?utf-8?q?x?=", true},
        {"invoice", "Rechnung", false},
        {"", "anything", false},
        {" ", "two words", true},
        // ASCII needles in ASCII text, compared without folding first.
        {"REPORT, PART 12", "Re: Quarterly report, part 12 of the planning round", true},
        {"of the planning round", "Re: Quarterly report, part 12 of the planning round", true},
        {"aab", "aaab", true},
        {"planning round", "Re: Quarterly report, part 12 of the planning round", true},
        {"quarterly report", "Re: Quarterly report — naïve résumé of the planning round", true},
        {"of the plan", "Re: Quarterly report — naïve résumé of the planning round", true},
        {"x", "Re: Quarterly report, part 12 of the planning roundx", true},
        {"gen mu", "=?utf-8?q?J=C3=BCrgen_Muller?= <j@example.de>", true}, // only once decoded
        {"1", "\x11 no digit here", false}, // the case bit makes no false match
        {"kelvin", "\u212Aelvin", true},    // the Kelvin sign folds to k
        {"report?", "are you there? report? yes", true},
        {"longer than the text", "short", false},
        {"@", "bob`example.com", false},
    };
    for (const Case& c : cases) {
        const SearchText needle(QString::fromUtf8(c.needle));
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(needle.matches(QStringView(text)), c.found) << c.needle << " in " << c.text;
        EXPECT_EQ(needle.matches(OddlyPlaced(text).stored()), c.found) << c.needle << " in stored " << c.text;
    }
    // Old 8-bit strings of the index are Windows-1252.
    EXPECT_TRUE(SearchText("GRÜ").matches(StoredText{QByteArrayView("Gr\xFC\xDF"
                                                                    "e"),
                                                     false}));
}

// Stored ASCII text is compared eight units at a time; every length and place must give the
// answer of the plain comparison, at the edges of each eight as well as inside them.
TEST(SearchText, FindsStoredTextAtEveryPlaceOfFieldsOfEveryLength) {
    const QString word = QStringLiteral("Needle-Of-Twelve");
    for (int size = 1; size <= 40; ++size) {
        for (int length = 1; length <= std::min(size, 12); ++length) {
            const SearchText needle(word.left(length).toUpper());
            for (int at = 0; at + length <= size; ++at) {
                QString text(size, u'a');
                text.replace(at, length, word.left(length));
                EXPECT_TRUE(needle.matches(OddlyPlaced(text).stored()))
                    << length << " at " << at << " of " << size;
                text[at + length - 1] = u'#'; // one character short of a match
                EXPECT_FALSE(needle.matches(OddlyPlaced(text).stored()))
                    << length << " at " << at << " of " << size;
            }
        }
        // A character outside ASCII anywhere sends the field the full way, which folds it.
        for (int at = 0; at < size; ++at) {
            QString text(size, u'a');
            text[at] = QChar(0x212A); // the Kelvin sign, folded to k
            EXPECT_TRUE(SearchText("k").matches(OddlyPlaced(text).stored())) << at << " of " << size;
            EXPECT_EQ(SearchText("ak").matches(OddlyPlaced(text).stored()), at > 0) << at << " of " << size;
        }
    }
}

TEST(SearchText, ARowMatchesBySubjectSenderOrReceivers) {
    const MAIL_INFO r = row("/f/a.eml", "Ann Smith", "bob@example.com", "Your invoice 42");
    EXPECT_TRUE(SearchText("invoice").matches(r));
    EXPECT_TRUE(SearchText("ann").matches(r));
    EXPECT_TRUE(SearchText("BOB").matches(r));
    EXPECT_FALSE(SearchText("a.eml").matches(r)); // the file path is not searched
}

TEST(MailSearch, SearchesTheFoldersInOrderAndTakesTheShownRowsAsTheyAre) {
    TempDir dir;
    // A folder indexed from the test messages, with their encoded headers.
    const QString corpus = dir.file("Corpus");
    QDir().mkpath(corpus);
    for (const QString& name : QDir(QUILLMERE_MAIL_DATA).entryList({"*.eml"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QUILLMERE_MAIL_DATA "/" + name, corpus + "/" + name));
    ASSERT_FALSE(RebuildIndex(corpus).empty());
    // A folder whose index on disk is older than the rows on screen.
    const QString shown = dir.file("Shown");
    QDir().mkpath(shown);
    ASSERT_TRUE(SaveIndex({row(shown + "/1.eml", "Ann", "me", "Müller, old subject")}, shown));
    // A folder without an index, and one with a damaged index.
    const QString none = dir.file("None");
    QDir().mkpath(none);
    const QString damaged = dir.file("Damaged");
    QDir().mkpath(damaged);
    writeBytes(damaged + "/maildb.dat", QByteArray::fromHex("06010000") + "\x05\x00\x00\x00");

    std::vector<SearchFolder> folders = {
        {corpus, std::nullopt},
        {none, std::nullopt},
        {damaged, std::nullopt},
        {shown, std::vector<MAIL_INFO>{row(shown + "/1.eml", "Ann", "me", "Grüße an Herrn MÜLLER")}}};
    std::vector<std::pair<size_t, QStringList>> found;
    const auto collect = [&](size_t folder, std::vector<MAIL_INFO> rows) {
        found.emplace_back(folder, subjectsOf(rows));
    };
    EXPECT_TRUE(SearchFolders(folders, "müller", collect));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, 0u);
    // Found by the decoded sender of one and the decoded subject of the other.
    EXPECT_EQ(found[0].second, QStringList({QString::fromUtf8("Grüße aus München")}));
    EXPECT_EQ(found[1], (std::pair<size_t, QStringList>{3, {QString::fromUtf8("Grüße an Herrn MÜLLER")}}));

    // Rows come back whole, as the index holds them.
    std::vector<MAIL_INFO> all;
    ASSERT_TRUE(LoadIndex(all, corpus));
    std::vector<MAIL_INFO> hits;
    SearchFolders(folders, "FOTOS", [&](size_t, std::vector<MAIL_INFO> rows) { hits = rows; });
    ASSERT_EQ(hits.size(), 2u);
    for (const MAIL_INFO& hit : hits)
        EXPECT_NE(std::find(all.begin(), all.end(), hit), all.end()) << hit.subject.toStdString();

    // A word of a body finds nothing; an empty text finds nothing.
    found.clear();
    EXPECT_TRUE(SearchFolders(folders, "Wochenende war schön", collect));
    EXPECT_TRUE(SearchFolders(folders, "", collect));
    EXPECT_TRUE(found.empty());

    // A search cancelled while it hands on one folder's rows hands on no other folder's, however
    // far its workers got meanwhile.
    std::atomic<bool> cancel{false};
    const auto collectThenCancel = [&](size_t folder, std::vector<MAIL_INFO> rows) {
        collect(folder, std::move(rows));
        cancel = true;
    };
    EXPECT_FALSE(SearchFolders(folders, "e", collectThenCancel, [&] { return cancel.load(); }));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].first, 0u);
}

TEST(MailSearch, AMatchingReadStopsAtDamageAndWhenCancelled) {
    TempDir dir;
    std::vector<MAIL_INFO> rows;
    for (int i = 0; i < 2000; ++i)
        rows.push_back(row(dir.file(QStringLiteral("%1.eml").arg(i)), "Sender", "me",
                           i % 2 ? QStringLiteral("odd %1").arg(i) : QStringLiteral("even %1").arg(i)));
    ASSERT_TRUE(writeMailIndexFile(dir.file("maildb.dat"), rows));
    const SearchText odd("ODD");
    const auto matches = [&](const StoredText& t) { return odd.matches(t); };
    std::vector<MAIL_INFO> found;
    EXPECT_TRUE(readMatchingMailIndexRows(dir.file("maildb.dat"), matches, found).loaded());
    ASSERT_EQ(found.size(), 1000u);
    EXPECT_EQ(found[0], rows[1]);
    EXPECT_EQ(found[999], rows[1999]);

    int checks = 0;
    readMatchingMailIndexRows(dir.file("maildb.dat"), matches, found, [&] { return ++checks == 2; });
    EXPECT_LT(found.size(), 1000u);

    QByteArray bytes = readBytes(dir.file("maildb.dat"));
    writeBytes(dir.file("maildb.dat"), bytes.left(bytes.size() / 2));
    EXPECT_EQ(readMatchingMailIndexRows(dir.file("maildb.dat"), matches, found).outcome,
              ListFileResult::Outcome::Damaged);
    EXPECT_GT(found.size(), 400u);
}
