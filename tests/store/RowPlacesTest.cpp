#include "store/RowPlaces.h"

#include <QString>
#include <gtest/gtest.h>
#include <random>
#include <unordered_map>

using namespace quill;

// Paths equal without regard to case have one digest, however they are fed in: whole or as a
// folder and a name, as text or as the file system's bytes.
TEST(PathDigest, IsTheSameForPathsEqualWithoutRegardToCase) {
    const QString folder = QString::fromUtf8("/home/anna/Mail/Privat/Grüne");
    const QString names[] = {"e_20260305_143002_0000a.eml", QString::fromUtf8("Müller-Rechnung.EML"),
                             QString::fromUtf8("Ελληνικά.eml"), QString::fromUtf8("😀 smile.eml"), "x"};
    for (const QString& name : names) {
        const QString path = folder + "/" + name;
        const uint64_t whole = RowPlaces::digestOf(path);
        EXPECT_EQ(RowPlaces::digestOf(path.toUpper()), whole) << name.toStdString();
        EXPECT_EQ(RowPlaces::digestOf(path.toLower()), whole) << name.toStdString();
        ASSERT_EQ(path.compare(path.toUpper(), Qt::CaseInsensitive), 0); // as the index compares paths
        for (qsizetype split = 0; split <= path.size(); ++split) {
            PathDigest pieces;
            pieces.add(QStringView(path).left(split));
            pieces.add(QStringView(path).mid(split));
            ASSERT_EQ(pieces.value(), whole) << name.toStdString() << " split at " << split;
        }
        PathDigest fromBytes;
        fromBytes.add(folder + "/");
        const QByteArray bytes = name.toUtf8();
        fromBytes.addLocal8Bit(bytes.constData(), size_t(bytes.size()));
        EXPECT_EQ(fromBytes.value(), whole) << name.toStdString();
    }
    EXPECT_NE(RowPlaces::digestOf(folder + "/a.eml"), RowPlaces::digestOf(folder + "/b.eml"));
    EXPECT_NE(RowPlaces::digestOf(QStringView(u"abcd", 4)), RowPlaces::digestOf(QStringView(u"abcd\0", 5)));
}

// Inserting, finding and erasing in any order answers as a plain map does.
TEST(RowPlaces, AnswersAsAPlainMapThroughInsertsAndErases) {
    std::mt19937_64 random(7);
    RowPlaces places;
    std::unordered_map<uint64_t, int64_t> model;
    std::vector<std::pair<uint64_t, int64_t>> batch;
    for (int i = 0; i < 3000; ++i)
        batch.emplace_back(random() % 5000 + 1, i);
    std::unordered_map<uint64_t, int64_t> firsts;
    for (const auto& [digest, place] : batch)
        firsts.emplace(digest, place);
    EXPECT_FALSE(places.insertAll(batch)); // some digests came twice
    model = firsts;                        // the first place of each stays
    for (int step = 0; step < 20000; ++step) {
        const uint64_t digest = random() % 5000 + 1;
        if (random() % 2) {
            const bool fresh = model.emplace(digest, step).second;
            ASSERT_EQ(places.insert(digest, step), fresh);
        } else {
            places.erase(digest);
            model.erase(digest);
        }
        const uint64_t probe = random() % 5000 + 1;
        const auto it = model.find(probe);
        ASSERT_EQ(places.find(probe), it == model.end() ? std::nullopt : std::optional<int64_t>(it->second));
        ASSERT_EQ(places.size(), model.size());
    }
    for (const auto& [digest, place] : model)
        ASSERT_EQ(places.find(digest), place);
}
