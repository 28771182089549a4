/*
 * Exercises the address book in memory and together with its file. Adding through the store
 * refuses a repeated address and resets the status, so the tests that need duplicates write a
 * contacts file first and load it. Addresses are compared without regard to letter case. Loading
 * also fixes the path that a later save() writes to, and it reports where an unreadable file was
 * set aside, so that saving does not destroy the only copy.
 */
#include "contacts/ContactStore.h"
#include "TestDirs.h"
#include "contacts/ContactsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

using namespace quill;
using namespace quill::test;

namespace {

CONTACT_INFO contact(const QString& address, int32_t status = CONTACT_INFO::Neutral,
                     const QString& name = {}) {
    CONTACT_INFO c;
    c.fields[CONTACT_INFO::EMail] = address;
    c.fields[CONTACT_INFO::Name] = name;
    c.status = status;
    return c;
}

} // namespace

TEST(ContactStore, TrustIsLookedUpWithoutRegardToCaseAndALaterTrustedDuplicateCounts) {
    TempDir dir;
    // The blocked entry comes first, so a lookup that stopped at the first match would report eve
    // as not trusted. The trusted contact without an address is there for the empty case below.
    ASSERT_TRUE(saveContacts(dir.file("contacts.dat"), {contact("eve@example.com", CONTACT_INFO::Blocked),
                                                        contact("Eve@Example.com", CONTACT_INFO::Trusted),
                                                        contact("bob@example.com", CONTACT_INFO::Neutral),
                                                        contact("", CONTACT_INFO::Trusted)}));
    ContactStore store;
    ASSERT_TRUE(store.load(dir.file("contacts.dat")).file.loaded());
    const std::pair<const char*, bool> cases[] = {
        {"eve@example.com", true},
        {"EVE@EXAMPLE.COM", true},
        {"bob@example.com", false},
        {"nobody@example.com", false},
        {"", false},                 // an empty address is never trusted
        {" eve@example.com", false}, // no trimming
    };
    for (const auto& [address, trusted] : cases)
        EXPECT_EQ(store.IsTrustedSender(address), trusted) << address;
}

TEST(ContactStore, StatusChangesReachEveryContactOfTheAddress) {
    TempDir dir;
    ASSERT_TRUE(
        saveContacts(dir.file("contacts.dat"), {contact("eve@example.com"), contact("bob@example.com"),
                                                contact("EVE@example.com", CONTACT_INFO::Blocked)}));
    ContactStore store;
    store.load(dir.file("contacts.dat"));
    // Two contacts share the address in different letter case, and both change: the neutral first
    // one and the blocked third one. The result counts them.
    EXPECT_EQ(store.SetSenderStatus("Eve@Example.com", CONTACT_INFO::Trusted), 2);
    EXPECT_TRUE(store.IsTrustedSender("eve@example.com"));
    EXPECT_EQ(store.contacts()[1].status, CONTACT_INFO::Neutral);
    EXPECT_EQ(store.SetSenderStatus("", CONTACT_INFO::Blocked), 0);
    EXPECT_EQ(store.SetSenderStatus("eve@example.com", CONTACT_INFO::Blocked), 2);
    EXPECT_FALSE(store.IsTrustedSender("eve@example.com"));
    ASSERT_TRUE(store.save());
    ContactStore again;
    again.load(dir.file("contacts.dat"));
    EXPECT_EQ(again.contacts(), store.contacts());
}

TEST(ContactStore, AddsASenderOnceAsNeutralAndNeverAnEmptyAddress) {
    ContactStore store;
    QSignalSpy added(&store, &ContactStore::contactAdded);
    EXPECT_TRUE(store.AddSenderContact(contact("Ina@Example.com", CONTACT_INFO::Trusted, "Ina")));
    // The same address in another letter case is refused, and the name "Ina" is not replaced by
    // "Other".
    EXPECT_FALSE(store.AddSenderContact(contact("ina@example.COM", CONTACT_INFO::Neutral, "Other")));
    EXPECT_FALSE(store.AddSenderContact(contact("")));
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store.contacts()[0].fields[CONTACT_INFO::Name], "Ina");
    EXPECT_EQ(store.contacts()[0].status, CONTACT_INFO::Neutral); // whatever the caller set
    EXPECT_EQ(added.count(), 1);
}

