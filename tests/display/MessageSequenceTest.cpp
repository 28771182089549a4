#include "display/MessageSequence.h"
#include "StoreFixtures.h"
#include "store/FolderIndex.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Two folders of three messages each; the sequence is what a search over both would give: the
// first message of each folder, then the second of each, so that neighbours lie in different folders.
struct TwoFolders {
    TempDir dir;
    QString inbox = dir.path() + "/Work/Inbox";
    QString bills = dir.path() + "/Work/Bills";
    QString trash = dir.path() + "/Work/Deleted Items";
    std::vector<MAIL_INFO> results;

    TwoFolders() {
        QDir().mkpath(trash);
        std::vector<MAIL_INFO> inboxRows, billRows;
        for (int i = 0; i < 3; ++i) {
            writeMessage(inbox, QStringLiteral("i%1.eml").arg(i), "a@example.com", "me@example.com",
                         QStringLiteral("Inbox %1").arg(i));
            writeMessage(bills, QStringLiteral("b%1.eml").arg(i), "b@example.com", "me@example.com",
                         QStringLiteral("Bill %1").arg(i));
        }
        OpenFolderIndex(inboxRows, inbox);
        OpenFolderIndex(billRows, bills);
        const auto byPath = [](const MAIL_INFO& a, const MAIL_INFO& b) { return a.filePath < b.filePath; };
        std::sort(inboxRows.begin(), inboxRows.end(), byPath);
        std::sort(billRows.begin(), billRows.end(), byPath);
        for (size_t i = 0; i < 3; ++i) {
            results.push_back(inboxRows[i]);
            results.push_back(billRows[i]);
        }
    }
};

std::vector<MAIL_INFO> indexOf(const QString& folder) {
    std::vector<MAIL_INFO> rows;
    LoadIndex(rows, folder);
    return rows;
}

const MAIL_INFO* rowOf(const std::vector<MAIL_INFO>& rows, const QString& fileName) {
    for (const MAIL_INFO& row : rows)
        if (QFileInfo(row.filePath).fileName() == fileName)
            return &row;
    return nullptr;
}

QString shownName(const MessageSequence& sequence) {
    return sequence.currentRow() ? QFileInfo(sequence.currentRow()->filePath).fileName() : QString();
}

} // namespace

TEST(MessageSequence, UpAndDownGoRoundFromEitherEnd) {
    TwoFolders store;
    struct Case {
        int start;
        bool down;
        int expected;
    };
    for (const Case& c : {Case{5, true, 0}, Case{0, false, 5}, Case{2, true, 3}, Case{2, false, 1}}) {
        MessageSequence sequence(store.results, c.start);
        sequence.step(c.down);
        EXPECT_EQ(sequence.current(), c.expected) << c.start << (c.down ? " down" : " up");
    }
    MessageSequence empty({}, 0);
    empty.step(true);
    EXPECT_EQ(empty.current(), -1);
    EXPECT_EQ(empty.currentRow(), nullptr);
}

TEST(MessageSequence, StatesAreWrittenIntoTheIndexOfTheMessagesOwnFolder) {
    TwoFolders store;
    MessageSequence sequence(store.results, 3); // b1.eml, in Bills
    ASSERT_EQ(shownName(sequence), "b1.eml");
    EXPECT_EQ(sequence.currentFolderPath(), store.bills);
    ASSERT_TRUE(sequence.setCurrentState(0, 1));
    EXPECT_EQ(sequence.currentRow()->read, 0);
    EXPECT_EQ(sequence.currentRow()->flagged, 1);

    const std::vector<MAIL_INFO> bills = indexOf(store.bills);
    EXPECT_EQ(rowOf(bills, "b1.eml")->read, 0);
    EXPECT_EQ(rowOf(bills, "b1.eml")->flagged, 1);
    EXPECT_EQ(rowOf(bills, "b0.eml")->flagged, 0); // found by its path, not its position
    for (const MAIL_INFO& row : indexOf(store.inbox))
        EXPECT_EQ(row.flagged, 0) << row.filePath.toStdString();

    // An index that cannot be written leaves the message as it was.
    QFile::remove(store.bills + "/maildb.dat");
    QDir().mkpath(store.bills + "/maildb.dat");
    EXPECT_FALSE(sequence.setCurrentState(std::nullopt, 0));
    EXPECT_EQ(sequence.currentRow()->flagged, 1);
}

TEST(MessageSequence, ARemovedMessageMakesWayForTheNext) {
    TwoFolders store;
    MessageSequence sequence(store.results, 1); // b0.eml
    sequence.removeCurrent();
    EXPECT_EQ(sequence.size(), 5);
    EXPECT_EQ(shownName(sequence), "i1.eml"); // the next one moved up

    // The last one leaves: the new last one is current; the only one leaves: none is.
    sequence.moveTo(4);
    ASSERT_EQ(shownName(sequence), "b2.eml");
    sequence.removeCurrent();
    EXPECT_EQ(sequence.current(), 3);
    EXPECT_EQ(shownName(sequence), "i2.eml");
    MessageSequence single({store.results[0]}, 0);
    single.removeCurrent();
    EXPECT_TRUE(single.empty());
    EXPECT_EQ(single.current(), -1);
}
