/*
 * Calculations on tasks held in memory: lengths, moves, selection by time, column texts and the
 * mail text. A task stores its start and end but no length, so changing a length or a start comes
 * down to setting the end. TasksWithin gives positions in the task list, which DistinctTexts takes
 * to look up the same list.
 */
#include "tasks/TaskOperations.h"

#include "app/DateFormat.h"

#include <QSet>
#include <algorithm>

namespace quill {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr uint32_t kWhite = 0xFFFFFF;

} // namespace

// Each part is the total in its unit less what the larger units hold: 93784 gives 1 day, 26 - 24 =
// 2 hours, 1563 - 1560 = 3 minutes and 4 seconds. Division truncates towards zero, so a negative
// length gives parts that are zero or negative.
DurationParts SplitDuration(int64_t seconds) {
    DurationParts parts;
    parts.days = seconds / kSecondsPerDay;
    parts.hours = seconds / 3600 - 24 * parts.days;
    parts.minutes = seconds / 60 - 60 * (seconds / 3600);
    parts.seconds = seconds - 60 * (seconds / 60);
    return parts;
}

int64_t DurationSecondsFromDays(double days) {
    // Half a second is added before truncating, away from zero for negative lengths.
    const double seconds = days * double(kSecondsPerDay);
    return static_cast<int64_t>(seconds < 0 ? seconds - 0.5 : seconds + 0.5);
}

void MoveTaskStart(TASK_INFO& task, int64_t start) {
    // Taken before start is overwritten, else the old length would be lost.
    const int64_t length = task.end - task.start;
    task.start = start;
    task.end = start + length;
}

void SetTaskDuration(TASK_INFO& task, int64_t seconds) {
    task.end = task.start + seconds;
}

std::vector<int> TasksWithin(const std::vector<TASK_INFO>& tasks, int64_t from, int64_t to) {
    std::vector<int> shown;
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].start >= from && tasks[i].end <= to)
            shown.push_back(static_cast<int>(i));
    return shown;
}

QStringList DistinctTexts(const std::vector<TASK_INFO>& tasks, const std::vector<int>& shown,
                          QString TASK_INFO::*field) {
    QSet<QString> seen;
    QStringList texts;
    for (int i : shown) {
        // Every position must be valid in this same list; it is not checked.
        const QString& text = tasks[size_t(i)].*field;
        if (!seen.contains(text)) {
            seen.insert(text);
            texts << text;
        }
    }
    std::sort(texts.begin(), texts.end()); // code unit order, as a case-sensitive compare
    return texts;
}

TASK_INFO NewTask(int64_t now) {
    TASK_INFO task;
    task.start = now;
    task.end = now;
    task.colour = kWhite;
    return task;
}

QString TaskMailBody(const TASK_INFO& task) {
    // Escaping comes first, or the <br> tags added below would be escaped as well. "\r\n" is
    // reduced before "\n" is replaced, so no "\r" of a pair stays: "a<b\r\nc" becomes
    // "a&lt;b<br>\nc".
    QString description = task.description.toHtmlEscaped();
    description.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    description.replace(u'\n', QLatin1String("<br>\n"));
    return FormatLocalTime(QStringLiteral("<br>From: %d %b %Y %H:%M:%S<br>\n"), task.start) +
           FormatLocalTime(QStringLiteral("To: %d %b %Y %H:%M:%S<br>\n"), task.end) + description;
}

} // namespace quill
