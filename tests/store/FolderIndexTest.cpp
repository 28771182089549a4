#include "store/FolderIndex.h"
#include "StoreFixtures.h"
#include "mailkit/MailMessage.h"
#include "mailkit/MessageOutline.h"
#include "store/FolderView.h"
#include "store/MailIndexFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

using namespace quill;
using namespace quill::test;

TEST(FolderIndex, MissingIndexIsRebuiltFromTheMessageFiles) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    writeMessage(folder, "1.eml", "\"Anna Smith\" <anna@example.com>", "bob@example.com", "First",
                 "X-Priority: 1 (Highest)\r\n");
    writeMessage(folder, "2.EML", "carl@example.com", "bob@example.com", "Second");
    writeMessage(folder, "3.eml", "  =?utf-8?q?J=C3=B6rg?=  <j@example.com>", "bob@example.com", "Third",
                 "X-Priority: high\r\n");
    writeBytes(folder + "/notes.txt", "not a message");

    std::vector<MAIL_INFO> rows;
    EXPECT_TRUE(OpenFolderIndex(rows, folder));
    ASSERT_EQ(rows.size(), 3u);
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.filePath < b.filePath; });
    EXPECT_EQ(rows[0].from, "Anna Smith");
    EXPECT_EQ(rows[0].priority, 1);
    EXPECT_EQ(rows[1].from, "carl@example.com"); // only an address
    EXPECT_EQ(rows[1].priority, 3);              // no X-Priority
    EXPECT_EQ(rows[2].from, QString::fromUtf8("Jörg"));
    EXPECT_EQ(rows[2].priority, 3); // not a number
    for (const MAIL_INFO& r : rows) {
        EXPECT_EQ(r.read, 1);
        EXPECT_EQ(r.flagged, 0);
        EXPECT_EQ(r.imapUid, -1);
        EXPECT_EQ(r.to, "bob@example.com");
        EXPECT_EQ(r.date, 1772717402); // 2026-03-05 13:30:02 UTC
    }
    EXPECT_EQ(readBytes(folder + "/maildb.dat").left(4), i32(262));

    std::vector<MAIL_INFO> again;
    EXPECT_FALSE(OpenFolderIndex(again, folder)); // now it loads
    EXPECT_EQ(again.size(), 3u);

    writeBytes(folder + "/maildb.dat", i32(261) + i32(0)); // another version is rebuilt
    EXPECT_TRUE(OpenFolderIndex(again, folder));
    EXPECT_EQ(again.size(), 3u);
}

