/*
 * Checks IMAP folder synchronisation and mailbox mirroring end to end, against a running test mail
 * server and a real data root on disk. Each test adds a server user and a matching account, puts
 * mail on the server, runs a synchronisation, and compares the returned counts with the index rows
 * and often the files. Changes made elsewhere go through a second IMAP session of the same user,
 * so the code under test learns of them from the server alone. Download is used for a first pass,
 * Incremental for new mail, and Full where rows must be matched with or removed after the server's
 * list.
 */
#include "retrieval/ImapSync.h"
#include "ReceiveFixture.h"
#include "accounts/AccountDirectories.h"
#include "app/StringTable.h"
#include "mailkit/ImapSession.h"
#include "retrieval/ImapFolders.h"
#include "retrieval/ServerEndpoints.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using namespace quill;
using namespace quill::test;

namespace {

// Sorting by UID makes the result independent of the order in the index. IMAP gives later messages
// higher UIDs, so back() is the newest message. A row without a known UID carries -1 and sorts to
// the front, which the test of lost UIDs relies on.
std::vector<MAIL_INFO> indexRows(const MAIL_FOLDER& folder) {
    std::vector<MAIL_INFO> rows;
    LoadIndex(rows, folder.path);
    std::sort(rows.begin(), rows.end(),
              [](const MAIL_INFO& a, const MAIL_INFO& b) { return a.imapUid < b.imapUid; });
    return rows;
}

// A session of the test user, for changes "another client" makes on the server.
std::unique_ptr<mailkit::ImapSession> otherClient(const ACCOUNT_INFO& account) {
    // The endpoint is derived from the account, so the second client reaches the same server and
    // port as the synchronisation does.
    auto session =
        std::make_unique<mailkit::ImapSession>(ImapEndpointOf(account, {TestServers::get().caFile, {}}));
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns one. After a failed connection the session is still handed back, and
    // the caller's first ASSERT on a command ends the test.
    EXPECT_TRUE(session->Connect()) << session->error().toStdString();
    return session;
}

} // namespace

// Two passes over one folder: the first must fetch three messages, the second just the one that
// arrived since. Between them the read states are changed in the local index alone, so a pass that
// copied the server's flags over known rows would fail the last loop.
TEST(ImapSync, DownloadsOnceThenFetchesOnlyNewMessagesKeepingLocalReadStates) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    const MAIL_FOLDER inbox = f.imapFolder(account, "INBOX");
    // The last argument delivers the message already marked as seen, which is why it counts as
    // fetched but not as new.
    servers.deliver(user, testMessage("Seen"), "INBOX", true);
    // Two different messages with identical headers.
    const QByteArray twin = testMessage("Twin", "one\r\n");
    servers.deliver(user, twin);
    // The copy is needed because replace() changes a QByteArray in place. The two messages then
    // differ in their body alone, so a file name or a duplicate check based on headers would merge
    // them.
    servers.deliver(user, QByteArray(twin).replace("one\r\n", "two\r\n"));

    const ImapSyncOutcome first = SynchroniseImapFolder(account, inbox, ImapSyncMode::Download, f.context());
    ASSERT_FALSE(first.error) << first.error->toStdString();
    EXPECT_EQ(first.fetched, 3);
    // Three messages less the one the server had marked seen.
    EXPECT_EQ(first.newUnseen, 2);
    std::vector<MAIL_INFO> rows = indexRows(inbox);
    ASSERT_EQ(rows.size(), 3u);
    // A set of paths: if two rows named the same file, its size would be below the number of rows.
    QSet<QString> files;
    for (const MAIL_INFO& row : rows) {
        EXPECT_TRUE(
            QRegularExpression("^[0-9a-f]{32}\\.eml$").match(QFileInfo(row.filePath).fileName()).hasMatch());
        EXPECT_TRUE(QFileInfo::exists(row.filePath));
        // IMAP UIDs start at 1, while -1 stands for a row whose UID is not known.
        EXPECT_GT(row.imapUid, 0);
        files.insert(row.filePath);
    }
    EXPECT_EQ(files.size(), 3); // the twins do not share a file
    for (const MAIL_INFO& row : rows)
        EXPECT_EQ(row.read, row.subject == "Seen" ? 1 : 0) << row.subject.toStdString();

    // The user reads one twin and marks the seen message unread, here only; a new one arrives.
    std::map<QString, int> readOf; // by file
    // Keyed by file and not by position, so the expected states still fit after the rows are
    // loaded again.
    for (const MAIL_INFO& row : rows)
        readOf[row.filePath] = row.read;
    // Both iterators point into rows and are valid only until the vector is assigned again after
    // the second pass. The readOf map carries what is needed beyond that point.
    const auto seenRow =
        std::find_if(rows.begin(), rows.end(), [](const MAIL_INFO& r) { return r.subject == "Seen"; });
    const auto twinRow =
        std::find_if(rows.begin(), rows.end(), [](const MAIL_INFO& r) { return r.subject == "Twin"; });
    ASSERT_NE(seenRow, rows.end());
    ASSERT_NE(twinRow, rows.end());
    // The number after each path is the new read state. The server is not told, so it still has
    // "Seen" as read and both twins as unread, while the index now says the reverse for "Seen" and
    // for one twin.
    ASSERT_TRUE(SetRowStates({{seenRow->filePath, 0, {}, {}}, {twinRow->filePath, 1, {}, {}}}, inbox.path));
    readOf[seenRow->filePath] = 0;
    readOf[twinRow->filePath] = 1;
    servers.deliver(user, testMessage("Later"));
    const ImapSyncOutcome second =
        SynchroniseImapFolder(account, inbox, ImapSyncMode::Incremental, f.context());
    ASSERT_FALSE(second.error);
    EXPECT_EQ(second.fetched, 1);
    rows = indexRows(inbox);
    ASSERT_EQ(rows.size(), 4u);
    // Sorted by UID, the three older rows keep places 0 to 2 and the new message takes place 3.
    EXPECT_EQ(rows[3].subject, "Later"); // the newest UID
    EXPECT_EQ(rows[3].read, 0);
    for (size_t i = 0; i < 3; ++i) // kept as the user left them, not as the server has them
        EXPECT_EQ(rows[i].read, readOf[rows[i].filePath]) << rows[i].subject.toStdString();
}