TEST(ContactStore, SendersAddedFromManyThreadsAreEachStoredOnce) {
    ContactStore store;
    // Atomic because the lambda is connected without a context object and so runs directly in
    // whichever worker thread emits the signal.
    std::atomic<int> appended{0};
    QObject::connect(&store, &ContactStore::contactAdded, [&] { ++appended; });
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&store, t] {
            // Four workers make 1200 calls in all, of which 300 may succeed. Looking for an
            // address and appending it have to be one step inside the store, or two threads could
            // both find it missing.
            for (int i = 0; i < 300; ++i) {
                // Every thread adds the same 300 senders, in its own letter case.
                const QString address = QStringLiteral("sender%1@example.com").arg(i);
                store.AddSenderContact(contact(t % 2 ? address.toUpper() : address));
                // The answer does not matter; the call makes lookups run while other threads are
                // adding.
                store.IsTrustedSender(address);
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(store.size(), 300u);
    EXPECT_EQ(appended.load(), 300);
}

TEST(ContactStore, SaveAndLoadKeepEveryContactInOrder) {
    TempDir dir;
    const QString path = dir.file("contacts.dat");
    ContactStore store;
    store.load(path); // no file yet: an empty book that saves to this path
    EXPECT_TRUE(store.AddSenderContact(contact("a@example.com", 0, "A")));
    EXPECT_TRUE(store.AddSenderContact(contact("b@example.com", 0, "B")));
    ASSERT_TRUE(store.save());
    ContactStore again;
    ASSERT_TRUE(again.load(path).file.loaded());
    EXPECT_EQ(again.contacts(), store.contacts());
}

TEST(ContactStore, AFileThatDidNotLoadIsKeptAsideBeforeTheNextSave) {
    TempDir dir;
    const QString path = dir.file("contacts.dat");
    std::vector<CONTACT_INFO> two = {contact("a@example.com"), contact("b@example.com")};
    ASSERT_TRUE(saveContacts(path, two));
    const QByteArray whole = readBytes(path);
    struct Case {
        const char* what;
        QByteArray bytes;
        size_t contactsKept;
    };
    // The first variant replaces the leading four bytes, and then no contact is kept. The second
    // lacks three bytes at its end, so the first record is still whole and survives.
    const Case cases[] = {
        {"another version", i32(261) + whole.mid(4), 0},
        {"cut inside the second record", whole.left(whole.size() - 3), 1},
    };
    for (const Case& c : cases) {
        // Written anew in each round, because the save in the round before left a readable file at
        // this path.
        writeBytes(path, c.bytes);
        ContactStore store;
        const ContactsLoadResult result = store.load(path);
        EXPECT_FALSE(result.file.loaded()) << c.what;
        ASSERT_FALSE(result.setAside.keptAsidePath.isEmpty()) << c.what;
        EXPECT_TRUE(
            QFileInfo(result.setAside.keptAsidePath).fileName().startsWith("contacts.dat.unreadable-"))
            << c.what;
        EXPECT_EQ(readBytes(result.setAside.keptAsidePath), c.bytes) << c.what;
        EXPECT_EQ(store.size(), c.contactsKept) << c.what;
        ASSERT_TRUE(store.save()) << c.what;
        std::vector<CONTACT_INFO> written;
        EXPECT_TRUE(loadContacts(path, written).loaded()) << c.what;
        EXPECT_EQ(written.size(), c.contactsKept) << c.what;
        EXPECT_EQ(readBytes(result.setAside.keptAsidePath), c.bytes) << c.what; // the save left it alone
    }
    // One copy for each round: the second must not overwrite the first, although both come from
    // the same path.
    EXPECT_EQ(QDir(dir.path()).entryList({"contacts.dat.unreadable-*"}).size(), 2);
}

TEST(ContactStore, TheFirstBlockedOrTrustedContactDecidesWhetherMailIsJunk) {
    ContactStore store;
    // Hides the contact() helper for the rest of this test.
    CONTACT_INFO contact;
    contact.fields[CONTACT_INFO::EMail] = "a@example.com";
    store.AddSenderContact(contact);
    EXPECT_FALSE(store.IsBlockedSender("a@example.com")); // a neutral contact decides nothing
    // The store adds a contact as neutral whatever the caller set, so the status has to be changed
    // afterwards.
    store.SetSenderStatus("A@EXAMPLE.COM", CONTACT_INFO::Blocked);
    EXPECT_TRUE(store.IsBlockedSender("a@Example.com"));
    store.SetSenderStatus("a@example.com", CONTACT_INFO::Trusted);
    EXPECT_FALSE(store.IsBlockedSender("a@example.com"));
    EXPECT_FALSE(store.IsBlockedSender(""));
    EXPECT_FALSE(store.IsBlockedSender("nobody@example.com"));
}