// Rows are built from a message's outline (its headers and parts, not their contents): for every
// message of the test data and of the message fuzzing corpus, the same row as from the whole message.
TEST(FolderIndex, ARowFromTheOutlineIsTheRowOfTheWholeMessage) {
    const QString tests = QStringLiteral(QUILLMERE_MAIL_DATA "/../..");
    QStringList files;
    for (QDirIterator it(tests + "/data", {"*.eml"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    for (QDirIterator it(tests + "/fuzz/corpus/message", QDir::Files); it.hasNext();)
        files << it.next();
    int withAttachments = 0;
    for (const QString& path : files) {
        mailkit::MailMessage whole;
        whole.LoadEml(path);
        const MAIL_INFO row = BuildRow(path);
        EXPECT_EQ(row, BuildRow(whole, path)) << path.toStdString();
        withAttachments += row.hasAttachments;
        // The outline is the same however the bytes come (a big message is read in pieces).
        const QByteArray bytes = readBytes(path);
        mailkit::MessageOutline once;
        once.add(bytes);
        const QByteArray expected = once.take();
        for (const qsizetype piece : {1, 2, 3, 4, 5, 6, 7, 8, 77}) {
            mailkit::MessageOutline inPieces;
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                inPieces.add(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
            ASSERT_EQ(inPieces.take(), expected) << path.toStdString() << " in pieces of " << piece;
        }
    }
    EXPECT_GE(files.size(), 30);
    EXPECT_GE(withAttachments, 10);
}

TEST(FolderIndex, AppendSkipsKnownPathsAndRemoveIgnoresCase) {
    TempDir dir;
    const QString folder = dir.path() + "/Bills";
    QDir().mkpath(folder);
    MAIL_INFO row;
    row.filePath = dir.path() + "/Inbox/Msg.eml";
    row.read = 0;
    row.flagged = 1;
    row.reserved = {9, 8, 7, 6, 5, 4, 3, 2};
    ASSERT_TRUE(AppendRows({row, row}, folder));
    MAIL_INFO differentCase = row;
    differentCase.filePath = dir.path() + "/Other/msg.EML";
    ASSERT_TRUE(AppendRows({differentCase}, folder));

    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(LoadIndex(rows, folder));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].filePath, folder + "/Msg.eml");
    EXPECT_EQ(rows[0].reserved, row.reserved); // kept when rows move between folders
    EXPECT_EQ(rows[0].flagged, 1);
    EXPECT_EQ(CountUnreadInFolder(folder), 1);

    MAIL_INFO upper;
    upper.filePath = folder + "/MSG.EML";
    ASSERT_TRUE(RemoveRows({upper}, folder));
    ASSERT_TRUE(LoadIndex(rows, folder));
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(RemoveRows({upper}, dir.path() + "/NoIndexHere"));
}

TEST(FolderIndex, ConcurrentAppendsAndRemovesLoseNoRow) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    QDir().mkpath(folder);
    constexpr int kPerThread = 150;
    auto appender = [&](int thread) {
        return QThread::create([&, thread] {
            for (int i = 0; i < kPerThread; ++i) {
                MAIL_INFO r;
                r.filePath = QStringLiteral("%1/t%2-%3.eml").arg(folder).arg(thread).arg(i);
                AppendRows({r}, folder);
                if (i % 3 == 0)
                    RemoveRows({r}, folder);
            }
        });
    };
    std::unique_ptr<QThread> a(appender(1)), b(appender(2));
    a->start();
    b->start();
    a->wait();
    b->wait();
    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(LoadIndex(rows, folder));
    EXPECT_EQ(rows.size(), 2u * (kPerThread - kPerThread / 3));
}

TEST(FolderIndex, AppendingToAFolderWithoutIndexKeepsItsOtherMessagesInSight) {
    TempDir dir;
    const QString folder = dir.path() + "/Archive";
    for (int i = 0; i < 3; ++i)
        writeMessage(folder, QStringLiteral("old%1.eml").arg(i), "a@example.com", "b@example.com", "Old");
    writeMessage(folder, "new.eml", "a@example.com", "b@example.com", "New"); // already moved in
    MAIL_INFO arriving;
    arriving.filePath = dir.path() + "/Inbox/new.eml";
    arriving.read = 0;
    arriving.flagged = 1;
    ASSERT_TRUE(AppendRows({arriving}, folder));
    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(LoadIndex(rows, folder));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows.back().filePath, folder + "/new.eml");
    EXPECT_EQ(rows.back().flagged, 1); // the arriving row keeps its marks
}

TEST(FolderIndex, AppendingGrowsTheIndexInPlaceAndSurvivesACrashBeforeTheCount) {
    TempDir dir;
    const QString folder = dir.path();
    std::vector<MAIL_INFO> rows;
    for (int i = 0; i < 3; ++i) {
        MAIL_INFO row;
        row.filePath = folder + QStringLiteral("/m%1.eml").arg(i);
        row.subject = QStringLiteral("Subject %1").arg(i);
        row.read = i % 2;
        rows.push_back(row);
    }
    ASSERT_TRUE(SaveIndex(rows, folder));
    const QString index = folder + "/maildb.dat";
    const QByteArray before = readBytes(index);

    MAIL_INFO arriving;
    arriving.filePath = folder + "/new.eml";
    arriving.subject = QString::fromUtf8("Grüße");
    ASSERT_TRUE(AppendRows({arriving}, folder));
    const QByteArray after = readBytes(index);
    // The old records are where they were; only the count at the head changed.
    EXPECT_EQ(after.left(4), before.left(4));
    EXPECT_EQ(after.mid(4, 4), i32(4));
    EXPECT_EQ(after.mid(8, before.size() - 8), before.mid(8));
    rows.push_back(arriving);
    std::vector<MAIL_INFO> loaded;
    ASSERT_TRUE(LoadIndex(loaded, folder));
    EXPECT_EQ(loaded, rows);

    // A crash after the record but before the count: the index reads as before the append, and
    // the next append writes over the orphaned bytes.
    QByteArray crashed = after;
    crashed.replace(4, 4, i32(3));
    writeBytes(index, crashed);
    ASSERT_TRUE(LoadIndex(loaded, folder));
    EXPECT_EQ(loaded.size(), 3u);
    MAIL_INFO next;
    next.filePath = folder + "/next.eml";
    ASSERT_TRUE(AppendRows({next}, folder));
    rows.pop_back();
    rows.push_back(next);
    ASSERT_TRUE(writeMailIndexFile(dir.file("expected.dat"), rows));
    EXPECT_EQ(readBytes(index), readBytes(dir.file("expected.dat")));
}

