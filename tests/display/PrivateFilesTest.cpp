/*
 * Checks the per-message folders on a real file system below a temporary directory: how the
 * folder's path follows from the message's path, the modes that folder and files get, and what
 * becomes of symbolic links found in their place. Both tests derive the path, prepare the folder
 * and only then write into it, since the same folder serves the message again at its next showing.
 */
#include "display/PrivateFiles.h"
#include "TestDirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

TEST(PrivateFiles, EachMessageHasItsOwnFolderThatOnlyTheUserEnters) {
    TempDir dir;
    const QString a = MessageFolderFor(dir.path(), "/mail/Inbox/a.eml");
    EXPECT_EQ(a, MessageFolderFor(dir.path(), "/mail/Inbox/./a.eml")); // the same message, the same folder
    EXPECT_NE(a, MessageFolderFor(dir.path(), "/mail/Inbox/b.eml"));
    EXPECT_TRUE(a.startsWith(dir.path() + "/Temp/message-"));

    ASSERT_TRUE(PrepareMessageFolder(a));
    EXPECT_EQ(modeOf(a), 0700u);
    ASSERT_TRUE(WritePrivateFile(a + "/part.bin", "one"));
    EXPECT_EQ(modeOf(a + "/part.bin"), 0600u);
    ASSERT_TRUE(WritePrivateFile(a + "/part.bin", "two")); // rewritten in place
    EXPECT_EQ(readBytes(a + "/part.bin"), "two");

    ASSERT_TRUE(PrepareMessageFolder(a)); // the next showing starts empty
    // Hidden entries are listed too, so a leftover dot file would fail this just as part.bin
    // would.
    EXPECT_TRUE(QDir(a).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST(PrivateFiles, PlantedLinksAreReplacedNeverFollowed) {
    TempDir dir;
    const QString outside = dir.file("outside.txt");
    writeBytes(outside, "precious");
    const QString folder = MessageFolderFor(dir.path(), "/mail/a.eml");

    // A link in place of a part's file.
    ASSERT_TRUE(PrepareMessageFolder(folder));
    ASSERT_TRUE(QFile::link(outside, folder + "/photo.jpg"));
    ASSERT_TRUE(WritePrivateFile(folder + "/photo.jpg", "picture"));
    EXPECT_FALSE(QFileInfo(folder + "/photo.jpg").isSymLink());
    EXPECT_EQ(readBytes(folder + "/photo.jpg"), "picture");
    EXPECT_EQ(readBytes(outside), "precious");

    // A link in place of the message folder, and one inside it to a directory outside.
    const QString elsewhere = dir.file("elsewhere");
    QDir().mkpath(elsewhere);
    writeBytes(elsewhere + "/keep.txt", "keep");
    ASSERT_TRUE(QFile::link(elsewhere, folder + "/sub"));
    ASSERT_TRUE(PrepareMessageFolder(folder));
    // rmdir succeeds only on an empty directory, so this also proves that the link "sub" is gone.
    // The path must be free before a link can take its place.
    ASSERT_TRUE(QDir().rmdir(folder));
    ASSERT_TRUE(QFile::link(elsewhere, folder));
    ASSERT_TRUE(PrepareMessageFolder(folder));
    EXPECT_FALSE(QFileInfo(folder).isSymLink());
    EXPECT_EQ(modeOf(folder), 0700u);
    // keep.txt was within reach through both links, so a recursive delete that followed either one
    // would have removed it.
    EXPECT_EQ(readBytes(elsewhere + "/keep.txt"), "keep");

    RemoveMessageFolders(dir.path() + "/Temp");
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(readBytes(elsewhere + "/keep.txt"), "keep");
}
