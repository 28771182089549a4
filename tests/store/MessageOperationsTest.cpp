/*
 * Runs the message operations against real files in a temporary folder and checks each result from
 * up to three sides: the rows held in memory, the index read back from disk, and the message files
 * themselves. The fixture writes numbered messages and loads their rows in file name order, so the
 * positions passed to a transfer also name the files. Later tests cover the delete and archive
 * folders, emptying the trash, clipboard and source text, saving a message elsewhere, and file
 * permissions.
 */
#include "store/MessageOperations.h"
#include "StoreFixtures.h"
#include "accounts/AccountDirectories.h"
#include "store/FolderIndex.h"
#include "store/MailFolder.h"
#include "store/StoreLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <utility>

using namespace quill;
using namespace quill::test;

namespace {

// The order of the members matters: both paths are initialised from dir, so dir has to be declared
// before them.
struct Store {
    TempDir dir;
    QString inbox = dir.path() + "/Work/Inbox";
    QString bills = dir.path() + "/Work/Bills";
    std::vector<MAIL_INFO> rows;

    // Positions match file numbers only up to ten messages. With eleven, "10.eml" would sort
    // between "1.eml" and "2.eml", and position 2 would no longer be 2.eml.
    explicit Store(int messages) {
        QDir().mkpath(bills);
        for (int i = 0; i < messages; ++i)
            writeMessage(inbox, QStringLiteral("%1.eml").arg(i), QStringLiteral("s%1@example.com").arg(i),
                         "me@example.com", QStringLiteral("Subject %1").arg(i));
        OpenFolderIndex(rows, inbox);
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return a.filePath < b.filePath; });
        // These marks are set in memory after the index was opened, and nothing here saves them.
        // Finding them in a destination index later shows that a transfer carries the row itself
        // along instead of building a new one from the file.
        if (rows.size() >= 2) {
            rows[0].read = 0;
            rows[1].flagged = 1;
        }
    }
};

// Reads into a fresh vector, so the answer comes from the stored index and not from the rows a
// test already holds.
std::vector<MAIL_INFO> indexOf(const QString& folder) {
    std::vector<MAIL_INFO> rows;
    LoadIndex(rows, folder);
    return rows;
}

} // namespace

TEST(MessageOperations, MoveTakesFilesAndRowsAlong) {
    Store store(5);
    // Rows 0, 1 and 3 go, so 2.eml and 4.eml stay and 2.eml becomes the first row. The destination
    // ends in a separator here, yet the stored paths below must contain just one.
    const TransferOutcome outcome =
        TransferMessages(store.rows, store.inbox, {0, 1, 3}, store.bills + "/", false);
    EXPECT_TRUE(outcome.failedFileNames.isEmpty());
    EXPECT_EQ(outcome.transferred, 3);
    // Of the three moved rows only row 0 was set to unread by the fixture, and the destination was
    // empty before.
    EXPECT_EQ(outcome.destinationUnread, 1);
    ASSERT_EQ(store.rows.size(), 2u);
    EXPECT_EQ(QFileInfo(store.rows[0].filePath).fileName(), "2.eml");

    std::vector<MAIL_INFO> moved = indexOf(store.bills);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0].filePath, store.bills + "/0.eml");
    EXPECT_EQ(moved[0].read, 0);
    EXPECT_EQ(moved[1].flagged, 1);
    EXPECT_EQ(moved[2].subject, "Subject 3");
    EXPECT_TRUE(QFileInfo::exists(store.bills + "/3.eml"));
    EXPECT_FALSE(QFileInfo::exists(store.inbox + "/3.eml"));
    EXPECT_EQ(indexOf(store.inbox).size(), 2u);
    // Rows that stay must not come out of the move still marked for removal.
    EXPECT_EQ(store.rows.front().pendingRemoval, 0);
}

TEST(MessageOperations, AFileThatCannotGoKeepsItsRowWhereItIs) {
    Store store(3);
    writeBytes(store.bills + "/1.eml", "already here");
    QFile::remove(store.inbox + "/2.eml"); // vanished behind the index's back

    // Row 0 can be copied, while row 1 meets a file of the same name. One failure must not stop
    // the other transfer.
    const TransferOutcome copy = TransferMessages(store.rows, store.inbox, {0, 1}, store.bills, true);
    EXPECT_EQ(copy.failedFileNames, QStringList{"1.eml"});
    EXPECT_EQ(readBytes(store.bills + "/1.eml"), "already here"); // never overwritten
    EXPECT_EQ(indexOf(store.bills).size(), 2u); // the copy, and the file that was there, indexed once
    EXPECT_EQ(store.rows.size(), 3u);           // a copy leaves the current rows alone

    // The two rows fail for different reasons: 1.eml is taken at the destination and 2.eml has no
    // source file. Both keep their rows, even the one whose file is gone.
    const TransferOutcome move = TransferMessages(store.rows, store.inbox, {1, 2}, store.bills, false);
    EXPECT_EQ(move.failedFileNames, (QStringList{"1.eml", "2.eml"}));
    EXPECT_EQ(store.rows.size(), 3u);
    EXPECT_EQ(indexOf(store.inbox).size(), 3u);

    // Moving into the folder the messages are already in does nothing, and the trailing separator
    // must not hide that it is the same folder.
    const TransferOutcome same = TransferMessages(store.rows, store.inbox, {0}, store.inbox + "/", false);
    EXPECT_EQ(same.transferred, 0);
    EXPECT_EQ(store.rows.size(), 3u);
}