TEST(FolderIndex, OpeningDropsRowsWhoseFileWentAndPicksUpFilesWithoutRow) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    writeMessage(folder, "kept.eml", "a@example.com", "b@example.com", "Kept");
    writeMessage(folder, "arrived.eml", "c@example.com", "b@example.com", "Arrived");
    MAIL_INFO kept = BuildRow(folder + "/kept.eml");
    kept.read = 1;
    kept.flagged = 1;
    MAIL_INFO gone;
    gone.filePath = folder + "/moved-away.eml";
    MAIL_INFO elsewhere; // an index carried over from another place names files there
    elsewhere.filePath = dir.path() + "/Other/x.eml";
    ASSERT_TRUE(SaveIndex({kept, gone, elsewhere}, folder));

    std::vector<MAIL_INFO> rows;
    EXPECT_FALSE(OpenFolderIndex(rows, folder));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], kept);
    EXPECT_EQ(rows[1], elsewhere);
    EXPECT_EQ(rows[2].filePath, folder + "/arrived.eml");
    EXPECT_EQ(rows[2].subject, "Arrived");
    EXPECT_EQ(rows[2].read, 0); // a message nobody has seen yet
    std::vector<MAIL_INFO> onDisk;
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    EXPECT_EQ(onDisk, rows);
}

// Opening again a folder whose files were found to match its rows does not look at them again,
// until its directory changes or a row is added or removed.
TEST(FolderIndex, OpeningLooksAtTheFilesAgainOnlyAfterTheyOrTheRowsChanged) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    for (const QString name : {"a", "b", "d", "e"})
        writeMessage(folder, name + ".eml", "a@example.com", "b@example.com", name);
    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(OpenFolderIndex(rows, folder));
    const auto settle = [&] { // the directory last changed an hour ago
        struct timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(folder).constData(), times, 0), 0);
    };
    settle();
    EXPECT_FALSE(OpenFolderIndex(rows, folder)); // looks, and finds them matching
    ASSERT_EQ(rows.size(), 4u);

    // A file put in by another program changes the directory: it is found.
    writeMessage(folder, "c.eml", "a@example.com", "b@example.com", "C");
    EXPECT_FALSE(OpenFolderIndex(rows, folder));
    ASSERT_EQ(rows.size(), 5u);
    settle();
    EXPECT_FALSE(OpenFolderIndex(rows, folder));

    // A row taken out where it stands while its file stayed (the directory unchanged): opening
    // looks again and shows the file as a new message.
    MAIL_INFO a;
    a.filePath = folder + "/a.eml";
    ASSERT_TRUE(RemoveRows({a}, folder));
    EXPECT_EQ(readMailIndexFile(folder + "/maildb.dat", rows).records, 5);
    settle();
    EXPECT_FALSE(OpenFolderIndex(rows, folder));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.back().filePath, a.filePath);
    EXPECT_EQ(rows.back().read, 0);
}

