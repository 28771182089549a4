/*
 * Checks the task calculations on plain values, without a window or file. Times are whole seconds
 * built from local dates, so expected results can be written as clock times. Functions that pick
 * tasks work with positions in the given vector.
 */
#include "tasks/TaskOperations.h"
#include "app/DateFormat.h"

#include <gtest/gtest.h>

using namespace quill;

namespace {

TASK_INFO task(int64_t start, int64_t end, const QString& location = {}, const QString& category = {}) {
    TASK_INFO t;
    t.start = start;
    t.end = end;
    t.location = location;
    t.category = category;
    return t;
}

} // namespace

TEST(TaskOperations, DurationsSplitAndMoveWithTheStart) {
    const int64_t tenOClock = LocalTimeToSeconds(2026, 12, 14, 10, 0, 0);
    TASK_INFO meeting = task(tenOClock, tenOClock + 90 * 60);
    const DurationParts parts = SplitDuration(meeting.end - meeting.start);
    EXPECT_EQ(parts.days, 0);
    EXPECT_EQ(parts.hours, 1);
    EXPECT_EQ(parts.minutes, 30);
    EXPECT_EQ(parts.seconds, 0);
    // 183845 seconds in all, with a different value in each part so that swapped units would show.
    const DurationParts long_ = SplitDuration(2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_EQ(long_.days, 2);
    EXPECT_EQ(long_.hours, 3);
    EXPECT_EQ(long_.minutes, 4);
    EXPECT_EQ(long_.seconds, 5);

    // Moving the start to 14:00 moves the end to 15:30.
    MoveTaskStart(meeting, LocalTimeToSeconds(2026, 12, 14, 14, 0, 0));
    // The 5400-second length is kept, not the old end.
    EXPECT_EQ(meeting.end, LocalTimeToSeconds(2026, 12, 14, 15, 30, 0));
    // A length of 2 days.
    SetTaskDuration(meeting, DurationSecondsFromDays(2.0));
    EXPECT_EQ(meeting.end - meeting.start, 172800);
    // Fractions of days round to the nearest second, either way.
    EXPECT_EQ(DurationSecondsFromDays(1.0 / 86400 * 1.6), 2);
    // -1.6 seconds must give -2; adding a half and truncating would give -1.
    EXPECT_EQ(DurationSecondsFromDays(-1.0 / 86400 * 1.6), -2);
}

TEST(TaskOperations, TheCalendarShowsTasksWhollyWithinTheDays) {
    const int64_t day = LocalTimeToSeconds(2026, 12, 14, 0, 0, 0);
    // The last second belongs to the range, so a task ending exactly then still counts.
    const int64_t dayEnd = LocalTimeToSeconds(2026, 12, 14, 23, 59, 59);
    const std::vector<TASK_INFO> tasks = {
        task(day + 9 * 3600, day + 10 * 3600),  // inside
        task(day + 23 * 3600, day + 25 * 3600), // runs into the next day
        task(day - 3600, day + 3600),           // starts the day before
        task(day, dayEnd),                      // the whole day
    };
    // Task 1 ends at 01:00 the next day and drops out; task 3 touches both limits and stays.
    EXPECT_EQ(TasksWithin(tasks, day, dayEnd), (std::vector<int>{0, 3}));
}

TEST(TaskOperations, ADropDownOffersTheDistinctTextsOfItsColumnSorted) {
    const std::vector<TASK_INFO> tasks = {task(0, 0, "Work", "b"), task(0, 0, "home", "a"),
                                          task(0, 0, "Work", "a"), task(0, 0, "Berlin", "c")};
    // Capitals sort first, so "Work" precedes "home".
    EXPECT_EQ(DistinctTexts(tasks, {0, 1, 2, 3}, &TASK_INFO::location),
              (QStringList{"Berlin", "Work", "home"}));
    // Only the listed rows count: "c" belongs to task 3 and is absent.
    EXPECT_EQ(DistinctTexts(tasks, {0, 2}, &TASK_INFO::category), (QStringList{"a", "b"}));
}

TEST(TaskOperations, AMailedTaskEscapesItsDescriptionAndKeepsItsLines) {
    // Set first, since the expected body has English labels and month names.
    setInterfaceLanguage(Language::English);
    TASK_INFO t = task(LocalTimeToSeconds(2026, 3, 5, 9, 30, 0), LocalTimeToSeconds(2026, 3, 5, 11, 0, 15));
    t.description = "Bring <b>slides</b> & notes\nRoom 4";
    // Escaping has to precede the line breaks, or the added <br> would itself become &lt;br&gt;.
    EXPECT_EQ(TaskMailBody(t), "<br>From: 05 Mar 2026 09:30:00<br>\nTo: 05 Mar 2026 11:00:15<br>\n"
                               "Bring &lt;b&gt;slides&lt;/b&gt; &amp; notes<br>\nRoom 4");
    EXPECT_EQ(NewTask(1000).end, 1000);
}
