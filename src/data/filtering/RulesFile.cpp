/*
 * Loads and saves the filter rules as a versioned list through the shared stored-list routines,
 * with the table here naming the members of a rule that are stored.
 */
#include "filtering/RulesFile.h"

namespace quill {

template <> std::span<const RecordField<RULE_INFO>> storedFields() {
    using R = RULE_INFO;
    // File order, which differs from the struct's: matchField and active come last. Reordering the
    // struct leaves the file unchanged; reordering this table does not.
    static const RecordField<R> fields[] = {
        {"matchOperator", &R::matchOperator},
        {"ruleAccount", &R::ruleAccount},
        {"matchText", &R::matchText},
        {"reservedTime", &R::reservedTime},
        {"reservedValue", &R::reservedValue},
        {"destinationPath", &R::destinationPath},
        {"destinationFolder", &R::destinationFolder},
        {"matchField", &R::matchField},
        {"active", &R::active},
    };
    return fields;
}

ListFileResult loadRules(const QString& path, std::vector<RULE_INFO>& rules) {
    return loadStoredList(path, kRulesFileVersion, rules);
}

bool saveRules(const QString& path, const std::vector<RULE_INFO>& rules) {
    return saveStoredList(path, kRulesFileVersion, rules);
}

} // namespace quill