TEST(FolderIndex, StateChangesByPathKeepRowsOthersAppendedMeanwhile) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    std::vector<MAIL_INFO> view;
    for (const char* name : {"a.eml", "b.eml"})
        writeMessage(folder, name, "a@example.com", "b@example.com", name);
    ASSERT_TRUE(OpenFolderIndex(view, folder));
    ASSERT_TRUE(SetShownRowStates(view, folder, {0, 1}, 0, std::nullopt));

    MAIL_INFO arrived; // a worker stores a message while the folder is on screen
    arrived.filePath = writeMessage(folder, "c.eml", "a@example.com", "b@example.com", "c");
    ASSERT_TRUE(AppendRows({arrived}, folder));

    ASSERT_TRUE(ToggleShownRows(view, folder, {1, 0}, &MAIL_INFO::read));
    EXPECT_EQ(view[0].read, 1);
    EXPECT_EQ(view[1].read, 1);
    ASSERT_TRUE(ToggleShownRows(view, folder, {0}, &MAIL_INFO::flagged));
    EXPECT_EQ(view[0].flagged, 1);

    std::vector<MAIL_INFO> onDisk;
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[0], view[0]);
    EXPECT_EQ(onDisk[1], view[1]);
    EXPECT_EQ(onDisk[2].filePath, arrived.filePath);

    // Without a readable index nothing changes, on disk or on screen.
    writeBytes(folder + "/maildb.dat", "damaged");
    EXPECT_FALSE(SetShownRowStates(view, folder, {0}, 0, 0));
    EXPECT_EQ(view[0].read, 1);
    EXPECT_EQ(readBytes(folder + "/maildb.dat"), "damaged");
}

TEST(FolderIndex, ARowsStateChangesWhereItStandsAndAStalePlaceIsNeverTrusted) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    for (const char* name : {"a.eml", "b.eml", "c.eml"})
        writeMessage(folder, name, "a@example.com", "b@example.com", QString("Subject of ") + name);
    std::vector<MAIL_INFO> view;
    OpenFolderIndex(view, folder);
    ASSERT_TRUE(SetShownRowStates(view, folder, {0, 1, 2}, 0, 0)); // a known state to start from
    EXPECT_FALSE(OpenFolderIndex(view, folder));                   // loaded, not rebuilt
    ASSERT_EQ(view.size(), 3u);
    const QString index = folder + "/maildb.dat";
    const auto inode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(index).constData(), &st);
        return st.st_ino;
    };
    const QByteArray before = readBytes(index);
    const auto fileIdBefore = inode();

    // Marked where it stands: the same file, the same length, four bytes per field changed.
    ASSERT_TRUE(SetShownRowStates(view, folder, {1}, 1, 1));
    const QByteArray after = readBytes(index);
    EXPECT_EQ(inode(), fileIdBefore);
    ASSERT_EQ(after.size(), before.size());
    int changedBytes = 0;
    for (qsizetype i = 0; i < after.size(); ++i)
        changedBytes += after[i] != before[i];
    EXPECT_GE(changedBytes, 2);
    EXPECT_LE(changedBytes, 8);
    std::vector<MAIL_INFO> onDisk;
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    EXPECT_EQ(onDisk, view);
    EXPECT_EQ(onDisk[1].read, 1);
    EXPECT_EQ(onDisk[1].flagged, 1);
    EXPECT_EQ(onDisk[0].read + onDisk[2].read + onDisk[0].flagged + onDisk[2].flagged, 0);

    // The index written anew in another order: the places on screen are stale, and the change
    // still reaches the right row, and only it.
    std::vector<MAIL_INFO> reversed(onDisk.rbegin(), onDisk.rend());
    ASSERT_TRUE(SaveIndex(reversed, folder));
    ASSERT_TRUE(SetShownRowStates(view, folder, {0}, 1, std::nullopt));
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[2].filePath, view[0].filePath);
    EXPECT_EQ(onDisk[2].read, 1);
    EXPECT_EQ(onDisk[0].filePath, view[2].filePath);
    EXPECT_EQ(onDisk[0].read, 0);

    // A place that holds another row is refused as well.
    InPlaceChange markRead;
    markRead.read = 1;
    EXPECT_FALSE(
        changeMailIndexRowInPlace(index, onDisk[1].indexPlace.recordStart, view[2].filePath, markRead));
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    EXPECT_EQ(onDisk[1].read, 1); // b.eml, as it was
    EXPECT_EQ(onDisk[0].read, 0); // c.eml, untouched

    // Rows appended after a change in place follow the last record.
    MAIL_INFO arrived;
    arrived.filePath = writeMessage(folder, "d.eml", "a@example.com", "b@example.com", "d");
    ASSERT_TRUE(SetShownRowStates(onDisk, folder, {0}, 1, std::nullopt));
    ASSERT_TRUE(AppendRows({arrived}, folder));
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    ASSERT_EQ(onDisk.size(), 4u);
    EXPECT_EQ(onDisk[0].read, 1);
    EXPECT_EQ(onDisk[3].filePath, arrived.filePath);
}