TEST(MessageOperations, ADestinationIndexThatCannotBeWrittenSendsTheFilesBack) {
    Store store(2);
    QDir().mkpath(store.bills + "/maildb.dat"); // in the way of every index write

    // Files without index rows at the destination would be lost to view, so the whole move has to
    // fail: both names are reported, and rows, source index and files are as before.
    const TransferOutcome move = TransferMessages(store.rows, store.inbox, {0, 1}, store.bills, false);
    EXPECT_EQ(move.transferred, 0);
    EXPECT_EQ(move.failedFileNames, (QStringList{"0.eml", "1.eml"}));
    EXPECT_EQ(store.rows.size(), 2u);
    EXPECT_EQ(indexOf(store.inbox).size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(store.inbox + "/0.eml"));
    EXPECT_FALSE(QFileInfo::exists(store.bills + "/0.eml"));

    // For a copy the same failure must leave no file behind in the destination.
    const TransferOutcome copy = TransferMessages(store.rows, store.inbox, {0}, store.bills, true);
    EXPECT_EQ(copy.transferred, 0);
    EXPECT_FALSE(QFileInfo::exists(store.bills + "/0.eml"));
}

TEST(MessageOperations, DestinationsOfDeleteAndArchive) {
    TempDir dir;
    const QString root = dir.path() + "/";
    ACCOUNT_INFO work;
    work.accountName = "Work";
    EnsureAccountDirectories(root, work, QDate(2026, 12, 31));
    EXPECT_EQ(DeletedItemsFolderOf(root + "Local"), root + "Local/Deleted Items");

    // Starts as the opposite of the expected answer, so the check proves that the call writes the
    // flag. The 2026 archive exists already because the account directories were made with a date
    // in that year; one day later a new folder is due.
    bool created = true;
    EXPECT_EQ(EnsureArchiveFolder(root, QDate(2026, 12, 31), &created), root + "Local/Archive 2026");
    EXPECT_FALSE(created);
    EXPECT_EQ(EnsureArchiveFolder(root, QDate(2027, 1, 1), &created), root + "Local/Archive 2027");
    EXPECT_TRUE(created);
}

TEST(MessageOperations, DeleteAllMessagesEmptiesOnlyTrashAndJunk) {
    Store store(2);
    const QString trash = store.dir.path() + "/Work/Deleted Items";
    QDir().mkpath(trash);
    TransferMessages(store.rows, store.inbox, {0, 1}, trash, false);
    // Written after the move and straight to disk, so the trash index has no row for it. Emptying
    // deletes the two indexed messages, but this one survives and comes back as a row, because the
    // user has not seen it listed yet.
    writeMessage(trash, "stray.eml", "x@example.com", "me@example.com", "Not indexed");

    MAIL_FOLDER folder;
    folder.dirName = "Deleted Items";
    folder.path = trash;
    std::vector<MAIL_INFO> remaining;
    ASSERT_TRUE(DeleteAllMessages(folder, &remaining));
    ASSERT_EQ(remaining.size(), 1u);
    EXPECT_EQ(remaining[0].subject, "Not indexed");
    EXPECT_EQ(indexOf(trash).size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(trash + "/0.eml"));

    // The refusal is the return value false.
    folder.dirName = "Inbox";
    folder.path = store.inbox;
    EXPECT_FALSE(DeleteAllMessages(folder, &remaining));
}