TEST(ImapSync, AMessageDatedInTheFutureHidesNoMessageAfterIt) {
    // New messages are found by UID: a spam dated 2040, or a sender whose clock runs ahead, must
    // not make later passes look for mail only after that date.
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    const MAIL_FOLDER inbox = f.imapFolder(account, "INBOX");
    // The date replaced here has to be the one testMessage() writes, since a replace that finds no
    // match changes nothing and the message would keep its ordinary date.
    servers.deliver(user, testMessage("Future").replace("Thu, 05 Mar 2026", "Sun, 05 Mar 2040"));
    ASSERT_FALSE(SynchroniseImapFolder(account, inbox, ImapSyncMode::Download, f.context()).error);
    // Two rounds, because the first starts from the message of 2040 and the second from an
    // ordinary one. Each must fetch exactly the message just delivered.
    for (const char* subject : {"Now", "Later"}) {
        servers.deliver(user, testMessage(subject));
        const ImapSyncOutcome pass =
            SynchroniseImapFolder(account, inbox, ImapSyncMode::Incremental, f.context());
        ASSERT_FALSE(pass.error) << pass.error->toStdString();
        EXPECT_EQ(pass.fetched, 1) << subject;
        // The row with the highest UID must be the message just delivered, whatever dates the rows
        // carry.
        EXPECT_EQ(indexRows(inbox).back().subject, subject);
    }
    // A pass with nothing new fetches nothing, not the newest message again.
    EXPECT_EQ(SynchroniseImapFolder(account, inbox, ImapSyncMode::Incremental, f.context()).fetched, 0);
    // The future message and the two later ones. In IMAP a range such as 4:* also matches the
    // message with the highest UID when that UID is only 3, so asking for what lies beyond the
    // last known UID can return a message that is already stored.
    EXPECT_EQ(indexRows(inbox).size(), 3u);
}

