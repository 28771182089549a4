#include "TestDirs.h"
#include "retrieval/ImapFolders.h"
#include "store/StoreLayout.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {
// Folders removed while it lives go to a trash in a folder of its own, not the user's.
class TrashOfItsOwn {
public:
    TrashOfItsOwn() : dataHome_(qgetenv("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(home_.path()));
    }
    ~TrashOfItsOwn() { qputenv("XDG_DATA_HOME", dataHome_); }

private:
    TempDir home_;
    QByteArray dataHome_;
};
} // namespace

// The checked-in account directory remembers a listing with a mailbox that the one before it
// lacked already ("Twice gone"). A folder goes only when two listings in a row lack its mailbox;
// a name that merely holds a standard word ("Sent to clients") is no standard mailbox.
TEST(VanishedMailboxes, AFolderGoesWhenTwoListingsInARowLackItsMailbox) {
    const TrashOfItsOwn trash;
    TempDir dir;
    for (const char* name : {".imap-mailboxes", ".imap-mailboxes-missing"})
        writeBytes(dir.file(name), readBytes(QString(QUILLMERE_RETRIEVAL_DATA "/imap-account/") + name));
    for (const char* folder : {"INBOX", "Sent to clients", "Old", "Twice gone", "Fragen_", "Local only"})
        ASSERT_TRUE(QDir().mkpath(dir.file(folder)));
    writeBytes(dir.file("Fragen_/.imap-mailbox"), "Fragen?");

    EXPECT_EQ(DropVanishedMailboxes(dir.path(), {}).removed, 0); // an empty answer changes nothing
    const VanishedMailboxes first = DropVanishedMailboxes(dir.path(), {"INBOX", "Fragen?", "New"});
    EXPECT_EQ(first.removed, 1);
    EXPECT_EQ(first.missing, 2);
    EXPECT_FALSE(QFileInfo::exists(dir.file("Twice gone")));
    for (const char* kept : {"INBOX", "Sent to clients", "Old", "Fragen_", "Local only"})
        EXPECT_TRUE(QFileInfo(dir.file(kept)).isDir()) << kept;
    EXPECT_EQ(readBytes(dir.file(".imap-mailboxes")), "INBOX\nFragen?\nNew\nSent to clients\nOld");
    EXPECT_EQ(readBytes(dir.file(".imap-mailboxes-missing")), "Sent to clients\nOld");

    // "Old" is back; "Sent to clients" is missing a second time.
    const VanishedMailboxes second = DropVanishedMailboxes(dir.path(), {"inbox", "Fragen?", "New", "Old"});
    EXPECT_EQ(second.removed, 1);
    EXPECT_EQ(second.missing, 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file("Sent to clients")));
    for (const char* kept : {"INBOX", "Old", "Fragen_", "Local only"})
        EXPECT_TRUE(QFileInfo(dir.file(kept)).isDir()) << kept;
    EXPECT_EQ(readBytes(dir.file(".imap-mailboxes")), "inbox\nFragen?\nNew\nOld");
    EXPECT_FALSE(QFileInfo::exists(dir.file(".imap-mailboxes-missing")));
}

// The checked-in account directory names its sent mailbox: that folder stays however many
// listings lack it (a listing makes the mailbox again), as the Inbox does.
TEST(VanishedMailboxes, TheSentMailboxNamedInTheAccountDirectoryStays) {
    const TrashOfItsOwn trash;
    TempDir dir;
    writeBytes(dir.file(".imap-sent-mailbox"),
               readBytes(QUILLMERE_RETRIEVAL_DATA "/imap-account/.imap-sent-mailbox"));
    EXPECT_EQ(ImapSentMailbox(dir.path()), QString::fromUtf8("Gesendete Elemente"));
    for (const char* folder : {"INBOX", "Gesendete Elemente", "Sent"})
        ASSERT_TRUE(QDir().mkpath(dir.file(folder)));
    DropVanishedMailboxes(dir.path(), {"INBOX", "Gesendete Elemente", "Sent"});
    for (int listing = 0; listing < 2; ++listing)
        DropVanishedMailboxes(dir.path(), {"INBOX"});
    EXPECT_TRUE(QFileInfo(dir.file("Gesendete Elemente")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir.file("Sent"))); // no longer the sent mailbox: an ordinary one
}
