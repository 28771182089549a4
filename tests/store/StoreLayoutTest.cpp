/*
 * Builds mail stores in temporary directories and checks how names become directories, how those
 * directories are read back as a folder tree, and who may access them. Most tests first call
 * EnsureAccountDirectories to lay out the accounts and the shared Local folder, then change the
 * disk and look at the result through BuildFolderTree and the lookup functions. The interface
 * language is state shared by the whole process, so tests that compare displayed names set it
 * first.
 */
#include "StoreFixtures.h"
#include "accounts/AccountDirectories.h"
#include "app/StringTable.h"
#include "contacts/ContactsFile.h"
#include "mailkit/MailMessage.h"
#include "store/FolderFiles.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Sorted by name, so the expected lists in the tests have to be in that order as well. A directory
// that does not exist gives an empty list.
QStringList subdirectories(const QString& path) {
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The default type 0 gets the full set of mail folders below, while type 1 gets an Outbox alone.
ACCOUNT_INFO account(const QString& name, int type = 0, const QString& address = {}) {
    ACCOUNT_INFO a;
    a.accountName = name;
    a.accountType = type;
    a.emailAddress = address;
    return a;
}

// Searches direct children only and returns the first match by displayed text, which includes any
// count in brackets. The pointer refers into the tree and is valid only as long as that tree is
// alive and unchanged.
const FolderTreeItem* child(const FolderTreeItem& item, const QString& text) {
    for (const FolderTreeItem& c : item.children)
        if (c.text == text)
            return &c;
    return nullptr;
}

} // namespace

