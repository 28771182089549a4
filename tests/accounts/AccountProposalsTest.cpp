/*
 * Checks what the accounts code proposes while an address is typed, which ports belong to the TLS
 * boxes, and what a new account starts with. The address test is driven by a table: each case sets
 * up one proposal, runs its steps in order on that same object and compares the four fields after
 * every step. A step therefore depends on the ones before it, including the proposal's active
 * flag.
 */
#include "accounts/AccountProposals.h"
#include "TestDirs.h"
#include "accounts/AccountEditing.h"

#include <gtest/gtest.h>
#include <vector>

using namespace quill;

namespace {

struct Fields {
    QString pop3;
    QString smtp;
    QString imap;
    QString user;
};

// What happens to the address field: a change to `address`, a focus loss, or the user emptying the
// IMAP field; the four fields are checked after each step.
enum class Act { Change, FocusLoss, ClearImap };
// The address matters to Change alone; the other acts leave it empty and it then shows up only in
// the trace.
struct Step {
    Act act;
    QString address;
    Fields want;
};

} // namespace

TEST(AccountProposals, ChangesOfTheAddressField) {
    const Fields ownPop3{"mail.own.net", "", "", ""};
    const Fields dOrg{"pop3.d.org", "smtp.d.org", "imap.d.org", "j"};
    // As dOrg after the user has emptied the IMAP field, which opens the way for new proposals.
    const Fields dOrgNoImap{"pop3.d.org", "smtp.d.org", "", "j"};
    const struct Case {
        const char* name;
        Fields start;
        std::vector<Step> steps;
    } cases[] = {
        {"typing into an empty account",
         {},
         {{Act::Change, "j", {}},
          {Act::Change, "j@", {"pop3.", "smtp.", "imap.", "j"}},
          {Act::Change, "j@d", {"pop3.d", "smtp.d", "imap.d", "j"}},
          {Act::Change, "j@d.org", dOrg}}},
        {"a typed POP3 server is kept once, then overwritten",
         ownPop3,
         {{Act::Change, "j@d.org", {"mail.own.net", "smtp.d.org", "imap.d.org", "j"}},
          {Act::Change, "jo@d.org", {"pop3.d.org", "smtp.d.org", "imap.d.org", "jo"}}}},
        {"after a focus loss only empty fields are filled until one is",
         {},
         {{Act::Change, "j@d.org", dOrg},
          {Act::FocusLoss, "", dOrg},
          {Act::Change, "k@e.org", dOrg},
          {Act::ClearImap, "", dOrgNoImap},
          {Act::Change, "k@e.org", {"pop3.d.org", "smtp.d.org", "imap.e.org", "k"}},
          {Act::Change, "k@f.org", {"pop3.f.org", "smtp.f.org", "imap.f.org", "k"}}}},
        {"yahoo domains get the provider's hosts",
         {},
         {{Act::Change,
           "j@yahoo.de",
           {"pop.mail.yahoo.com", "smtp.mail.yahoo.com", "imap.mail.yahoo.com", "j"}}}},
        {"only the lower-case word counts as yahoo",
         {},
         {{Act::Change, "j@YAHOO.de", {"pop3.YAHOO.de", "smtp.YAHOO.de", "imap.YAHOO.de", "j"}}}},
        {"the domain starts after the first at sign",
         {},
         {{Act::Change, "a@b@c", {"pop3.b@c", "smtp.b@c", "imap.b@c", "a"}}}},
        {"no at sign changes nothing", ownPop3, {{Act::Change, "j.d.org", ownPop3}}},
    };
    for (const Case& c : cases) {
        AccountProposal p{c.start.pop3, c.start.smtp, c.start.imap, c.start.user};
        for (const Step& s : c.steps) {
            switch (s.act) {
            case Act::Change:
                ProposeFromAddress(s.address, p);
                break;
            case Act::FocusLoss:
                // Stands in for the dialog, which has to drop this flag itself when the field
                // loses focus.
                p.active = false;
                break;
            case Act::ClearImap:
                p.imapServer.clear();
                break;
            }
            // Names case and address in a failure, as the checks below are shared by every step.
            SCOPED_TRACE(std::string(c.name) + ": " + s.address.toStdString());
            EXPECT_EQ(p.pop3Server, s.want.pop3);
            EXPECT_EQ(p.smtpServer, s.want.smtp);
            EXPECT_EQ(p.imapServer, s.want.imap);
            EXPECT_EQ(p.userName, s.want.user);
        }
    }
}

// SMTP stays at 25 with or without TLS; only the POP3 and IMAP ports move.
TEST(AccountProposals, DefaultPortsOfTheTlsBoxes) {
    const struct {
        bool tls;
        const char* pop3;
        const char* imap;
        const char* smtp;
    } cases[] = {{false, "110", "143", "25"}, {true, "995", "993", "25"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DefaultPop3Port(c.tls), c.pop3);
        EXPECT_EQ(DefaultImapPort(c.tls), c.imap);
        EXPECT_EQ(DefaultSmtpPort(c.tls), c.smtp);
    }
}

TEST(AccountProposals, NewAccountStartValues) {
    ACCOUNT_INFO want;
    want.accountName = "Wo rk";
    want.pop3Port = "110";
    want.imapPort = "143";
    want.smtpPort = "25";
    want.savePassword = 0;
    want.templateName = "Extra";
    // The colon is replaced by a blank, so "Wo:rk" is stored as "Wo rk".
    const ACCOUNT_INFO made = NewAccount("Wo:rk");
    EXPECT_EQ(made, want);
    // The comparison above takes these values from a default ACCOUNT_INFO on both sides, so it
    // would still pass if a default changed. Naming them here pins the defaults themselves.
    EXPECT_EQ(made.accountType, 0);
    EXPECT_EQ(made.signatureIndex, -1);
    EXPECT_EQ(made.leaveOnServer, 0);
    EXPECT_FALSE(made.imapSsl);
}
