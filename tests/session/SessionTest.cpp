/*
 * Runs a session against a temporary data root: it fills the lists, saves them and loads them
 * through a second Session on the same folder, so what was written is judged by what can be read
 * back. List files live under the root, but the settings checked here go to the user's QSettings
 * store, which both tests share; each test therefore ends by removing the Setup group. The second
 * test starts from list files that cannot be read and follows them through loading and saving.
 */
#include "session/Session.h"
#include "TestDirs.h"
#include "accounts/AccountsFile.h"
#include "contacts/ContactsFile.h"
#include "store/MailIndexFile.h"
#include "tasks/TasksFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

TEST(Session, CloseWritesEveryListFileAndEmptiesTemp) {
    TempDir dir;
    const QString root = dir.path() + "/Quillmere/";
    Session state(root);
    EXPECT_FALSE(state.loadAtCreation()); // a new data root has no accounts.dat
    EXPECT_TRUE(state.accounts.empty());

    ACCOUNT_INFO account;
    account.accountName = "Work";
    state.accounts.push_back(account);
    CONTACT_INFO contact;
    contact.fields[CONTACT_INFO::EMail] = "ina@example.com";
    state.contacts.AddSenderContact(contact);
    state.tasks.push_back({});
    state.settings.inboxUpdatesInterval = 7;
    // The folder on disk and a row shown from it give closing something it could write an index
    // from; without them the check that maildb.dat is absent would prove nothing.
    QDir().mkpath(root + "Work/Inbox");
    state.currentFolderPath = root + "Work/Inbox";
    MAIL_INFO row;
    row.filePath = root + "Work/Inbox/1.eml";
    state.currentRows.push_back(row);

    QDir().mkpath(root + "Temp/keep");
    writeBytes(root + "Temp/page.html", "x");
    writeBytes(root + "Temp/.hidden", "x");
    writeBytes(root + "Temp/keep/inner.txt", "x");

    ASSERT_TRUE(state.saveAtClose());
    state.emptyTempFolder();

    for (const char* name :
         {"folders.dat", "accounts.dat", "contacts.dat", "signatures.dat", "tasks.dat", "rules.dat"})
        EXPECT_TRUE(QFileInfo::exists(root + name)) << name;
    // The rows shown are a view of the folder's index, kept on disk by the store: closing
    // writes no index over rows that others may have appended.
    EXPECT_FALSE(QFileInfo::exists(root + "Work/Inbox/maildb.dat"));
    EXPECT_EQ(QSettings("Quillmere", "Quillmere").value("Setup/iInboxUpdatesIntervall").toInt(), 7);
    // QDir leaves dot files out of a listing unless asked, so without QDir::Hidden a leftover
    // .hidden would go unnoticed.
    EXPECT_EQ(QDir(root + "Temp").entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(root + "Temp/keep/inner.txt")); // folders are left alone

    // A new Session shares no lists with the first, so the entries counted below can only come
    // from the files.
    Session again(root);
    EXPECT_TRUE(again.loadAtCreation());
    EXPECT_EQ(again.accounts.size(), 1u);
    EXPECT_EQ(again.contacts.size(), 1u);
    EXPECT_EQ(again.tasks.size(), 1u);
    EXPECT_EQ(again.settings.inboxUpdatesInterval, 7);
    QSettings("Quillmere", "Quillmere").remove("Setup");
}

TEST(Session, AListFileThatDidNotLoadIsKeptAsideAndNeverReplacedByAnEmptyList) {
    TempDir dir;
    const QString root = dir.path() + "/";
    const QByteArray foreign = i32(999) + i32(1) + QByteArray(40, 'z');
    const QStringList names = {"accounts.dat", "contacts.dat", "signatures.dat", "tasks.dat", "rules.dat"};
    for (const QString& name : names)
        writeBytes(root + name, foreign);
    Session state(root);
    EXPECT_FALSE(state.loadAtCreation());
    QStringList told;
    for (const auto& [name, keptAs] : state.keptAside) {
        told << name;
        EXPECT_TRUE(QFileInfo(keptAs).fileName().startsWith(name + ".unreadable-")) << keptAs.toStdString();
        EXPECT_EQ(readBytes(keptAs), foreign) << name.toStdString();
    }
    // In the order of loading.
    EXPECT_EQ(told,
              (QStringList{"contacts.dat", "signatures.dat", "tasks.dat", "rules.dat", "accounts.dat"}));
    state.saveAtClose();
    // Written anew beside the kept files; accounts.dat only once there are accounts to write.
    EXPECT_FALSE(QFileInfo::exists(root + "accounts.dat"));
    // mid(1) skips accounts.dat, the first name, because there is no such file to read at this
    // point.
    for (const QString& name : names.mid(1))
        EXPECT_NE(readBytes(root + name), foreign) << name.toStdString();
    // Still one kept file per list, five in all: saving has neither removed them nor set further
    // files aside.
    EXPECT_EQ(QDir(root).entryList({"*.unreadable-*"}).size(), names.size());
    QSettings("Quillmere", "Quillmere").remove("Setup");
}
