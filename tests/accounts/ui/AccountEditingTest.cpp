/*
 * Tests the steps between the accounts dialog and the disk without opening a window: moving fields
 * into and out of an account, and claiming, naming and deleting account folders. The field tests
 * go through ShownFields and StoreFields, the pair that must give an account back unchanged. The
 * folder tests work on a real tree in a scratch folder, because the rules depend on what exists
 * there as well as on the account list. Their common concern is that no account reaches a folder
 * that belongs to another or lies outside the root.
 */
#include "accounts/AccountEditing.h"
#include "TestDirs.h"
#include "accounts/AccountDirectories.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// Only the name is set, which is enough for the folder rules.
ACCOUNT_INFO named(const QString& name) {
    ACCOUNT_INFO a;
    a.accountName = name;
    return a;
}

void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

// One user name and password serve POP3 and IMAP, and SMTP as well where its own fields are empty.
// With saving switched off the passwords are emptied but the user names stay: "smtp" with "spw" is
// stored as "smtp" with no password.
TEST(AccountEditing, StoringTheFields) {
    const struct {
        const char* name;
        bool savePassword;
        const char* smtpUser;
        const char* smtpPassword;
        const char* wantPassword;
        const char* wantSmtpUser;
        const char* wantSmtpPassword;
    } cases[] = {
        {"empty SMTP credentials fall back", true, "", "", "pw", "user", "pw"},
        {"separate SMTP credentials", true, "smtp", "spw", "pw", "smtp", "spw"},
        {"no saved password empties all three", false, "", "", "", "user", ""},
        {"no saved password keeps a separate user", false, "smtp", "spw", "", "smtp", ""},
    };
    for (const auto& c : cases) {
        AccountFields f;
        f.displayName = "Jo";
        f.emailAddress = "j@d.org";
        f.pop3Port = "995";
        f.imapSsl = true;
        f.userName = "user";
        f.password = "pw";
        f.savePassword = c.savePassword;
        f.smtpUser = c.smtpUser;
        f.smtpPassword = c.smtpPassword;
        f.accountType = 1;
        f.signatureIndex = 2;
        f.templateName = "Plain";
        ACCOUNT_INFO a = named("Work");
        // The account name and the session password are not part of the fields, so both must come
        // through the store untouched.
        a.sessionPassword = "typed";
        StoreFields(f, a);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a.pop3User, "user");
        EXPECT_EQ(a.imapUser, "user");
        EXPECT_EQ(a.pop3Password, c.wantPassword);
        EXPECT_EQ(a.imapPassword, c.wantPassword);
        EXPECT_EQ(a.smtpUser, c.wantSmtpUser);
        EXPECT_EQ(a.smtpPassword, c.wantSmtpPassword);
        EXPECT_EQ(a.savePassword, c.savePassword ? 1 : 0);
        EXPECT_EQ(a.accountName, "Work");
        EXPECT_EQ(a.sessionPassword, "typed");
        EXPECT_EQ(a.displayName, "Jo");
        EXPECT_EQ(a.pop3Port, "995");
        EXPECT_TRUE(a.imapSsl);
        EXPECT_EQ(a.accountType, 1);
        EXPECT_EQ(a.signatureIndex, 2);
        EXPECT_EQ(a.templateName, "Plain");
    }
}

// Follows the unreadable bytes kept for each password. Empty fields keep them and a typed password
// replaces them. As SMTP falls back to the login password, typing "pw" alone drops the SMTP bytes
// too, while typing only "spw" drops those and keeps the POP3 and IMAP ones. Switching saving off
// drops all three.
TEST(AccountEditing, AStoredPasswordThatCouldNotBeReadStaysUntilReplaced) {
    const struct {
        const char* name;
        bool savePassword;
        const char* password;
        const char* smtpPassword;
        bool keptLogin; // POP3 and IMAP
        bool keptSmtp;
    } cases[] = {
        {"fields left empty", true, "", "", true, true},
        {"a typed password, SMTP falling back to it", true, "pw", "", false, false},
        {"a typed SMTP password alone", true, "", "spw", true, false},
        {"no saved password", false, "", "", false, false},
    };
    for (const auto& c : cases) {
        ACCOUNT_INFO a = named("Work");
        a.unreadablePop3Password = "pop3 bytes";
        a.unreadableImapPassword = "imap bytes";
        a.unreadableSmtpPassword = "smtp bytes";
        // Starts from what the dialog would show, then changes only the three fields of the case.
        AccountFields f = ShownFields(a);
        f.savePassword = c.savePassword;
        f.password = c.password;
        f.smtpPassword = c.smtpPassword;
        StoreFields(f, a);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a.unreadablePop3Password, c.keptLogin ? "pop3 bytes" : "");
        EXPECT_EQ(a.unreadableImapPassword, c.keptLogin ? "imap bytes" : "");
        EXPECT_EQ(a.unreadableSmtpPassword, c.keptSmtp ? "smtp bytes" : "");
    }
}

TEST(AccountEditing, ShowingAndStoringKeepsAnAccount) {
    ACCOUNT_INFO a = NewAccount("Work");
    a.emailAddress = "j@d.org";
    a.pop3User = a.imapUser = "j";
    a.pop3Password = a.imapPassword = "pw";
    a.smtpUser = "s";
    a.smtpPassword = "spw";
    a.savePassword = 1;
    a.smtpAuth = 1;
    a.pop3AuthMethod = 1;
    a.leaveOnServer = 1;
    // The target has just a name, as the fields do not carry one; everything else in the
    // comparison has to arrive through them.
    ACCOUNT_INFO stored = named("Work");
    StoreFields(ShownFields(a), stored);
    EXPECT_EQ(stored, a);
}

