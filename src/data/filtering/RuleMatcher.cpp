/*
 * Decides which rule applies to a received message. RuleFieldsOf takes the needed texts out of the
 * message once, so that MatchingRule can test many rules without decoding the headers again. For
 * each rule it checks the account first, then RuleMatches picks the field and valueMatches
 * compares the text.
 */
#include "filtering/RuleMatcher.h"

#include "mailkit/MailMessage.h"

namespace quill {

namespace {

// An empty text is contained in every value, so with it Contains matches any message and
// ContainsNot none, while IsEqual matches just an empty value.
bool valueMatches(int16_t op, const QString& value, const QString& text) {
    switch (op) {
    case RULE_INFO::Contains:
        return value.contains(text, Qt::CaseInsensitive);
    case RULE_INFO::ContainsNot:
        return !value.contains(text, Qt::CaseInsensitive);
    case RULE_INFO::IsEqual:
        return value.compare(text, Qt::CaseInsensitive) == 0;
    default:
        return false;
    }
}

} // namespace

RuleFields RuleFieldsOf(const mailkit::MailMessage& message) {
    RuleFields fields;
    fields.from = message.GetDecodedHeaderField(QStringLiteral("From"));
    fields.to = message.GetDecodedHeaderField(QStringLiteral("To"));
    fields.cc = message.GetDecodedHeaderField(QStringLiteral("Cc"));
    fields.subject = message.GetDecodedHeaderField(QStringLiteral("Subject"));
    fields.body = message.Body();
    return fields;
}

bool RuleMatches(const RULE_INFO& rule, const RuleFields& fields) {
    // Only the value 1 counts as active; any other number switches the rule off.
    if (rule.active != 1)
        return false;
    switch (rule.matchField) {
    case RULE_INFO::From:
        return valueMatches(rule.matchOperator, fields.from, rule.matchText);
    case RULE_INFO::To:
        return valueMatches(rule.matchOperator, fields.to, rule.matchText);
    case RULE_INFO::Cc:
        return valueMatches(rule.matchOperator, fields.cc, rule.matchText);
    case RULE_INFO::ToOrCc:
        return valueMatches(rule.matchOperator, fields.to, rule.matchText) ||
               valueMatches(rule.matchOperator, fields.cc, rule.matchText);
    case RULE_INFO::Subject:
        return valueMatches(rule.matchOperator, fields.subject, rule.matchText);
    case RULE_INFO::Message:
        return valueMatches(rule.matchOperator, fields.body, rule.matchText);
    // An unknown field number never matches, not even with ContainsNot.
    default:
        return false;
    }
}

std::optional<RULE_INFO> MatchingRule(const std::vector<RULE_INFO>& rules, const QString& accountName,
                                      const RuleFields& fields) {
    // List order is priority: the search stops at the first hit. The rule is returned as a copy,
    // so it stays valid when the list changes.
    for (const RULE_INFO& rule : rules) {
        const bool forAccount =
            rule.ruleAccount.compare(accountName, Qt::CaseInsensitive) == 0 ||
            rule.ruleAccount.compare(QLatin1String(kAllAccountsRuleName), Qt::CaseInsensitive) == 0;
        if (forAccount && RuleMatches(rule, fields))
            return rule;
    }
    return std::nullopt;
}

} // namespace quill
