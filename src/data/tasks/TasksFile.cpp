/*
 * Describes a task's stored fields as a table of names and member pointers, and loads and saves
 * the task list through the shared list functions with one version number for both.
 */
#include "tasks/TasksFile.h"

namespace quill {

template <> std::span<const RecordField<TASK_INFO>> storedFields() {
    using T = TASK_INFO;
    static const RecordField<T> fields[] = {
        {"reservedNumber", &T::reservedNumber},
        {"start", &T::start},
        {"end", &T::end},
        {"category", &T::category},
        {"description", &T::description},
        {"reservedText", &T::reservedText},
        {"location", &T::location},
        {"subject", &T::subject},
        {"colour", &T::colour},
    };
    // The span only points at the array, which must therefore be static to outlive the call.
    return fields;
}

ListFileResult loadTasks(const QString& path, std::vector<TASK_INFO>& tasks) {
    return loadStoredList(path, kTasksFileVersion, tasks);
}

bool saveTasks(const QString& path, const std::vector<TASK_INFO>& tasks) {
    return saveStoredList(path, kTasksFileVersion, tasks);
}

} // namespace quill