TEST(StoreLayout, CleanFileName) {
    // Forbidden characters are replaced one for one, so ": " turns into two spaces. Control
    // characters differ: 0x0087 becomes a space, 0x0009 disappears, and 0x0010 disappears together
    // with the two characters after it, which leaves "cd" of "abcd".
    const std::pair<QString, QString> cases[] = {
        {"Work: Home/Mail", "Work  Home Mail"},
        {"a\"b\\c;d?e|f<g>h*i", "a b c d e f g h i"},
        {QString(QChar(0x0087)) + "x", " x"},
        {QString(QChar(0x0010)) + "abcd", "cd"},
        {QString(QChar(0x0009)) + "tab", "tab"},
        {"plain.eml", "plain.eml"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CleanFileName(in), out) << in.toStdString();
}

TEST(StoreLayout, AccountDirectoriesByKind) {
    TempDir dir;
    const QString root = dir.path() + "/Quillmere/";
    EnsureAccountDirectories(root, account("Work"), QDate(2026, 12, 13));
    // The colon becomes a space in front of the existing one, hence the two spaces in the
    // directory name checked below.
    EnsureAccountDirectories(root, account("Imap: Box", 1), QDate(2026, 12, 13));
    EXPECT_EQ(subdirectories(root + "Work"),
              (QStringList{"Deleted Items", "Drafts", "Inbox", "Junk E-mail", "Outbox", "Sent Items"}));
    EXPECT_EQ(subdirectories(root + "Imap  Box"), QStringList{"Outbox"});
    EXPECT_EQ(subdirectories(root + "Local"),
              (QStringList{"Archive 2026", "Deleted Items", "Junk E-mail", "Outbox"}));
    EXPECT_TRUE(QFileInfo(root + "Temp").isDir());

    // A standard folder present in another letter case is reused, never doubled.
    QDir(root + "Work").rename("Junk E-mail", "Junk E-Mail");
    // The second run has a later year, so it must add an archive folder while leaving the renamed
    // junk folder as it is. The filter ignores case and would return two entries if a second one
    // had been made.
    EnsureAccountDirectories(root, account("Work"), QDate(2027, 1, 1));
    EXPECT_EQ(subdirectories(root + "Work").filter("junk", Qt::CaseInsensitive), QStringList{"Junk E-Mail"});
    EXPECT_TRUE(QFileInfo(root + "Local/Archive 2027").isDir());
}

TEST(StoreLayout, SpecialFoldersByName) {
    setInterfaceLanguage(Language::English);
    struct Case {
        const char* name;
        const char* shown;
        FolderIcon icon;
        bool special;
    };
    // Icon, displayed name and special status are separate answers. "Resent" counts as a sent
    // folder and takes its name, "Junk stuff" is special but keeps its own name, and "Local
    // Drafts" is shown as "Local" with the drafts icon, although "Local" alone is an ordinary
    // folder.
    const Case cases[] = {
        {"Inbox", "Inbox", FolderIcon::Inbox, true},
        {"Resent", "Sent Items", FolderIcon::Sent, true},
        {"Trash", "Deleted Items", FolderIcon::Deleted, true},
        {"Junk E-mail", "Junk E-mail", FolderIcon::Junk, true},
        {"Junk stuff", "Junk stuff", FolderIcon::Junk, true},
        {"Local Drafts", "Local", FolderIcon::Drafts, true},
        {"Local", "Local", FolderIcon::Folder, false},
        {"Bills & Receipts", "Bills & Receipts", FolderIcon::Folder, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderDisplayName(c.name), c.shown) << c.name;
        EXPECT_EQ(ClassifyFolderName(c.name).icon, c.icon) << c.name;
        EXPECT_EQ(IsSpecialFolder(c.name), c.special) << c.name;
    }
    // The check in between is an EXPECT, which does not end the test when it fails, so the
    // language is set back to English in either case.
    setInterfaceLanguage(Language::German);
    EXPECT_EQ(FolderDisplayName("Inbox"), "Posteingang");
    setInterfaceLanguage(Language::English);
}

TEST(FolderTree, BuildsTheTreeFromDirectoriesAndStoredState) {
    setInterfaceLanguage(Language::English);
    TempDir dir;
    const QString root = dir.path() + "/";
    const std::vector<ACCOUNT_INFO> accounts = {account("Work", 0, "me@work.example"), account("Home")};
    for (const ACCOUNT_INFO& a : accounts)
        EnsureAccountDirectories(root, a, QDate(2026, 12, 13));
    QDir().mkpath(root + "Work/Projects/2026");
    QDir().mkpath(root + "Work/Resent");
    QDir().mkpath(root + "Work/Archive/INBOX"); // listed before the account's Inbox
    // The stored title replaces the directory name and the 3 is appended to it, so this folder is
    // found below as "Projects & Plans (3)".
    writeFolderMetadataFile(root + "Work/Projects/metadata.dat", {"Projects & Plans", 0x0000FF, 3, 0});
    writeFolderMetadataFile(root + "Work/Resent/metadata.dat", {"Ignored title", 0, 0, 1});

    // The last argument is the text colour for folders that have none stored, as the 2026
    // subfolder shows below.
    const FolderTree tree = BuildFolderTree(root, accounts, 0x111111);
    ASSERT_EQ(tree.roots.size(), 3u);
    // The address is added in brackets only where the account has one. Local comes last although
    // it is not in the account list.
    EXPECT_EQ(tree.roots[0].text, "Work (me@work.example)");
    EXPECT_EQ(tree.roots[1].text, "Home");
    EXPECT_EQ(tree.roots[2].text, "Local");

    // The value is an index into tree.folders, so a negative one must end the test before it is
    // used.
    ASSERT_GE(tree.startupFolder, 0);
    EXPECT_EQ(tree.folders[tree.startupFolder].path, root + "Work/Inbox"); // the first account's Inbox

    const FolderTreeItem* projects = child(tree.roots[0], "Projects & Plans (3)");
    ASSERT_NE(projects, nullptr);
    EXPECT_TRUE(projects->bold);
    EXPECT_FALSE(projects->expanded);
    EXPECT_EQ(projects->textColour, 0x0000FFu);
    ASSERT_EQ(projects->children.size(), 1u);
    // A tree item holds only a position in the flat folder list, where the path, account and level
    // are kept. This folder is two steps below the account directory: Projects, then 2026.
    const MAIL_FOLDER& sub = tree.folders[projects->children[0].folderIndex];
    EXPECT_EQ(sub.level, 2);
    EXPECT_EQ(sub.account, "Work");
    EXPECT_EQ(sub.textColour, 0x111111u);
    EXPECT_NE(child(tree.roots[0], "Sent Items"), nullptr); // "Resent" is special: stored title ignored

    QStringList order;
    for (const FolderTreeItem& c : tree.roots[0].children)
        order << c.text;
    // "Sent Items" appears twice because the Resent directory is displayed under that name beside
    // the real one.
    EXPECT_EQ(order, (QStringList{"Archive", "Deleted Items", "Drafts", "Inbox", "Junk E-mail", "Outbox",
                                  "Projects & Plans (3)", "Sent Items", "Sent Items"}));

    // Folders are listed by name, and a lookup by name finds the account's own folder first.
    QStringList listed;
    for (const MAIL_FOLDER& f : tree.folders)
        if (f.account == "Work")
            listed << f.path.mid(root.size());
    // A folder's subfolders follow it directly, so the nested INBOX comes before the account's
    // Inbox. The lookup in the next check must still return the Inbox directly under the account,
    // even though both names match without regard to case.
    EXPECT_EQ(listed.mid(0, 3), (QStringList{"Work/Archive", "Work/Archive/INBOX", "Work/Deleted Items"}));
    EXPECT_EQ(FindFolder(tree.folders, "WORK", "inbox").path, root + "Work/Inbox");
    // Level -1 marks a folder that was not found.
    EXPECT_EQ(FindFolder(tree.folders, "Work", "Nowhere").level, -1);
    // Lookup by path ignores letter case and a trailing separator.
    EXPECT_EQ(FindFolderByPath(tree.folders, root + "local/deleted items/").dirName, "Deleted Items");
    EXPECT_EQ(FindFolderByPath(tree.folders, root + "Local/Outbox").dirName, "Outbox");
}

TEST(FolderTree, CreateRenameAndDeleteFolders) {
    TempDir dir;
    const QString root = dir.path() + "/";
    const std::vector<ACCOUNT_INFO> accounts = {account("Work")};
    EnsureAccountDirectories(root, accounts[0], QDate(2026, 12, 13));

    EXPECT_TRUE(CreateFolder(root + "Work", "Bills"));
    EXPECT_FALSE(CreateFolder(root + "Work", "bills"));  // differs only in case
    EXPECT_FALSE(CreateFolder(root + "Work", "../Out")); // a path, not a folder name
    EXPECT_FALSE(CreateFolder(root + "Work", ""));
    // This is where "../Out" would have led from the Work directory.
    EXPECT_FALSE(QFileInfo::exists(root + "Out"));

    FolderTree tree = BuildFolderTree(root, accounts, 0);
    // The title is changed in memory only. Saving and then building a new tree proves that it
    // comes back from disk.
    for (MAIL_FOLDER& f : tree.folders)
        if (f.dirName == "Bills")
            f.title = "Invoices";
    SaveFolderState(root, tree.folders);
    tree = BuildFolderTree(root, accounts, 0);
    EXPECT_EQ(FindFolder(tree.folders, "Work", "Bills").title, "Invoices");
    EXPECT_TRUE(QFileInfo::exists(root + "folders.dat"));

    // Puts a message into the folder, so the deletion has to remove contents as well. A second
    // attempt finds nothing and returns false.
    writeMessage(root + "Work/Bills", "a.eml", "a@x", "b@x", "s");
    EXPECT_TRUE(DeleteFolder(root + "Work/Bills"));
    EXPECT_FALSE(QFileInfo::exists(root + "Work/Bills"));
    EXPECT_FALSE(DeleteFolder(root + "Work/Bills"));
}

TEST(StoreLayout, AccountNamesThatAreNoDirectoryGetNone) {
    TempDir dir;
    // The root is one level below the temporary directory, so that folders made for ".." would
    // land inside it, where the check for a stray Inbox can see them.
    const QString root = dir.path() + "/data/";
    // ".." and "." would lead out of the root or to the root itself. 0x0010 followed by "ab" is
    // cleaned to nothing, and "LOCAL" equals the store's own Local folder when case is ignored.
    for (const QString& name :
         {QString(".."), QString("."), QString(""), QString(QChar(0x0010)) + "ab", QString("LOCAL")}) {
        ACCOUNT_INFO a;
        a.accountName = name;
        EnsureAccountDirectories(root, a, QDate(2026, 12, 13));
        EXPECT_TRUE(AccountDirectory(root, a).isEmpty()) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Inbox"));
    EXPECT_FALSE(QFileInfo::exists(root + "Inbox"));
    EXPECT_TRUE(QFileInfo(root + "Local/Outbox").isDir()); // the store's own folders still come
}

TEST(FolderTree, LinkedDirectoriesAreNotFollowed) {
    TempDir dir;
    const QString root = dir.path() + "/";
    ACCOUNT_INFO work;
    work.accountName = "Work";
    EnsureAccountDirectories(root, work, QDate(2026, 12, 13));
    // The link points to its own ancestor, so a scan that followed it would go round from Work to
    // Inbox to loop and back to Work.
    QFile::link(root + "Work", root + "Work/Inbox/loop");
    const FolderTree tree = BuildFolderTree(root, {work}, 0);
    EXPECT_EQ(FindFolder(tree.folders, "Work", "loop").level, -1);
}

TEST(StoreLayout, SameFolderIgnoresLetterCaseAndTrailingSeparators) {
    EXPECT_TRUE(SameFolder("/data/Work/Inbox", "/data/work/INBOX/"));
    // Dot segments are resolved before comparing: going into Drafts and up again ends in the same
    // Inbox.
    EXPECT_TRUE(SameFolder("/data/Work/./Inbox", "/data/Work/Drafts/../Inbox"));
    // A shared beginning is not enough; the whole path has to match.
    EXPECT_FALSE(SameFolder("/data/Work/Inbox", "/data/Work/Inbox2"));
    EXPECT_FALSE(SameFolder("/data/Work/Inbox", "/data/Private/Inbox"));
}

TEST(StoreLayout, TheStoreIsTheUsersAlone) {
    TempDir dir;
    const QString root = dir.path() + "/share/Quillmere/";
    ACCOUNT_INFO account;
    account.accountName = "Work";
    EnsureAccountDirectories(root, account, QDate(2026, 12, 13));
    ASSERT_TRUE(CreateFolder(root + "Work", "Projects"));
    // Keeps only the group and other bits, so an empty result means that nobody but the owner has
    // access. The owner's own bits are not looked at.
    const auto mode = [](const QString& path) {
        return QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    };
    QStringList checked;
    for (QDirIterator it(dir.path() + "/share", QDir::Dirs | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        EXPECT_EQ(mode(path), QFile::Permissions()) << path.toStdString();
        checked << path;
    }
    // The lower bound keeps the loop from passing merely because it found no directories.
    EXPECT_GE(checked.size(), 12); // share itself, the root, Work with six folders, Temp, Local with four

    // Files: list files and indexes, also over a file that others could read, and message files.
    writeBytes(root + "contacts.dat", "old");
    // Makes the old list readable by others, so the save has to tighten the permissions and not
    // carry them over.
    QFile::setPermissions(root + "contacts.dat", QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    ASSERT_TRUE(saveContacts(root + "contacts.dat", {}));
    const QString message =
        writeMessage(root + "Work/Inbox", "a.eml", "a@example.com", "b@example.com", "Hi");
    mailkit::MailMessage read;
    ASSERT_TRUE(read.LoadEml(message));
    // The message is loaded and saved again because b.eml then comes from the program's own
    // writer. The file made by the test helper is not among those checked.
    ASSERT_TRUE(read.SaveEml(root + "Work/Inbox/b.eml"));
    ASSERT_TRUE(SaveIndex({BuildRow(root + "Work/Inbox/b.eml")}, root + "Work/Inbox"));
    for (const QString& file :
         {root + "contacts.dat", root + "Work/Inbox/b.eml", root + "Work/Inbox/maildb.dat"})
        EXPECT_EQ(mode(file), QFile::Permissions()) << file.toStdString();
}