TEST(MessageOperations, ClipboardTextsSkipWhatIsAlreadyThere) {
    TempDir dir;
    const QString f = dir.path();
    const QStringList files = {
        writeMessage(f, "a.eml", "ann@example.com", "bob@example.com, cy@example.com", "Invoice 42"),
        writeMessage(f, "b.eml", "ann@example.com", "bob@example.com", "Invoice 4"),
        f + "/missing.eml",
    };
    // Senders are repeated for each message, whereas receivers are split at the comma and bob,
    // already present from a.eml, is not added again. The missing file contributes nothing to any
    // of the texts.
    EXPECT_EQ(ClipboardText(ClipboardPart::Sender, files), "ann@example.com\r\nann@example.com\r\n");
    EXPECT_EQ(ClipboardText(ClipboardPart::Receiver, files), "bob@example.com\r\ncy@example.com\r\n");
    EXPECT_EQ(ClipboardText(ClipboardPart::Subject, files), "Invoice 42\r\n"); // "Invoice 4" occurs in it
    EXPECT_TRUE(ClipboardText(ClipboardPart::CcReceiver, files).isEmpty());
    EXPECT_TRUE(ClipboardText(ClipboardPart::Source, files).startsWith("From: ann@example.com"));
}

TEST(MessageOperations, SaveAsAndSourceText) {
    TempDir dir;
    const QString message =
        writeMessage(dir.path(), "m.eml", "ann@example.com", "bob@example.com", "Re: a/b?");
    // The colon, slash and question mark each become one space. The colon's space joins the one
    // that followed it, which gives two after "Re".
    EXPECT_EQ(ProposedSaveName("Re: a/b?"), "Re  a b .eml");
    ASSERT_TRUE(SaveMessageAs(message, dir.file("copy.eml")));
    EXPECT_TRUE(MessageSourceText(dir.file("copy.eml")).contains("Subject: Re: a/b?"));
    EXPECT_EQ(MessageSourceText(message), QString::fromUtf8(readBytes(message)));

    // A file of 1,048,576 bytes already counts as too large to show, and the result is empty text,
    // not a shortened one.
    writeBytes(dir.file("big.eml"), QByteArray(1024 * 1024, 'x'));
    EXPECT_TRUE(MessageSourceText(dir.file("big.eml")).isEmpty());
}

TEST(MessageOperations, SaveAsGivesTheUsersUsualRightsAndReplacesOnlyAWholeFile) {
    TempDir dir;
    const QString message = writeMessage(dir.path(), "m.eml", "ann@example.com", "bob@example.com", "Hi");
    const QString target = dir.file("saved.eml");
    // The wanted modes are 0666 without the mask bits: 022 leaves 0644 and 027 leaves 0640.
    for (const auto& [mask, want] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}}) {
        ScopedUmask umask(mask);
        writeBytes(target, "old");
        // The old file is set to 0600 so that a save which kept its permissions would fail the
        // mode check.
        ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        ASSERT_TRUE(SaveMessageAs(message, target));
        EXPECT_TRUE(readBytes(target).contains("Subject: Hi"));
        EXPECT_EQ(modeOf(target), want) << mask;
    }
    // A message that cannot be read writes nothing over what is there.
    writeBytes(target, "precious");
    EXPECT_FALSE(SaveMessageAs(dir.file("gone.eml"), target));
    EXPECT_EQ(readBytes(target), "precious");
    // Hidden files are listed too, so a temporary file left by a save would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"m.eml", "saved.eml"}));
}

TEST(MessageOperations, CopiesAndTheIndexTheyJoinAreTheUsersAlone) {
    Store store(1);
    std::vector<MAIL_INFO> none;
    // Opening the empty folder creates its index file, which the permission change below needs.
    OpenFolderIndex(none, store.bills);
    const QString billsIndex = store.bills + "/maildb.dat";
    const auto readableByOthers = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(billsIndex, readableByOthers));
    ASSERT_TRUE(QFile::setPermissions(store.inbox + "/0.eml", readableByOthers));

    // Source and index both start as 0644. The copy must not inherit that mode, and the index must
    // lose it when the new row is written.
    EXPECT_EQ(TransferMessages(store.rows, store.inbox, {0}, store.bills, true).transferred, 1);
    EXPECT_EQ(indexOf(store.bills).size(), 1u);
    EXPECT_EQ(modeOf(store.bills + "/0.eml"), 0600u);
    EXPECT_EQ(modeOf(billsIndex), 0600u);
}

TEST(MessageOperations, NamesThatDifferOnlyInCaseNeverShareAFolder) {
    Store store(1);
    // On a case-sensitive file system this is a different file from 0.eml and the move could
    // succeed. It is refused all the same, since paths are compared without regard to case.
    writeBytes(store.bills + "/0.EML", "someone else's file");
    const TransferOutcome outcome = TransferMessages(store.rows, store.inbox, {0}, store.bills, false);
    EXPECT_EQ(outcome.failedFileNames, QStringList{"0.eml"});
    EXPECT_EQ(store.rows.size(), 1u); // the row stays with its file
    EXPECT_EQ(indexOf(store.inbox).size(), 1u);
}
