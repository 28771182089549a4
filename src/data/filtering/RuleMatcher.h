#pragma once

#include "filtering/RuleInfo.h"

#include <QString>
#include <optional>
#include <vector>

namespace quill {

namespace mailkit {
class MailMessage;
}

// The values of a message that rules look at: header fields decoded (encoded words) and unfolded,
// and the body text.
struct RuleFields {
    QString from;
    QString to;
    QString cc;
    QString subject;
    QString body;
};

RuleFields RuleFieldsOf(const mailkit::MailMessage& message);

// Whether one rule matches the fields, without regard to case (an inactive rule never does).
bool RuleMatches(const RULE_INFO& rule, const RuleFields& fields);

// The rule that files a message received for the account: the first active, matching rule made
// for that account (names compared without regard to case) or for all accounts; nothing when none
// matches.
std::optional<RULE_INFO> MatchingRule(const std::vector<RULE_INFO>& rules, const QString& accountName,
                                      const RuleFields& fields);

// The account name a rule made for "All accounts" carries.
inline constexpr char kAllAccountsRuleName[] = "Local";

} // namespace quill
