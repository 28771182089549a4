#pragma once

#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"
#include "filtering/RuleInfo.h"

#include <vector>

namespace quill {

constexpr int32_t kRulesFileVersion = 257;

template <> std::span<const RecordField<RULE_INFO>> storedFields();

// rules.dat. Rules read completely before a damage stay in the list.
ListFileResult loadRules(const QString& path, std::vector<RULE_INFO>& rules);
bool saveRules(const QString& path, const std::vector<RULE_INFO>& rules);

} // namespace quill