TEST(ImapSync, RowsThatLostTheirUidGetItBackWithoutASecondCopy) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    const MAIL_FOLDER inbox = f.imapFolder(account, "INBOX");
    servers.deliver(user, testMessage("One"));
    servers.deliver(user, testMessage("Two"));
    ASSERT_FALSE(SynchroniseImapFolder(account, inbox, ImapSyncMode::Download, f.context()).error);
    // The UIDs and paths from the first download are the reference for the comparison at the end.
    const std::vector<MAIL_INFO> before = indexRows(inbox);
    ASSERT_EQ(before.size(), 2u);

    // A rebuilt index (or a crash between file and row) knows the files but not their UIDs.
    RebuildIndex(inbox.path);
    // With the rows in ascending order, -1 at the front shows that the rebuild really lost a UID
    // and that the next pass has something to repair.
    ASSERT_EQ(indexRows(inbox).front().imapUid, -1);
    // The files are still there, so this pass has to match them with the server's messages. A
    // fetched count of 0 together with two rows shows that it neither downloaded nor added a copy.
    const ImapSyncOutcome again = SynchroniseImapFolder(account, inbox, ImapSyncMode::Full, f.context());
    ASSERT_FALSE(again.error) << again.error->toStdString();
    EXPECT_EQ(again.fetched, 0);
    const std::vector<MAIL_INFO> after = indexRows(inbox);
    ASSERT_EQ(after.size(), 2u);
    // Both lists are ordered by UID, so equal positions must hold the same message. Equal paths
    // show that the old files were kept and not written anew.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].imapUid, before[i].imapUid);
        EXPECT_EQ(after[i].filePath, before[i].filePath);
    }
}

TEST(ImapSync, AServerRestartedBetweenTwoSynchronisationsIsReachedAfresh) {
    ReceiveFixture f;
    const TestServers servers = TestServers::startPrivate(); // the other tests must not see it restart
    const QString user = servers.addUser();
    // Taken by reference, since the port is changed afterwards in the fixture's own list, and
    // f.context() copies the accounts from there.
    ACCOUNT_INFO& account = f.addImap(user);
    // addImap() filled in the port of the shared server. It has to be replaced before the context
    // is made, or the context's copy of the account would still name the other server.
    account.imapPort = QString::number(servers.imapsPort);
    const MAIL_FOLDER inbox = f.imapFolder(account, "INBOX");
    servers.deliver(user, testMessage("Before"));
    // One context serves both passes and carries the private server's CA file, as the default is
    // that of the shared server.
    const ReceiveContext context = f.context(servers.caFile);
    const ImapSyncOutcome first = SynchroniseImapFolder(account, inbox, ImapSyncMode::Download, context);
    ASSERT_FALSE(first.error) << first.error->toStdString();
    // A connection opened during the first pass does not survive this, so the second pass has to
    // get through on a new one and still find the message delivered after the restart.
    servers.restart();
    servers.deliver(user, testMessage("After"));
    const ImapSyncOutcome again = SynchroniseImapFolder(account, inbox, ImapSyncMode::Incremental, context);
    // EXPECT rather than ASSERT, so that a failure here still reaches stopPrivate().
    EXPECT_FALSE(again.error) << again.error.value_or("").toStdString();
    EXPECT_EQ(again.fetched, 1);
    servers.stopPrivate();
}

TEST(ImapSync, OnlyAFullSynchronisationRemovesWhatTheServerNoLongerHas) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user, false); // STARTTLS
    const MAIL_FOLDER inbox = f.imapFolder(account, "INBOX");
    for (const char* subject : {"Keep", "Expunged", "Flagged deleted"})
        servers.deliver(user, testMessage(subject));
    ASSERT_FALSE(SynchroniseImapFolder(account, inbox, ImapSyncMode::Download, f.context()).error);
    // Filed by subject, so the steps below can pick a UID or a path by name. The copies also
    // outlive the rows that the full pass removes.
    std::map<QString, MAIL_INFO> rows;
    for (const MAIL_INFO& row : indexRows(inbox))
        rows[row.subject] = row;
    ASSERT_EQ(rows.size(), 3u);

    auto other = otherClient(account);
    ASSERT_TRUE(other->SelectMailbox("INBOX"));
    // Expunging in IMAP removes just messages that carry the \Deleted flag, so the flag has to be
    // set first. The third message gets the flag alone and therefore still exists on the server.
    ASSERT_TRUE(other->SetDeleted({uint32_t(rows["Expunged"].imapUid)}));
    ASSERT_TRUE(other->Expunge({uint32_t(rows["Expunged"].imapUid)}));
    ASSERT_TRUE(other->SetDeleted({uint32_t(rows["Flagged deleted"].imapUid)}));

    // An incremental pass leaves the rows of both messages in place, although one is gone from the
    // server and the other is flagged.
    EXPECT_FALSE(SynchroniseImapFolder(account, inbox, ImapSyncMode::Incremental, f.context()).error);
    EXPECT_EQ(indexRows(inbox).size(), 3u);
    // The full pass treats a message flagged as deleted like one that no longer exists: of three
    // rows only "Keep" is left, and the files of the other two go with their rows.
    EXPECT_FALSE(SynchroniseImapFolder(account, inbox, ImapSyncMode::Full, f.context()).error);
    const std::vector<MAIL_INFO> left = indexRows(inbox);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].subject, "Keep");
    EXPECT_FALSE(QFileInfo::exists(rows["Expunged"].filePath));
    EXPECT_FALSE(QFileInfo::exists(rows["Flagged deleted"].filePath));
}

