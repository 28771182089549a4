/*
 * Loads and saves the task list as a version, a count and the records end to end. The reading
 * lambda and the writing loop must keep the same field order, because the records carry no field
 * names.
 */
#include "tasks/TasksFile.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

namespace quill {

ListFileResult loadTasks(const QString& path, std::vector<TASK_INFO>& tasks) {
    // One number of 4 bytes, two times of 8, five strings at 4 each and the colour with 4: 44.
    constexpr qint64 kMinRecordBytes = 4 + 8 + 8 + 5 * 4 + 4;
    return loadVersionedList(path, kTasksFileVersion, kMinRecordBytes, tasks, [](ArchiveReader& in) {
        TASK_INFO t;
        t.reservedNumber = in.readInt32();
        t.start = in.readTime64();
        t.end = in.readTime64();
        t.category = in.readString();
        t.description = in.readString();
        t.reservedText = in.readString();
        t.location = in.readString();
        t.subject = in.readString();
        t.colour = static_cast<uint32_t>(in.readInt32());
        return t;
    });
}

bool saveTasks(const QString& path, const std::vector<TASK_INFO>& tasks) {
    ArchiveWriter out;
    if (!out.open(path))
        return false;
    out.writeInt32(kTasksFileVersion);
    out.writeInt32(static_cast<int32_t>(tasks.size()));
    for (const TASK_INFO& t : tasks) {
        out.writeInt32(t.reservedNumber);
        out.writeTime64(t.start);
        out.writeTime64(t.end);
        out.writeString(t.category);
        out.writeString(t.description);
        out.writeString(t.reservedText);
        out.writeString(t.location);
        out.writeString(t.subject);
        out.writeInt32(static_cast<int32_t>(t.colour));
    }
    // The single writes are not checked, so success is what close reports.
    return out.close();
}

} // namespace quill
