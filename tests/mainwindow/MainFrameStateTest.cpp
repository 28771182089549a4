/*
 * Tests how the main window's state is stored on closing and read back on creation, using a
 * temporary directory as the data root. One test fills a MainFrameState, closes it and loads a
 * second one from the same root, so data passes between them only through files and settings. The
 * other checks that a failed load does not lead to an overwrite.
 */
#include "mainwindow/MainFrameState.h"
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

TEST(MainFrameState, CloseWritesEveryListFileAndEmptiesTemp) {
    TempDir dir;
    const QString root = dir.path() + "/Quillmere/";
    MainFrameState state(root);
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
    QDir().mkpath(root + "Work/Inbox");
    state.currentFolderPath = root + "Work/Inbox";
    MAIL_INFO row;
    // No such file is created on disk. The one row found in maildb.dat later therefore comes from
    // currentRows, not from a scan of the folder.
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
    std::vector<MAIL_INFO> rows;
    EXPECT_TRUE(readMailIndexFile(root + "Work/Inbox/maildb.dat", rows).loaded());
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(QSettings("Quillmere", "Quillmere").value("Setup/iInboxUpdatesIntervall").toInt(), 7);
    EXPECT_EQ(QDir(root + "Temp").entryList(QDir::Files | QDir::Hidden).size(), 0);
    EXPECT_TRUE(QFileInfo::exists(root + "Temp/keep/inner.txt")); // folders are left alone

    // A fresh object shares no memory with the first, so these counts prove the round trip.
    MainFrameState again(root);
    EXPECT_TRUE(again.loadAtCreation());
    EXPECT_EQ(again.accounts.size(), 1u);
    EXPECT_EQ(again.contacts.size(), 1u);
    EXPECT_EQ(again.tasks.size(), 1u);
    EXPECT_EQ(again.settings.inboxUpdatesInterval, 7);
    // The settings are stored under fixed names, not below root, so the temporary directory does
    // not take them along.
    QSettings("Quillmere", "Quillmere").remove("Setup");
}

TEST(MainFrameState, AnUnreadableAccountsFileIsNotReplacedByAnEmptyList) {
    TempDir dir;
    const QString root = dir.path() + "/";
    const QByteArray foreign = i32(999) + i32(1) + QByteArray(40, 'z');
    writeBytes(root + "accounts.dat", foreign);
    MainFrameState state(root);
    EXPECT_FALSE(state.loadAtCreation());
    // A new root also makes loadAtCreation return false, so the unchanged bytes are the real proof
    // here.
    state.saveAtClose();
    EXPECT_EQ(readBytes(root + "accounts.dat"), foreign);
    QSettings("Quillmere", "Quillmere").remove("Setup");
}