// IMAP UIDs hold only as long as the mailbox keeps its UIDVALIDITY value, and a mailbox deleted
// and made again gets a new numbering. If "Old" had UID 1 and the new messages got 1 and 2, a pass
// that looked only beyond UID 1 would miss "New one" and keep the row of "Old".
TEST(ImapSync, AMailboxTheServerRenumberedIsDownloadedAfresh) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    auto other = otherClient(account);
    ASSERT_TRUE(other->CreateMailbox("Archive"));
    ASSERT_TRUE(other->AppendMessage("Archive", testMessage("Old")));
    const MAIL_FOLDER archive = f.imapFolder(account, "Archive");
    ASSERT_FALSE(SynchroniseImapFolder(account, archive, ImapSyncMode::Download, f.context()).error);
    const std::vector<MAIL_INFO> before = indexRows(archive);
    ASSERT_EQ(before.size(), 1u);

    // Deleted and made again: the same UIDs now name other messages.
    ASSERT_TRUE(other->DeleteMailbox("Archive"));
    ASSERT_TRUE(other->CreateMailbox("Archive"));
    ASSERT_TRUE(other->AppendMessage("Archive", testMessage("New one")));
    ASSERT_TRUE(other->AppendMessage("Archive", testMessage("New two")));
    // Even an incremental pass must notice the renumbering and drop what it knew. Both new
    // messages are then stored, and the old row and file are gone.
    ASSERT_FALSE(SynchroniseImapFolder(account, archive, ImapSyncMode::Incremental, f.context()).error);
    const std::vector<MAIL_INFO> after = indexRows(archive);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].subject, "New one"); // appended in this order
    EXPECT_EQ(after[1].subject, "New two");
    EXPECT_FALSE(QFileInfo::exists(before[0].filePath));
}

TEST(ImapSync, AReceivePassSynchronisesTheInboxOfImapAccounts) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    // The returned record is not needed. The call is made for the directory, which has to exist
    // before f.receive() builds the folder list from disk.
    f.imapFolder(account, "Inbox");
    servers.deliver(user, testMessage("Unseen"));
    servers.deliver(user, testMessage("Seen"), "INBOX", true);
    const ReceiveOutcome outcome = f.receive();
    ASSERT_EQ(outcome.accounts.size(), 1u);
    EXPECT_FALSE(outcome.accounts[0].error) << outcome.accounts[0].error.value_or("").toStdString();
    // Only the unseen message counts here, while the row count after it shows that both were
    // stored.
    EXPECT_EQ(outcome.total, 1); // the new messages the server had not marked seen
    EXPECT_EQ(f.rowsOf(account, "Inbox").size(), 2u);

    // Changed in the fixture's list, because f.receive() copies the accounts from there and the
    // local account is a separate copy.
    f.accounts[0].imapPassword = "wrong";
    const ReceiveOutcome refused = f.receive();
    ASSERT_TRUE(refused.accounts[0].error);
}

