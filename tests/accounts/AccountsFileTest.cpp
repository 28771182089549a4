/*
 * Saves account lists to a scratch folder, loads them back and looks at the raw bytes, the
 * reported outcome and the state of each password. The list file and the protection key are
 * separate files, so the tests damage, move or swap one while the other stays as it was. A
 * password that cannot be opened must be reported as unreadable, must not disturb the fields
 * around it, and must survive a save made while the key is away. Files that are cut short or carry
 * another version must not count as loaded.
 */
#include "accounts/AccountsFile.h"
#include "TestDirs.h"
#include "accounts/AccountEditing.h"
#include "archive/ArchiveReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quill;
using namespace quill::test;

namespace {

// Fills the fields with values that differ from the defaults where it can, so a field lost in the
// file shows up in a comparison. The name goes into the display name and address too, which tells
// two samples apart; the umlauts exercise text outside ASCII.
ACCOUNT_INFO sampleAccount(const QString& name) {
    ACCOUNT_INFO a;
    a.accountName = name;
    a.displayName = QString::fromUtf8("Jörg ") + name;
    a.emailAddress = name.toLower() + "@example.com";
    a.replyAddress = "reply@example.com";
    a.pop3Server = "pop3.example.com";
    a.pop3Port = "995";
    a.imapServer = "imap.example.com";
    a.imapPort = "993";
    a.smtpServer = "smtp.example.com";
    a.smtpPort = "25";
    a.pop3User = a.imapUser = "jorg";
    a.pop3Password = a.imapPassword = QString::fromUtf8("pässwörd");
    a.smtpUser = "jorg-smtp";
    a.smtpPassword = "smtp-secret";
    a.smtpSsl = 1;
    a.pop3Ssl = 1;
    a.imapSsl = true;
    a.smtpAuth = 1;
    a.accountType = 1;
    a.pop3AuthMethod = 1;
    a.signatureIndex = 2;
    a.templateName = "Default";
    a.leaveOnServer = 1;
    return a;
}

// The bytes of the three protected blobs are the only part of the file that differs between saves.
// Walks the record layout (S string, B byte, P protected blob, I Int32) and drops the blobs.
QByteArray withoutBlobs(const QByteArray& file) {
    // One letter for each field of a record, in file order. It has to follow the saved format: one
    // letter missing or out of place and the reader runs out of step for the rest of the file.
    static const char layout[] = "SSSSSSSSBSSSPSPSPIIIIIISISI";
    // The first 8 bytes are the version and the count, two Int32 values, which the reader then
    // passes over as well.
    QByteArray out = file.left(8);
    ArchiveReader r(file);
    r.readInt32();
    const int32_t count = r.readInt32();
    for (int i = 0; i < count; ++i) {
        for (const char* k = layout; *k; ++k) {
            const qint64 from = r.position();
            switch (*k) {
            case 'S':
                r.readString();
                break;
            case 'B':
                r.readByte();
                break;
            case 'I':
                r.readInt32();
                break;
            case 'P':
                // The limit of 1 GiB is far above what these tests store, so no blob is turned
                // down for its size.
                r.readProtected(1 << 30);
                // Goes on with the next field and so skips the copy below; the reader has moved
                // past the blob, but its bytes stay out of the result.
                continue;
            }
            out += file.mid(from, r.position() - from);
        }
    }
    return out;
}

} // namespace

// Each test gets its own folder, list file and key. The folder must be declared before the
// protection object, because members are built in that order and the key path is taken from the
// folder.
class AccountsFileTest : public ::testing::Test {
protected:
    TempDir dir;
    PasswordProtection protection{dir.file("config/protection.key")};
    QString path() const { return dir.file("accounts.dat"); }
};

