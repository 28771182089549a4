#include "retrieval/ImapMessageOps.h"
#include "ReceiveFixture.h"
#include "mailkit/ImapSession.h"
#include "retrieval/ImapSync.h"
#include "retrieval/ServerEndpoints.h"
#include "store/FolderIndex.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// The folder's rows in the order of their subjects.
std::vector<MAIL_INFO> rowsBySubject(const MAIL_FOLDER& folder) {
    std::vector<MAIL_INFO> rows;
    LoadIndex(rows, folder.path);
    std::sort(rows.begin(), rows.end(),
              [](const MAIL_INFO& a, const MAIL_INFO& b) { return a.subject < b.subject; });
    return rows;
}

} // namespace

// After "Rebuild folder DB" (or a crash) the rows know their files but not their UIDs until the
// next synchronisation: the server must still act on exactly the messages the user chose.
TEST(ImapMessageOps, RowsThatLostTheirUidAreFoundOnTheServerOrNothingIsTouched) {
    const TestServers& servers = TestServers::get();
    ReceiveFixture f;
    const QString user = servers.addUser();
    const ACCOUNT_INFO account = f.addImap(user);
    const MAIL_FOLDER inbox = f.imapFolder(account, "INBOX");
    const MAIL_FOLDER archive = f.imapFolder(account, "Archive");
    const ServerTrust trust{servers.caFile, {}};
    {
        mailkit::ImapSession other(ImapEndpointOf(account, trust));
        ASSERT_TRUE(other.Connect());
        ASSERT_TRUE(other.CreateMailbox("Archive"));
    }
    for (const char* subject : {"A", "B", "C", "D"})
        servers.deliver(user, testMessage(subject));
    ASSERT_FALSE(SynchroniseImapFolder(account, inbox, ImapSyncMode::Download, f.context()).error);
    RebuildIndex(inbox.path);
    std::vector<MAIL_INFO> rows = rowsBySubject(inbox);
    ASSERT_EQ(rows.size(), 4u);
    ASSERT_EQ(rows[0].imapUid, -1);

    // A message whose server copy cannot be told (its Message-ID is not there): refused whole.
    QFile changed(rows[2].filePath);
    ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
    QByteArray bytes = changed.readAll();
    bytes.replace("Message-ID: <", "Message-ID: <changed-");
    ASSERT_TRUE(changed.seek(0));
    ASSERT_EQ(changed.write(bytes), bytes.size());
    changed.close();
    std::optional<QString> error = ImapMoveMessages(account, inbox, archive, rows, {0, 2}, trust);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains("\"C\"")) << error->toStdString();
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(rowsBySubject(inbox).size(), 4u);
    EXPECT_TRUE(QFile::exists(rows[0].filePath));
    EXPECT_EQ(servers.messageCount(user), 4);
    EXPECT_EQ(servers.messageCount(user, "Archive"), 0);

    // Found again by Message-ID and file name: moved, then deleted.
    error = ImapMoveMessages(account, inbox, archive, rows, {0, 1}, trust);
    ASSERT_FALSE(error) << error->toStdString();
    EXPECT_EQ(servers.messageCount(user, "Archive"), 2);
    EXPECT_EQ(servers.messageCount(user), 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].subject, "D");
    error = ImapDeleteMessages(account, inbox, rows, {1}, trust);
    ASSERT_FALSE(error) << error->toStdString();
    EXPECT_EQ(servers.messageCount(user), 1);
    ASSERT_EQ(rowsBySubject(inbox).size(), 1u);
    EXPECT_EQ(rowsBySubject(inbox)[0].subject, "C");
}