TEST(FolderIndex, ARemovedRowIsMarkedWhereItStandsSkippedByEveryReaderAndCompactedLater) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    for (const QString name : {"a", "b", "c", "d", "e"})
        writeMessage(folder, name + ".eml", "a@example.com", "b@example.com", "Subject " + name);
    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(OpenFolderIndex(rows, folder));
    ASSERT_TRUE(LoadIndex(rows, folder)); // as the window holds them, with their places
    ASSERT_TRUE(SetShownRowStates(rows, folder, {0, 1, 2, 3, 4}, 0, std::nullopt));
    ASSERT_TRUE(SetShownRowStates(rows, folder, {1}, std::nullopt, 1));
    const QString index = folder + "/maildb.dat";
    const auto inode = [&] {
        struct stat st {};
        ::stat(QFile::encodeName(index).constData(), &st);
        return st.st_ino;
    };
    const auto inodeBefore = inode();
    const qint64 sizeBefore = QFileInfo(index).size();

    // The second message moves out: its row is marked in the same file, which keeps its length.
    const QString name = QFileInfo(rows[1].filePath).fileName();
    ASSERT_TRUE(QFile::rename(rows[1].filePath, dir.path() + "/" + name));
    MAIL_INFO otherCase = rows[1];
    otherCase.filePath = folder + "/" + name.toUpper();
    ASSERT_TRUE(RemoveRows({otherCase}, folder));
    EXPECT_EQ(inode(), inodeBefore);
    EXPECT_EQ(QFileInfo(index).size(), sizeBefore);
    std::vector<MAIL_INFO> loaded;
    const ListFileResult read = readMailIndexFile(index, loaded);
    EXPECT_EQ(read.records, 5);
    const std::vector<MAIL_INFO> live = {rows[0], rows[2], rows[3], rows[4]};
    EXPECT_EQ(loaded, live);
    std::vector<MAIL_INFO> matching;
    ASSERT_TRUE(LoadMatchingRows(matching, folder, [](const StoredText&) { return true; }, {}));
    EXPECT_EQ(matching, live);
    EXPECT_EQ(CountUnreadInFolder(folder), 4);
    const QByteArray marked = readBytes(index);
    std::vector<MAIL_INFO> opened;
    EXPECT_FALSE(OpenFolderIndex(opened, folder)); // nothing to repair: the index stays as it is
    EXPECT_EQ(opened, live);
    EXPECT_EQ(readBytes(index), marked);

    // Moved back in, it has one row again, with its marks.
    ASSERT_TRUE(QFile::rename(dir.path() + "/" + name, rows[1].filePath));
    ASSERT_TRUE(AppendRows({rows[1]}, folder));
    ASSERT_TRUE(LoadIndex(loaded, folder));
    ASSERT_EQ(loaded.size(), 5u);
    EXPECT_EQ(loaded.back().filePath, rows[1].filePath);
    EXPECT_EQ(loaded.back().flagged, 1);

    // A second removal makes two of six records removed ones, past a quarter: the index is
    // written anew with its live rows alone, in their order.
    ASSERT_TRUE(RemoveRows({rows[3]}, folder));
    EXPECT_NE(inode(), inodeBefore);
    EXPECT_EQ(readMailIndexFile(index, loaded).records, 4);
    const std::vector<MAIL_INFO> compacted = {rows[0], rows[2], rows[4], rows[1]};
    EXPECT_EQ(loaded, compacted);
    EXPECT_EQ(CountUnreadInFolder(folder), 4);
    // Places on screen from before the compaction still reach their rows.
    ASSERT_TRUE(SetShownRowStates(rows, folder, {4}, 1, std::nullopt));
    ASSERT_TRUE(LoadIndex(loaded, folder));
    EXPECT_EQ(loaded[2].read, 1);
    EXPECT_EQ(loaded[0].read + loaded[1].read + loaded[3].read, 0);
    EXPECT_EQ(CountUnreadInFolder(folder), 3);
}

