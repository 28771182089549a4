/*
 * Checks how senders are collected from message files and how their status is then changed in the
 * contact store. Addresses identify people without regard to case, both when senders are gathered
 * and when contacts are looked up. SetSendersStatusAndSave returns the number of contacts it
 * changed or added, or -1 when saving fails. The store has to be loaded from a file first, because
 * that path is where later changes are written.
 */
#include "filtering/SenderTrust.h"
#include "StoreFixtures.h"
#include "TestDirs.h"
#include "contacts/ContactStore.h"
#include "contacts/ContactsFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace quill;
using namespace quill::test;

namespace {

// For senders handed to SetSendersStatusAndSave the status given here has no effect on the result:
// they carry 0, and the contact ends up with the status passed as the second argument.
CONTACT_INFO contact(const QString& address, int32_t status, const QString& name = {}) {
    CONTACT_INFO c;
    c.fields[CONTACT_INFO::EMail] = address;
    c.fields[CONTACT_INFO::Name] = name;
    c.status = status;
    return c;
}

} // namespace

// Five files give two senders: a.eml and b.eml share one address in different case, d.eml has no
// sender and missing.eml cannot be loaded.
TEST(SenderTrust, SendersAreTakenOnceEachFromTheMessagesThatLoad) {
    TempDir dir;
    const QStringList files = {
        writeMessage(dir.path(), "a.eml", "=?utf-8?q?J=C3=BCrgen_M=C3=BCller?= <Juergen@Example.com>",
                     "me@x.org", "One"),
        writeMessage(dir.path(), "b.eml", "juergen@example.COM", "me@x.org", "Two"),
        writeMessage(dir.path(), "c.eml", "bare@example.com", "me@x.org", "Three"),
        writeMessage(dir.path(), "d.eml", "", "me@x.org", "No sender"),
        dir.file("missing.eml"),
    };
    const std::vector<CONTACT_INFO> senders = SendersOfMessages(files);
    ASSERT_EQ(senders.size(), 2u);
    // The first message decides the spelling and the name kept for a repeated address.
    EXPECT_EQ(senders[0].fields[CONTACT_INFO::EMail], "Juergen@Example.com");
    EXPECT_EQ(senders[0].fields[CONTACT_INFO::Name], QString::fromUtf8("Jürgen Müller"));
    EXPECT_EQ(senders[1].fields[CONTACT_INFO::EMail], "bare@example.com");
    // Without a display name, the address itself serves as the name.
    EXPECT_EQ(senders[1].fields[CONTACT_INFO::Name], "bare@example.com");
}

TEST(SenderTrust, BlockingAndTrustingAddAMissingSenderAndNeutralDoesNot) {
    TempDir dir;
    // The two addresses differ only in case, so a single sender later matches both contacts.
    ASSERT_TRUE(
        saveContacts(dir.file("contacts.dat"), {contact("twice@example.com", CONTACT_INFO::Trusted, "A"),
                                                contact("TWICE@example.com", CONTACT_INFO::Neutral, "B")}));
    ContactStore store;
    ASSERT_TRUE(store.load(dir.file("contacts.dat")).file.loaded());

    // Two contacts with the address: both change and both count.
    EXPECT_EQ(store.SetSendersStatusAndSave({contact("Twice@Example.com", 0)}, CONTACT_INFO::Blocked), 2);
    EXPECT_TRUE(store.IsBlockedSender("twice@example.com"));

    // An unknown sender is already neutral in effect, so nothing is added and the count is 0.
    EXPECT_EQ(store.SetSendersStatusAndSave({contact("new@example.com", 0, "New")}, CONTACT_INFO::Neutral),
              0);
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(store.SetSendersStatusAndSave({contact("new@example.com", 0, "New")}, CONTACT_INFO::Trusted),
              1);
    // ASSERT rather than EXPECT, as the next lines index the third contact.
    ASSERT_EQ(store.size(), 3u);
    EXPECT_EQ(store.contacts()[2].fields[CONTACT_INFO::Name], "New");
    EXPECT_EQ(store.contacts()[2].status, CONTACT_INFO::Trusted);
    EXPECT_EQ(store.SetSendersStatusAndSave({contact("NEW@example.com", 0)}, CONTACT_INFO::Blocked), 1);
    EXPECT_EQ(store.size(), 3u); // found again, not added twice
    EXPECT_TRUE(store.IsBlockedSender("new@example.com"));

    // A name alone does not identify a sender: an empty address is skipped and counts as 0, not as
    // a failure.
    EXPECT_EQ(store.SetSendersStatusAndSave({contact("", 0, "Nobody")}, CONTACT_INFO::Blocked), 0);
    EXPECT_EQ(store.size(), 3u);

    // Every change was written at once.
    ContactStore reread;
    // A second store sees only what reached the disk, not what the first one holds in memory.
    ASSERT_TRUE(reread.load(dir.file("contacts.dat")).file.loaded());
    ASSERT_EQ(reread.size(), 3u);
    EXPECT_TRUE(reread.IsBlockedSender("new@example.com"));
}

TEST(SenderTrust, AChangeThatCannotBeSavedIsUndone) {
    TempDir dir;
    const QString folder = dir.file("gone");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(
        saveContacts(folder + "/contacts.dat", {contact("known@example.com", CONTACT_INFO::Neutral)}));
    ContactStore store;
    ASSERT_TRUE(store.load(folder + "/contacts.dat").file.loaded());
    ASSERT_TRUE(QDir(folder).removeRecursively()); // nowhere to write to any more

    // One known and one new sender cover both kinds of undo: a status put back and an added
    // contact taken out again, which leaves the size at 1.
    EXPECT_EQ(store.SetSendersStatusAndSave({contact("known@example.com", 0), contact("new@example.com", 0)},
                                            CONTACT_INFO::Blocked),
              -1);
    EXPECT_EQ(store.size(), 1u);
    EXPECT_FALSE(store.IsBlockedSender("known@example.com"));
    EXPECT_FALSE(store.IsBlockedSender("new@example.com"));
}
