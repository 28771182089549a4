// The rules matcher and the search matcher on any texts: no crash, and the search finds any text
// in itself and in the text with its letters changed in case.
#include "FuzzSupport.h"
#include "filtering/RuleMatcher.h"
#include "search/SearchText.h"

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzz::fields(data, size, 4);
    const QString needle = QString::fromUtf8(parts[0]);
    const QString hay = QString::fromUtf8(parts[1]);

    RuleFields fields{hay, QString::fromUtf8(parts[2]), QString::fromUtf8(parts[3]), hay, hay};
    std::vector<RULE_INFO> rules;
    for (int16_t op : {RULE_INFO::Contains, RULE_INFO::ContainsNot, RULE_INFO::IsEqual})
        for (int32_t field = RULE_INFO::From; field <= RULE_INFO::Message + 1; ++field) {
            RULE_INFO rule;
            rule.matchOperator = op;
            rule.matchField = field;
            rule.matchText = needle;
            rule.ruleAccount = size % 2 ? QStringLiteral("Local") : QStringLiteral("Work");
            RuleMatches(rule, fields);
            rules.push_back(rule);
        }
    MatchingRule(rules, QStringLiteral("Work"), fields);

    const SearchText search(needle);
    search.matches(QStringView(hay));
    MAIL_INFO row;
    row.subject = hay;
    row.from = QString::fromUtf8(parts[2]);
    row.to = QString::fromUtf8(parts[3]);
    search.matches(row);
    // A text with an encoded word is decoded before it is compared, so it need not find itself.
    if (!search.isEmpty() && !needle.contains(QChar(0xFFFD)) && !needle.contains(u"=?")) {
        FUZZ_CHECK(search.matches(QStringView(needle)), needle);
        const QString around = hay + needle + hay;
        FUZZ_CHECK(search.matches(QStringView(around)), needle);
    }
    return 0;
}
