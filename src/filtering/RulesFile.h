#pragma once

#include "archive/ListFileResult.h"
#include "filtering/RuleInfo.h"

#include <vector>

namespace quill {

constexpr int32_t kRulesFileVersion = 257;

// rules.dat. Rules read completely before a damage stay in the list.
ListFileResult loadRules(const QString& path, std::vector<RULE_INFO>& rules);
bool saveRules(const QString& path, const std::vector<RULE_INFO>& rules);

} // namespace quill