// Reserved words count in any letter case and also inside a longer name, as in "my LOCAL box".
// Slashes are allowed, since they are replaced before a name becomes a folder: "../x" cannot climb
// out. The literal "\x10" stands apart from "ab" because a and b are hex digits and would be read
// as part of the escape.
TEST(AccountDirectories, ForbiddenNames) {
    const std::pair<QString, bool> cases[] = {
        {"", true},
        {"Temporary", true},
        {"my LOCAL box", true},
        {"TEMP", true},
        {".", true},
        {"..", true},
        {"\x10"
         "ab",
         true},
        {"\x01.", true},
        {"Work", false},
        {"Wo/rk", false},
        {"../x", false},
        {"Home box", false},
    };
    for (const auto& [name, forbidden] : cases)
        EXPECT_EQ(IsForbiddenAccountName(name), forbidden) << name.toStdString();
}

TEST(AccountDirectories, ClaimingANewName) {
    TempDir dir;
    const QString root = dir.file("Quillmere/");
    const std::vector<ACCOUNT_INFO> accounts{named("Work")};
    // A folder with no account behind it; it alone makes "Home" count as taken.
    QDir().mkpath(root + "home");
    const std::pair<const char*, NameClaim> cases[] = {
        {"Temporary", NameClaim::Forbidden}, {"..", NameClaim::Forbidden},
        {"wORK", NameClaim::Taken},          {"Home", NameClaim::Taken},
        {"Wo:rk/x", NameClaim::Accepted},    {"../Private", NameClaim::Accepted},
    };
    // The claims run in order on one root, and an accepted one creates its folder at once, which
    // the listing below relies on.
    for (const auto& [typed, claim] : cases)
        EXPECT_EQ(ClaimAccountName(accounts, root, typed), claim) << typed;
    // Only the two accepted names added folders: "Wo:rk/x" became "Wo rk x" and "../Private"
    // became ".. Private", inside the root. "Work" is missing because its claim was refused and
    // nothing else made a folder for it.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".. Private", "home", "Wo rk x"}));
    EXPECT_FALSE(QFileInfo::exists(dir.file("Private")));
}

TEST(AccountDirectories, DeletingAnAccount) {
    TempDir dir;
    const QString root = dir.file("Quillmere/");
    const QString outside = dir.file("outside");
    QDir().mkpath(outside);
    touch(outside + "/keep.eml");
    QDir().mkpath(root + "work/Inbox");
    touch(root + "work/Inbox/a.eml");
    // A link inside the root that leads to a folder elsewhere. Deleting through it would reach
    // mail outside, so the file there is checked at the end.
    QFile::link(outside, root + "Linked");
    QDir().mkpath(root + "Local");

    const struct {
        const char* name;
        bool deleted;
    } cases[] = {
        {"", false}, {"Local", false}, {"..", false}, {"Linked", false}, {"Missing", false}, {"Work", true},
    };
    for (const auto& c : cases) {
        // The account under test is second of two, so a refusal comes from its name or folder and
        // not from its being the last one. "Work" has to find the folder "work", written in
        // another case.
        std::vector<ACCOUNT_INFO> accounts{named("Other"), named(c.name)};
        EXPECT_EQ(DeleteAccount(accounts, 1, root), c.deleted) << c.name;
        // A refused deletion must leave the list alone too, or the account would vanish while its
        // mail stayed.
        EXPECT_EQ(accounts.size(), c.deleted ? 1u : 2u) << c.name;
    }
    EXPECT_FALSE(QFileInfo::exists(root + "work"));
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.eml"));
    EXPECT_TRUE(QFileInfo(root + "Local").isDir());
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_FALSE(CanDeleteAccount({named("Work")}));
    EXPECT_TRUE(CanDeleteAccount({named("Work"), named("Home")}));
}

// "Home/../Work" is stored as "Home .. Work"; "home .. work", kept at "This user already exists",
// would share its folder, and deleting it would take the other's mail to the trash.
TEST(AccountDirectories, EveryAccountHasAFolderOfItsOwn) {
    TempDir dir;
    const QString root = dir.file("Quillmere/");
    QDir().mkpath(root + "Home .. Work");
    // Each slash turns into a blank, so this account already uses the folder made above.
    std::vector<ACCOUNT_INFO> accounts{named("Home/../Work")};
    ASSERT_EQ(ClaimAccountName(accounts, root, "home .. work"), NameClaim::Taken);
    // The number rises until name and folder are both free: 2 here, and 3 below once "home .. work
    // (2)" is in the list. The letter case the user typed is kept.
    EXPECT_EQ(DistinctAccountName(accounts, root, "home .. work"), "home .. work (2)");
    accounts.push_back(named("home .. work (2)"));
    EXPECT_EQ(DistinctAccountName(accounts, root, "HOME .. WORK"), "HOME .. WORK (3)");
    EXPECT_EQ(DistinctAccountName(accounts, root, "Garden"), "Garden");
    QDir().mkpath(root + "Garden"); // a folder no account uses is taken over as it is
    EXPECT_EQ(DistinctAccountName(accounts, root, "garden"), "garden");

    // Two accounts that share a folder already (made before this was mended): deleting one
    // leaves the folder to the other.
    QDir().mkpath(root + "Home .. Work/Inbox");
    touch(root + "Home .. Work/Inbox/a.eml");
    std::vector<ACCOUNT_INFO> sharing{named("Home/../Work"), named("home .. work")};
    // The entry goes and the call succeeds, yet the folder stays because the remaining account
    // still maps to it.
    ASSERT_TRUE(DeleteAccount(sharing, 1, root));
    ASSERT_EQ(sharing.size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(root + "Home .. Work/Inbox/a.eml"));
}
