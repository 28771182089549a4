// The rules matcher over real messages: decoded subjects, "All accounts", the first match wins.
#include "filtering/RuleMatcher.h"
#include "mailkit/MailMessage.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

// Fills in only the fields a test varies and leaves the rest of RULE_INFO at its defaults,
// including the active flag that one test clears by hand. The account matters only to
// MatchingRule, since RuleMatches is given no account to compare.
RULE_INFO rule(int32_t field, int16_t op, const QString& text, const QString& folder,
               const QString& account = "Home") {
    RULE_INFO r;
    r.matchField = field;
    r.matchOperator = op;
    r.matchText = text;
    r.ruleAccount = account;
    r.destinationFolder = folder;
    return r;
}

// A parse failure is recorded with EXPECT_TRUE because gtest's ASSERT macros return without a
// value and so cannot be used in a function that returns one.
RuleFields fieldsOf(const QByteArray& bytes) {
    mailkit::MailMessage message;
    EXPECT_TRUE(message.LoadFromBytes(bytes));
    return RuleFieldsOf(message);
}

// The subject mixes an encoded word with raw UTF-8 bytes on a folded second line. Unfolding drops
// only the line break, so both leading spaces stay and the expected text has two spaces before the
// last word.
const QByteArray kInvoice = "From: \"Billing Dept\" <billing@shop.example>\r\n"
                            "To: ann@example.com\r\nCc: accounts@example.com\r\n"
                            "Subject: =?utf-8?Q?Re=3A_INVOICE_f=C3=BCr?=\r\n  M\xC3\xA4rz\r\n"
                            "Content-Type: text/plain; charset=utf-8\r\n\r\nPlease pay.\r\n";

} // namespace

TEST(RuleMatcher, OperatorsAndFieldsWithoutRegardToCase) {
    const RuleFields fields = fieldsOf(kInvoice);
    EXPECT_EQ(fields.subject, QString::fromUtf8("Re: INVOICE für  März")); // decoded and unfolded
    // IsEqual compares the whole decoded header, display name included, so the bare address does
    // not equal the From field. ContainsNot on ToOrCc holds as soon as one of the two headers
    // lacks the text: "ann@" is in To but not in Cc, while "example.com" is in both and fails.
    const struct {
        RULE_INFO rule;
        bool matches;
    } cases[] = {
        {rule(RULE_INFO::Subject, RULE_INFO::Contains, "invoice", "Bills"), true},
        {rule(RULE_INFO::Subject, RULE_INFO::Contains, QString::fromUtf8("FÜR"), "Bills"), true},
        {rule(RULE_INFO::From, RULE_INFO::IsEqual, "\"billing dept\" <BILLING@shop.example>", "Bills"), true},
        {rule(RULE_INFO::From, RULE_INFO::IsEqual, "billing@shop.example", "Bills"), false},
        {rule(RULE_INFO::ToOrCc, RULE_INFO::ContainsNot, "ann@", "X"), true}, // Cc lacks it
        {rule(RULE_INFO::ToOrCc, RULE_INFO::ContainsNot, "example.com", "X"), false},
        {rule(RULE_INFO::Cc, RULE_INFO::Contains, "accounts", "X"), true},
        {rule(RULE_INFO::Message, RULE_INFO::Contains, "PAY", "X"), true},
        {rule(RULE_INFO::Subject, 7, "invoice", "X"), false},  // unknown operator
        {rule(9, RULE_INFO::Contains, "invoice", "X"), false}, // unknown field
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleMatches(c.rule, fields), c.matches) << c.rule.matchText.toStdString();
    // The same condition matches in the table above, so only the cleared flag can make it fail
    // here.
    RULE_INFO inactive = rule(RULE_INFO::Subject, RULE_INFO::Contains, "invoice", "X");
    inactive.active = 0;
    EXPECT_FALSE(RuleMatches(inactive, fields));
    // An empty field: "contains" never matches it, "contains not" always does.
    const RuleFields noCc = fieldsOf("From: a@example.com\r\nSubject: s\r\n\r\nx\r\n");
    EXPECT_FALSE(RuleMatches(rule(RULE_INFO::Cc, RULE_INFO::Contains, "a", "X"), noCc));
    EXPECT_TRUE(RuleMatches(rule(RULE_INFO::Cc, RULE_INFO::ContainsNot, "a", "X"), noCc));
}

TEST(RuleMatcher, TheFirstRuleForTheAccountOrForAllAccountsWins) {
    const RuleFields fields = fieldsOf(kInvoice);
    const std::vector<RULE_INFO> rules = {
        rule(RULE_INFO::Subject, RULE_INFO::Contains, "invoice", "Work bills", "Work"),
        rule(RULE_INFO::Subject, RULE_INFO::Contains, "invoice", "All bills", kAllAccountsRuleName),
        rule(RULE_INFO::Subject, RULE_INFO::Contains, "invoice", "Home bills", "HOME"),
    };
    // For "Home" the first rule is passed over because it belongs to "Work", and the second
    // applies to every account, so the later "HOME" rule is not reached.
    EXPECT_EQ(MatchingRule(rules, "Home", fields)->destinationFolder, "All bills");
    EXPECT_EQ(MatchingRule(rules, "work", fields)->destinationFolder, "Work bills");
    // Even the rule for all accounts needs its text in the subject; with no match the result tests
    // as false.
    EXPECT_FALSE(MatchingRule(rules, "Home", fieldsOf("Subject: hello\r\n\r\nx\r\n")));
}
