#pragma once

#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"
#include "tasks/TaskInfo.h"

#include <vector>

namespace quill {

constexpr int32_t kTasksFileVersion = 257;

template <> std::span<const RecordField<TASK_INFO>> storedFields();

// tasks.dat. Tasks read before a damage stay in the list.
ListFileResult loadTasks(const QString& path, std::vector<TASK_INFO>& tasks);
bool saveTasks(const QString& path, const std::vector<TASK_INFO>& tasks);

} // namespace quill
