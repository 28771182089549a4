#pragma once

#include "tasks/TaskInfo.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace quill {

// A length of time split as the task grid and the task dialog show it.
struct DurationParts {
    int64_t days = 0;
    int64_t hours = 0;   // 0..23 for a positive length
    int64_t minutes = 0; // 0..59
    int64_t seconds = 0; // 0..59
};
DurationParts SplitDuration(int64_t seconds);
// A length of time given in days (with a fraction) in whole seconds, rounded to the nearest.
int64_t DurationSecondsFromDays(double days);

// The task's start moves; its end moves with it, so its length stays.
void MoveTaskStart(TASK_INFO& task, int64_t start);
// The task's length becomes `seconds`: its end moves.
void SetTaskDuration(TASK_INFO& task, int64_t seconds);

// The positions of the tasks that lie wholly within [from, to] (start and end both inside).
std::vector<int> TasksWithin(const std::vector<TASK_INFO>& tasks, int64_t from, int64_t to);
// The distinct texts of a field among the tasks shown, sorted (case-sensitively), as a column's
// drop-down offers them.
QStringList DistinctTexts(const std::vector<TASK_INFO>& tasks, const std::vector<int>& shown,
                          QString TASK_INFO::*field);

// A task that "New task" appends: empty texts, start and end at `now`, the colour white.
TASK_INFO NewTask(int64_t now);

// The HTML text a mailed task starts with: its start and end in local time and its description,
// escaped, its line breaks kept.
QString TaskMailBody(const TASK_INFO& task);

} // namespace quill