// Mirroring turns the server's mailbox list into local folders and takes away those whose mailbox
// is gone. Repeated calls with no change on the server must add and remove nothing.
TEST(ImapSync, TheMailboxesOfAnAccountBecomeItsFolders) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    auto other = otherClient(account);
    // The letter outside ASCII shows that a mailbox name survives the way to the server, into a
    // directory and back again.
    const QString projects = QString::fromUtf8("Projekte für 2026");
    ASSERT_TRUE(other->CreateMailbox(projects));
    ASSERT_TRUE(other->AppendMessage(projects, testMessage("Plan")));

    const ImapFolderListOutcome listed = MirrorImapMailboxes(account, f.root, {servers.caFile, {}});
    ASSERT_FALSE(listed.error) << listed.error->toStdString();
    // The five mailboxes are the ones looked up in the loop below.
    EXPECT_EQ(listed.added, 5);
    const std::vector<MAIL_FOLDER> folders = BuildFolderTree(f.root, f.accounts, 0).folders;
    for (const char* name : {"INBOX", "Junk E-mail", "Draft", "Sent", "Projekte für 2026"}) {
        const MAIL_FOLDER folder = FindFolder(folders, account.accountName, QString::fromUtf8(name));
        // FindFolder() reports a folder it cannot find by a negative level, so 0 or more means
        // found.
        ASSERT_GE(folder.level, 0) << name;
        EXPECT_TRUE(folder.isImap);
    }
    EXPECT_EQ(FindFolder(folders, account.accountName, "Inbox").dirName, "INBOX"); // found whatever the case
    EXPECT_FALSE(
        FindFolder(folders, account.accountName, "Outbox").isImap); // the local queue of mail to send
    const MAIL_FOLDER folder = FindFolder(folders, account.accountName, projects);
    EXPECT_EQ(ImapMailboxOf(folder), projects);
    const ImapSyncOutcome synced =
        SynchroniseImapFolder(account, folder, ImapSyncMode::Download, f.context());
    EXPECT_FALSE(synced.error);
    EXPECT_EQ(synced.fetched, 1);
    EXPECT_EQ(MirrorImapMailboxes(account, f.root, {servers.caFile, {}}).added,
              0); // nothing new the second time

    // Removed elsewhere, the mailbox's folder goes (two listings lack it); folders the server never
    // listed stay.
    ASSERT_TRUE(QDir().mkpath(JoinPath(AccountDirectory(f.root, account), "Kept here")));
    ASSERT_TRUE(other->DeleteMailbox(projects));
    const ImapFolderListOutcome again = MirrorImapMailboxes(account, f.root, {servers.caFile, {}});
    // Only the deleted mailbox's folder counts; the Outbox and the directory made by hand are not
    // in the server's list either and must not be removed.
    EXPECT_EQ(again.removed, 1);
    EXPECT_EQ(again.added, 0);
    const std::vector<MAIL_FOLDER> after = BuildFolderTree(f.root, f.accounts, 0).folders;
    EXPECT_LT(FindFolder(after, account.accountName, projects).level, 0);
    for (const char* kept : {"INBOX", "Outbox", "Kept here"})
        EXPECT_GE(FindFolder(after, account.accountName, kept).level, 0) << kept;
    EXPECT_EQ(MirrorImapMailboxes(account, f.root, {servers.caFile, {}}).removed, 0);
}

TEST(ImapSync, SentMailGoesToTheMailboxTheServerMarksSentShownOnceUnderItsTitle) {
    const TestServers& servers = TestServers::get();
    setInterfaceLanguage(Language::German); // the title differs from every mailbox's name
    // Restores English however the test ends, including an early return from a failed ASSERT.
    // Other tests in the same program compare English texts.
    const auto english = qScopeGuard([] { setInterfaceLanguage(Language::English); });
    ReceiveFixture f;
    const struct {
        const char* marked; // a mailbox the server marks \Sent, made before the first listing
        const char* sent;
    } cases[] = {{nullptr, "Sent"}, {"Sent Messages", "Sent Messages"}};
    // Each round adds one more account to the same fixture, so the second round also runs with the
    // first account's folders present.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        // A copy, so it stays usable when the next addImap() makes the account list move in
        // memory.
        const ACCOUNT_INFO account = f.addImap(servers.addUser());
        auto other = otherClient(account);
        ASSERT_TRUE(other->CreateMailbox("Sent Items")); // as earlier versions made it
        if (c.marked) {
            ASSERT_TRUE(other->CreateMailbox(c.marked));
        }
        ASSERT_FALSE(MirrorImapMailboxes(account, f.root, {servers.caFile, {}}).error);
        const QString accountDirectory = AccountDirectory(f.root, account);
        // With no marked mailbox the choice falls on "Sent"; with one it falls on the marked
        // mailbox. "Sent Items" is never chosen, although it exists in both cases.
        EXPECT_EQ(ImapSentMailbox(accountDirectory), c.sent);
        std::vector<QString> names;
        ASSERT_TRUE(other->ListMailboxes(names));
        // The server ends up with a "Sent" mailbox in the first case only. In the second the
        // marked one serves, and a further "Sent" would split the user's sent mail.
        EXPECT_EQ(std::count(names.begin(), names.end(), QString("Sent")), c.marked ? 0 : 1);

        const FolderTree tree = BuildFolderTree(f.root, f.accounts, 0);
        const QString title = FolderDisplayName(kSentItemsDirName);
        int titled = 0;
        // The tree's roots follow the order of the accounts, so the last index belongs to the
        // account added in this round.
        for (const FolderTreeItem& item : tree.roots[f.accounts.size() - 1].children) {
            const MAIL_FOLDER& folder = tree.folders[item.folderIndex];
            // The folder is found by its translated title, then checked for the mailbox behind it.
            // The count must end at 1: 0 would mean that sent mail shows under no such title, 2
            // that it shows twice.
            if (folder.title == title) {
                ++titled;
                EXPECT_EQ(ImapMailboxOf(folder), c.sent);
                EXPECT_EQ(item.icon, FolderIcon::Sent);
            }
            // The older mailbox stays visible as an ordinary folder under its own name, without
            // the translated title or the icon for sent mail.
            if (folder.dirName == "Sent Items") {
                EXPECT_EQ(folder.title, "Sent Items");
                EXPECT_EQ(item.icon, FolderIcon::Folder);
            }
        }
        EXPECT_EQ(titled, 1);
    }
}