TEST_F(AccountsFileTest, RoundTripsTwoAccountsWithFreshBlobsEverySave) {
    const std::vector<ACCOUNT_INFO> accounts = {sampleAccount("Work"), sampleAccount("Home")};
    ASSERT_TRUE(saveAccounts(path(), accounts, protection));
    const QByteArray first = readBytes(path());
    // Fixed head: version, count, the name twice.
    EXPECT_EQ(first.left(8 + 2 * str("Work").size()), i32(261) + i32(2) + str("Work") + str("Work"));

    std::vector<ACCOUNT_INFO> loaded;
    std::vector<AccountPasswordStates> states;
    ASSERT_TRUE(loadAccounts(path(), loaded, protection, &states).loaded());
    EXPECT_EQ(loaded, accounts);
    EXPECT_EQ(states[0].pop3, StoredPassword::Set);

    ASSERT_TRUE(saveAccounts(path(), loaded, protection));
    const QByteArray second = readBytes(path());
    // The same accounts under the same key still give different bytes, because each save protects
    // the passwords afresh. With the blobs taken out the two files must match, so nothing else may
    // vary.
    EXPECT_NE(first, second);
    EXPECT_EQ(withoutBlobs(first), withoutBlobs(second));

    // The key is the user's alone.
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(dir.file("config/protection.key")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AccountsFileTest, TheReferenceBlobOpensUnderItsKeyAndNoAlteredCopyDoes) {
    const QString key = dir.file("config/protection.key");
    QDir().mkpath(dir.file("config"));
    // The key has to be in place before the first unprotect call, as the blob opens only under the
    // key it was made with.
    ASSERT_TRUE(QFile::copy(QUILLMERE_PROTECTION_DATA "/protection.key", key));
    const QByteArray blob = readBytes(QUILLMERE_PROTECTION_DATA "/password.blob");
    EXPECT_EQ(protection.unprotect(blob), QString::fromUtf8("Grüße-Passwort 🔑"));
    // The offsets follow the blob's parts: the format byte at 0, a nonce of 12 bytes at 1 to 12,
    // the ciphertext from 13 and a tag of 16 bytes at the end. One flip in each part shows that
    // none of them can change unnoticed.
    const std::pair<const char*, qsizetype> flips[] = {
        {"format byte", 0}, {"nonce", 5}, {"ciphertext", 13}, {"tag", blob.size() - 1}};
    for (const auto& [what, at] : flips) {
        QByteArray altered = blob;
        // Flips the lowest bit only, the smallest change a byte can have.
        altered[at] = static_cast<char>(altered[at] ^ 0x01);
        EXPECT_EQ(protection.unprotect(altered), std::nullopt) << what;
    }
}

TEST_F(AccountsFileTest, ADamagedKeyMakesStoredPasswordsUnreadableAndTheNextSaveMakesANewKey) {
    ASSERT_TRUE(saveAccounts(path(), {sampleAccount("Work")}, protection));
    const QString key = dir.file("config/protection.key");
    // Leaves 20 of the key's 32 bytes, so the file can be read but is no usable key.
    writeBytes(key, readBytes(key).left(20)); // damaged
    std::vector<ACCOUNT_INFO> loaded;
    std::vector<AccountPasswordStates> states;
    ASSERT_TRUE(loadAccounts(path(), loaded, protection, &states).loaded());
    EXPECT_EQ(states[0].pop3, StoredPassword::Unreadable); // never silently empty
    EXPECT_EQ(states[0].smtp, StoredPassword::Unreadable);

    // Gives the save something to protect, which it cannot do with the damaged key.
    loaded[0].pop3Password = "new secret";
    ASSERT_TRUE(saveAccounts(path(), loaded, protection));
    EXPECT_EQ(readBytes(key).size(), 32);
    // The damaged key is set aside under a new name rather than overwritten, and just once.
    EXPECT_EQ(QDir(dir.file("config")).entryList({"protection.key.unreadable-*"}).size(), 1);
    ASSERT_TRUE(loadAccounts(path(), loaded, protection, &states).loaded());
    EXPECT_EQ(loaded[0].pop3Password, "new secret");
    EXPECT_EQ(states[0].pop3, StoredPassword::Set);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(key).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The new key is written under a temporary name first; none of those may be left behind,
    // hidden ones included.
    EXPECT_TRUE(QDir(dir.file("config")).entryList({"*.new-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// Takes the key away, edits one account as the dialog would, saves, and brings the key back. This
// works only if the unreadable bytes travel from load through StoreFields into the save unchanged,
// for the edited account and the untouched one alike.
TEST_F(AccountsFileTest, EditingAnAccountWithTheKeyMissingKeepsEveryPasswordForWhenItIsBack) {
    ASSERT_TRUE(saveAccounts(path(), {sampleAccount("Work"), sampleAccount("Home")}, protection));
    const QString key = dir.file("config/protection.key");
    const QString away = dir.file("key-left-on-the-old-machine");
    ASSERT_TRUE(QFile::rename(key, away));

    std::vector<ACCOUNT_INFO> loaded;
    std::vector<AccountPasswordStates> states;
    ASSERT_TRUE(loadAccounts(path(), loaded, protection, &states).loaded());
    ASSERT_EQ(states[0].pop3, StoredPassword::Unreadable);
    AccountFields fields = ShownFields(loaded[1]);
    // An unreadable password is shown as an empty field, so an empty field on storing must not be
    // taken as a wish to erase it.
    EXPECT_TRUE(fields.password.isEmpty());
    fields.displayName = "Home, edited";
    StoreFields(fields, loaded[1]);
    ASSERT_TRUE(saveAccounts(path(), loaded, protection));

    // QFile::rename does not replace an existing file, so a key the save may have made has to go
    // first. Both outcomes are accepted here: a key was there and is removed, or there was none.
    ASSERT_TRUE(QFile::remove(key) || !QFileInfo::exists(key));
    ASSERT_TRUE(QFile::rename(away, key));
    ASSERT_TRUE(loadAccounts(path(), loaded, protection, &states).loaded());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0], sampleAccount("Work"));
    ACCOUNT_INFO home = sampleAccount("Home");
    home.displayName = "Home, edited";
    EXPECT_EQ(loaded[1], home);
}

TEST_F(AccountsFileTest, AKeyThatCannotBeReadIsNeverMovedAsideNorReplaced) {
    const QString key = dir.file("config/protection.key");
    // A folder in the key's place makes reading fail for any user, whereas taking away read
    // permission would not stop root.
    ASSERT_TRUE(QDir().mkpath(key)); // no user, root neither, can read this as a key
    // Failure shows as an empty blob. A real one is never empty, since even an empty password
    // gives 29 bytes.
    EXPECT_TRUE(protection.protect("secret").isEmpty());
    EXPECT_TRUE(QFileInfo(key).isDir());
    EXPECT_EQ(QDir(dir.file("config")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"protection.key"});
}

TEST_F(AccountsFileTest, EmptyPasswordsStillGetBlobs) {
    ACCOUNT_INFO a = sampleAccount("Work");
    a.savePassword = 0;
    a.pop3Password = a.imapPassword = a.smtpPassword = QString();
    ASSERT_TRUE(saveAccounts(path(), {a}, protection));
    ArchiveReader r(readBytes(path()));
    // Steps over the version, the count and the 12 fields before the first blob, in the order of
    // the layout string above: eight strings, one byte, three strings.
    r.readInt32();
    r.readInt32();
    for (int i = 0; i < 8; ++i)
        r.readString();
    r.readByte();
    for (int i = 0; i < 3; ++i)
        r.readString();
    // 1 + 12 + 16 bytes with no ciphertext between them, so the blob exists even though there is
    // nothing to hide.
    EXPECT_EQ(r.readProtected(4096).size(), 29); // format byte, nonce, tag
    std::vector<ACCOUNT_INFO> loaded;
    ASSERT_TRUE(loadAccounts(path(), loaded, protection).loaded());
    EXPECT_TRUE(loaded[0].pop3Password.isEmpty());
    EXPECT_TRUE(loaded[0].smtpPassword.isEmpty());
}

TEST_F(AccountsFileTest, ForeignOrOversizedBlobsLoadEmptyAndKeepTheRestAligned) {
    ASSERT_TRUE(saveAccounts(path(), {sampleAccount("Work")}, protection));
    // Another user's key cannot open the blobs.
    PasswordProtection stranger(dir.file("other/protection.key"));
    std::vector<ACCOUNT_INFO> loaded;
    std::vector<AccountPasswordStates> states;
    ASSERT_TRUE(loadAccounts(path(), loaded, stranger, &states).loaded());
    EXPECT_TRUE(loaded[0].pop3Password.isEmpty());
    EXPECT_EQ(states[0].smtp, StoredPassword::Unreadable);
    // This string lies between two blobs in the file, so its correct value shows that the reader
    // stayed aligned after failing to open the ones around it.
    EXPECT_EQ(loaded[0].smtpUser, "jorg-smtp");

    // A password too long for the 4096-byte work area is skipped, not read.
    ACCOUNT_INFO big = sampleAccount("Big");
    // 2100 characters are 4200 bytes in UTF-16, just over the work area.
    big.smtpPassword = QString(2100, QChar(u'p'));
    ASSERT_TRUE(saveAccounts(path(), {big, sampleAccount("After")}, protection));
    ASSERT_TRUE(loadAccounts(path(), loaded, protection, &states).loaded());
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[0].smtpPassword.isEmpty());
    EXPECT_EQ(states[0].smtp, StoredPassword::Unreadable);
    EXPECT_EQ(loaded[0].displayName, big.displayName);
    // The second record starts after the oversized blob, so it comes out whole only if that blob
    // was skipped by its full length.
    EXPECT_EQ(loaded[1], sampleAccount("After"));
}

TEST_F(AccountsFileTest, WrongVersionAndTruncation) {
    writeBytes(path(), i32(260) + i32(0));
    // Starts with a leftover entry to prove that a refused file also empties the caller's list.
    std::vector<ACCOUNT_INFO> loaded{sampleAccount("Stale")};
    EXPECT_EQ(loadAccounts(path(), loaded, protection).outcome, ListFileResult::Outcome::WrongVersion);
    EXPECT_TRUE(loaded.empty());

    ASSERT_TRUE(saveAccounts(path(), {sampleAccount("One"), sampleAccount("Two")}, protection));
    const QByteArray bytes = readBytes(path());
    // The last field is an Int32, so cutting 3 bytes leaves 1 of its 4. The second record is then
    // incomplete and dropped, while the first, already read, is kept.
    writeBytes(path(), bytes.left(bytes.size() - 3));
    const ListFileResult r = loadAccounts(path(), loaded, protection);
    EXPECT_EQ(r.outcome, ListFileResult::Outcome::Damaged);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].accountName, "One");

    // Cuts the file at every length from 0 up to one byte short. No such piece may pass as loaded,
    // and as the second record is never complete, at most one account may come back.
    for (qsizetype cut = 0; cut < bytes.size(); ++cut) {
        writeBytes(path(), bytes.left(cut));
        EXPECT_FALSE(loadAccounts(path(), loaded, protection).loaded()) << cut;
        EXPECT_LE(loaded.size(), 1u);
    }
}
