/*
 * Checks the functions behind the recipient chooser, which work on plain contact lists and need no
 * window. The text of a recipient field is parsed into a list with the address book at hand, the
 * list is changed by position or by group name, and it is turned back into one line of addresses.
 * Positions refer to the book when adding and to the recipient list when removing.
 */
#include "contacts/RecipientChooser.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

CONTACT_INFO contact(const QString& name, const QString& email, const QString& group,
                     const QString& phone = {}, const QString& businessPhone = {}) {
    CONTACT_INFO c;
    c.fields[CONTACT_INFO::Name] = name;
    c.fields[CONTACT_INFO::EMail] = email;
    c.fields[CONTACT_INFO::Group] = group;
    c.fields[CONTACT_INFO::Phone] = phone;
    c.fields[CONTACT_INFO::BusinessPhone] = businessPhone;
    return c;
}

QStringList addresses(const std::vector<CONTACT_INFO>& list) {
    QStringList out;
    for (const CONTACT_INFO& c : list)
        out << c.fields[CONTACT_INFO::Name] + "|" + c.fields[CONTACT_INFO::EMail];
    return out;
}

// "Work" is also the start of "Workshop", which tells exact group matching from the filter that
// looks for contained text.
const std::vector<CONTACT_INFO> kBook = {
    contact("Ann", "ann@example.com", "Family", "", "555-1"),
    contact("Bob", "bob@example.com", "Work", "555-2"),
    contact("Carol", "carol@example.com", "Family"),
    contact("Dave", "dave@example.com", "Workshop"),
};

} // namespace

TEST(RecipientChooser, ReadsTheFieldAndNamesKnownAddresses) {
    const std::vector<CONTACT_INFO> parsed = ParseChooserRecipients(
        "\"Smith, Zoe\" <zoe@example.com>, Someone <ann@example.com>; bare@example.org, Nobody <>", kBook);
    // The quoted comma does not split Zoe's entry, ";" separates as "," does, the book's "Ann"
    // replaces the typed "Someone", and the entry with an empty address is dropped.
    EXPECT_EQ(addresses(parsed),
              (QStringList{"Smith, Zoe|zoe@example.com", "Ann|ann@example.com", "|bare@example.org"}));
    EXPECT_EQ(RecipientAddresses(parsed), "zoe@example.com, ann@example.com, bare@example.org");
}

TEST(RecipientChooser, AddsContactsAndGroupsOnceAndRemoves) {
    std::vector<CONTACT_INFO> recipients = ParseChooserRecipients("ann@example.com", kBook);
    AddContactRecipients(recipients, kBook, {1, 0, 7, -1}); // Ann is there already; bad positions skipped
    EXPECT_EQ(RecipientAddresses(recipients), "ann@example.com, bob@example.com");
    AddGroupRecipients(recipients, kBook, {"Family", "Work"}); // exact group names: not "Workshop"
    EXPECT_EQ(RecipientAddresses(recipients), "ann@example.com, bob@example.com, carol@example.com");
    // Both positions count from the list as it stood before the call: without 0 and 2, Bob is
    // left.
    RemoveRecipients(recipients, {0, 2});
    EXPECT_EQ(RecipientAddresses(recipients), "bob@example.com");

    EXPECT_EQ(FilteredContacts(kBook, "Work"), (std::vector<int>{1, 3})); // contained, case-sensitive
    EXPECT_EQ(FilteredContacts(kBook, "work"), (std::vector<int>{}));
    EXPECT_EQ(FilteredContacts(kBook, "").size(), 4u);
    const auto groups = ContactGroups(kBook);
    ASSERT_EQ(groups.size(), 3u);
    // The number is the position of the group's first contact in the book: Ann at 0 for "Family",
    // Dave at 3 for "Workshop".
    EXPECT_EQ(groups[0], (std::pair<QString, int>{"Family", 0}));
    EXPECT_EQ(groups[2], (std::pair<QString, int>{"Workshop", 3}));
    // Ann has no Phone, so her BusinessPhone is shown instead.
    EXPECT_EQ(ShownPhone(kBook[0]), "555-1");
    EXPECT_EQ(ShownPhone(kBook[1]), "555-2");
}