TEST(ImapSync, WhatAFolderOfTheAccountHoldsIsTheUsersAlone) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    const QString questions = "Fragen?"; // no file name: the folder keeps the mailbox's name in a file
    auto other = otherClient(account);
    ASSERT_TRUE(other->CreateMailbox(questions));
    ASSERT_TRUE(other->AppendMessage(questions, testMessage("Why")));
    // With this mask a file created in the usual way gets mode 0644, that is 0666 without the
    // write bits for group and others. Finding 0600 below therefore means that the code asks for
    // it and does not owe it to the user's mask.
    ScopedUmask umask(022); // a user whose files everyone may read

    ASSERT_FALSE(MirrorImapMailboxes(account, f.root, {servers.caFile, {}}).error);
    std::optional<MAIL_FOLDER> folder;
    // Searched by mailbox name, because the directory has a different name here and a lookup by
    // directory name would not fit.
    for (const MAIL_FOLDER& candidate : BuildFolderTree(f.root, f.accounts, 0).folders) {
        if (candidate.isImap && ImapMailboxOf(candidate) == questions)
            folder = candidate;
    }
    ASSERT_TRUE(folder);
    EXPECT_EQ(SynchroniseImapFolder(account, *folder, ImapSyncMode::Download, f.context()).fetched, 1);
    QStringList files;
    // QDir::Hidden is needed, since names that begin with a dot are left out otherwise and the
    // file with the mailbox's name would go unchecked.
    for (QDirIterator it(folder->path, QDir::Files | QDir::Hidden); it.hasNext();) {
        const QString path = it.next();
        EXPECT_EQ(modeOf(path), 0600u) << path.toStdString();
        files << it.fileName();
    }
    EXPECT_TRUE(files.contains(".imap-mailbox")) << files.join(", ").toStdString();
}

TEST(ImapSync, NewAndDeleteFolderActOnTheServerThenLocally) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    const QString name = QString::fromUtf8("Reisen ✈");
    // The call returns an error text on failure and nothing on success, so false is the good
    // result. Deleting works the same way.
    ASSERT_FALSE(ImapCreateFolder(account, name, f.root, {servers.caFile, {}}));
    MAIL_FOLDER folder =
        FindFolder(BuildFolderTree(f.root, f.accounts, 0).folders, account.accountName, name);
    ASSERT_GE(folder.level, 0);
    EXPECT_TRUE(folder.isImap);
    // A separate session asks the server itself, so the check does not depend on what the local
    // folder tree claims.
    auto other = otherClient(account);
    std::vector<QString> names;
    ASSERT_TRUE(other->ListMailboxes(names));
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());

    // Starts as true so that the false expected afterwards must have been written by the call.
    bool localLeft = true;
    ASSERT_FALSE(ImapDeleteFolder(account, folder, {servers.caFile, {}}, &localLeft));
    EXPECT_FALSE(localLeft);
    EXPECT_FALSE(QFileInfo::exists(folder.path));
    ASSERT_TRUE(other->ListMailboxes(names));
    EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end());
    // The old folder record is used again on purpose: its mailbox no longer exists on the server,
    // and the deletion must report that as an error.
    EXPECT_TRUE(ImapDeleteFolder(account, folder, {servers.caFile, {}}, &localLeft)); // gone already: refused
}