// Appends, removals, state changes and rewrites in any order: the index always holds exactly the
// rows a plain list would, and the unread count kept beside it agrees.
TEST(FolderIndex, AnyMixOfChangesKeepsTheIndexEqualToAPlainListOfItsRows) {
    TempDir dir;
    const QString folder = dir.path() + "/Big";
    QDir().mkpath(folder);
    ASSERT_TRUE(SaveIndex({}, folder));
    const QString index = folder + "/maildb.dat";
    std::vector<MAIL_INFO> model;
    std::vector<MAIL_INFO> shown; // as a window loaded them, with places that may have gone stale
    std::mt19937 random(23);
    const auto nameOf = [&](unsigned n) {
        return random() % 2 ? QStringLiteral("m%1.eml").arg(n) : QStringLiteral("M%1.EML").arg(n);
    };
    const auto inModel = [&](const QString& path) {
        return std::find_if(model.begin(), model.end(), [&](const MAIL_INFO& row) {
            return row.filePath.compare(path, Qt::CaseInsensitive) == 0;
        });
    };
    bool sawRemovedRecords = false;
    bool sawCompaction = false;
    int32_t recordsBefore = 0;
    for (int step = 0; step < 600; ++step) {
        const unsigned n = random() % 40;
        const unsigned action = random() % 10;
        const QString path = folder + "/" + nameOf(n);
        if (action < 4) { // a row of another folder moves in
            MAIL_INFO row;
            row.filePath = dir.path() + "/Elsewhere/" + QFileInfo(path).fileName();
            row.read = int32_t(random() % 2);
            row.flagged = int32_t(random() % 2);
            row.subject = QStringLiteral("S%1").arg(step);
            ASSERT_TRUE(AppendRows({row}, folder));
            if (inModel(path) == model.end()) {
                row.filePath = path;
                model.push_back(row);
            }
        } else if (action < 7) {
            MAIL_INFO row;
            row.filePath = path;
            ASSERT_TRUE(RemoveRows({row}, folder));
            if (const auto it = inModel(path); it != model.end())
                model.erase(it);
        } else if (action < 9) {
            const auto it = inModel(path);
            const auto onScreen = std::find_if(shown.begin(), shown.end(), [&](const MAIL_INFO& row) {
                return row.filePath.compare(path, Qt::CaseInsensitive) == 0;
            });
            RowState change{path, std::nullopt, std::nullopt, std::nullopt,
                            onScreen == shown.end() ? IndexPlace{} : onScreen->indexPlace};
            (action == 7 ? change.read : change.flagged) = int32_t(random() % 2);
            ASSERT_TRUE(SetRowStates({change}, folder));
            if (it != model.end()) {
                it->read = change.read.value_or(it->read);
                it->flagged = change.flagged.value_or(it->flagged);
            }
        } else if (random() % 4 == 0) { // written whole, in another order
            std::reverse(model.begin(), model.end());
            ASSERT_TRUE(SaveIndex(model, folder));
        } else {
            ASSERT_TRUE(LoadIndex(shown, folder));
        }
        std::vector<MAIL_INFO> onDisk;
        const ListFileResult read = readMailIndexFile(index, onDisk);
        ASSERT_TRUE(read.loaded()) << "step " << step;
        ASSERT_EQ(onDisk.size(), model.size()) << "step " << step;
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(onDisk[i].filePath, model[i].filePath) << "step " << step;
            ASSERT_EQ(onDisk[i].read, model[i].read) << "step " << step;
            ASSERT_EQ(onDisk[i].flagged, model[i].flagged) << "step " << step;
            ASSERT_EQ(onDisk[i].subject, model[i].subject) << "step " << step;
        }
        ASSERT_EQ(CountUnreadInFolder(folder), CountUnread(model)) << "step " << step;
        sawRemovedRecords |= read.records > int32_t(model.size());
        sawCompaction |= action >= 4 && action < 7 && read.records < recordsBefore;
        recordsBefore = read.records;
    }
    EXPECT_TRUE(sawRemovedRecords);
    EXPECT_TRUE(sawCompaction);
}

TEST(FolderIndex, AddingAMessageFileNeverOverwritesAndFollowsChangesByOthers) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    writeMessage(folder, "old.eml", "a@example.com", "b@example.com", "Old");
    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(OpenFolderIndex(rows, folder));

    const QString ready =
        writeMessage(dir.path() + "/incoming", "part", "n@example.com", "b@example.com", "New");
    MAIL_INFO row = BuildRow(ready);
    EXPECT_FALSE(AddMessageFile(ready, folder, "old.eml", row)); // taken: nothing changes
    EXPECT_TRUE(QFileInfo::exists(ready));
    EXPECT_EQ(readBytes(folder + "/old.eml").contains("Subject: Old"), true);

    ASSERT_TRUE(AddMessageFile(ready, folder, "new.eml", row));
    EXPECT_FALSE(QFileInfo::exists(ready));
    EXPECT_EQ(row.filePath, folder + "/new.eml");

    // Another program rewrites the index; the next addition appends to what it wrote.
    MAIL_INFO other;
    other.filePath = writeMessage(folder, "other.eml", "o@example.com", "b@example.com", "Other");
    ASSERT_TRUE(writeMailIndexFile(folder + "/maildb.dat", {other}));
    const QString second =
        writeMessage(dir.path() + "/incoming", "part2", "n@example.com", "b@example.com", "2");
    MAIL_INFO secondRow = BuildRow(second);
    ASSERT_TRUE(AddMessageFile(second, folder, "second.eml", secondRow));
    std::vector<MAIL_INFO> onDisk;
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0], other);
    EXPECT_EQ(onDisk[1], secondRow);

    // A file that went behind the store's back leaves its row; a new file of that name takes its
    // place instead of getting a second row.
    QFile::remove(folder + "/other.eml");
    const QString third =
        writeMessage(dir.path() + "/incoming", "part3", "n@example.com", "b@example.com", "3");
    MAIL_INFO thirdRow = BuildRow(third);
    ASSERT_TRUE(AddMessageFile(third, folder, "OTHER.eml", thirdRow));
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0], secondRow);
    EXPECT_EQ(onDisk[1], thirdRow);
}

TEST(FolderIndex, AddingSeveralMessageFilesKeepsOutOnlyTheOneWhoseNameIsTaken) {
    TempDir dir;
    const QString folder = dir.path() + "/Inbox";
    writeMessage(folder, "taken.eml", "a@example.com", "b@example.com", "Old");
    std::vector<MAIL_INFO> rows;
    ASSERT_TRUE(OpenFolderIndex(rows, folder));

    std::vector<ReadyMessage> batch;
    for (const char* name : {"one.eml", "taken.eml", "two.eml"}) {
        const QString ready = writeMessage(dir.path() + "/incoming", QString(name) + ".part", "n@example.com",
                                           "b@example.com", name);
        batch.push_back({ready, name, BuildRow(ready)});
    }
    EXPECT_FALSE(AddMessageFiles(batch, folder));
    EXPECT_TRUE(batch[0].added);
    EXPECT_FALSE(batch[1].added);
    EXPECT_TRUE(batch[2].added);
    EXPECT_TRUE(QFileInfo::exists(batch[1].readyFile)); // left to the caller
    EXPECT_FALSE(QFileInfo::exists(batch[0].readyFile));
    EXPECT_TRUE(readBytes(folder + "/taken.eml").contains("Subject: Old"));

    std::vector<MAIL_INFO> onDisk;
    ASSERT_TRUE(LoadIndex(onDisk, folder));
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[1], batch[0].row);
    EXPECT_EQ(onDisk[2], batch[2].row);

    // An index that cannot be written takes none of them, and their files do not stay behind.
    std::vector<ReadyMessage> more;
    const QString ready =
        writeMessage(dir.path() + "/incoming", "three.part", "n@example.com", "b@example.com", "3");
    more.push_back({ready, "three.eml", BuildRow(ready)});
    ASSERT_TRUE(QFile::remove(folder + "/maildb.dat"));
    ASSERT_TRUE(QDir().mkdir(folder + "/maildb.dat")); // in the way of every write, root's too
    EXPECT_FALSE(AddMessageFiles(more, folder));
    EXPECT_FALSE(more[0].added);
    EXPECT_FALSE(QFileInfo::exists(folder + "/three.eml"));
    EXPECT_TRUE(QFileInfo::exists(ready));
}
