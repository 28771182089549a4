/*
 * Presents the task list as a table through a list of indexes: each row holds the position of its
 * task in the shared vector. Without a range the rows are all positions in order; with one they
 * are those the range lets through. Reads and edits go from row to task and then straight to the
 * task's fields, and an edit is followed by a save. Whoever adds or removes tasks in the vector
 * must call a refreshing method afterwards, since the indexes do not follow by themselves.
 */
#include "tasks/ui/TaskListModel.h"

#include "app/DateFormat.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "tasks/TaskOperations.h"
#include "tasks/ui/DurationEdit.h"

#include <QColor>
#include <QDateTime>
#include <numeric>

namespace quill {

namespace {

// Red is in the lowest byte, then green, then blue: 0x336699 gives red 0x99, green 0x66 and blue
// 0x33.
QColor colourOf(uint32_t rgb) {
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

// The reverse of colourOf(). Alpha is not stored, and the top byte is zero.
uint32_t rgbOf(const QColor& colour) {
    return uint32_t(colour.red()) | (uint32_t(colour.green()) << 8) | (uint32_t(colour.blue()) << 16);
}

} // namespace

TaskListModel::TaskListModel(std::vector<TASK_INFO>& tasks, std::function<bool()> save, QObject* parent)
    : QAbstractTableModel(parent), tasks_(tasks), save_(std::move(save)) {
    refresh();
}

void TaskListModel::showAll() {
    range_.reset();
    refresh();
}

void TaskListModel::showWithin(int64_t from, int64_t to) {
    // The range is remembered, so a later refresh() applies the same filter to the changed list.
    range_ = std::make_pair(from, to);
    refresh();
}

void TaskListModel::refresh() {
    // The reset brackets the change of rows, so that views drop the indexes they hold instead of
    // using them on other tasks.
    beginResetModel();
    if (range_) {
        shown_ = TasksWithin(tasks_, range_->first, range_->second);
    } else {
        shown_.resize(tasks_.size());
        std::iota(shown_.begin(), shown_.end(), 0);
    }
    endResetModel();
}

int TaskListModel::taskAt(int row) const {
    if (row < 0 || row >= static_cast<int>(shown_.size()))
        return -1;
    const int task = shown_[size_t(row)];
    // Guards against a list that has become shorter since the last refresh: with rows 0 to 4 and
    // one task erased, row 4 gives -1. It cannot tell that the other rows may now mean a
    // neighbouring task.
    return task < static_cast<int>(tasks_.size()) ? task : -1;
}

int TaskListModel::rowOfTask(int task) const {
    for (size_t row = 0; row < shown_.size(); ++row)
        if (shown_[row] == task)
            return static_cast<int>(row);
    // The task is not among the rows, for instance because the range leaves it out.
    return -1;
}

QStringList TaskListModel::choicesFor(int column) const {
    return DistinctTexts(tasks_, shown_,
                         column == kTaskLocation ? &TASK_INFO::location : &TASK_INFO::category);
}

int TaskListModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int TaskListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kTaskColumnCount;
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const {
    const int task = taskAt(index.row());
    if (!index.isValid() || task < 0)
        return {};
    const TASK_INFO& t = tasks_[size_t(task)];
    const bool edit = role == Qt::EditRole;
    // The colour cell is painted through its background and has no display text; only the edit
    // role hands the colour out as a value.
    if (role == Qt::BackgroundRole && index.column() == kTaskColour)
        return colourOf(t.colour);
    if (role != Qt::DisplayRole && !edit)
        return {};
    switch (index.column()) {
    case kTaskSubject:
        return t.subject;
    case kTaskLocation:
        return t.location;
    case kTaskCategory:
        return t.category;
    case kTaskColour:
        return edit ? QVariant(colourOf(t.colour)) : QVariant();
    case kTaskStart: {
        return edit ? QVariant(QDateTime::fromSecsSinceEpoch(t.start))
                    : QVariant(FormatLocalTime(QStringLiteral("%d.%m.%Y %H:%M"), t.start));
    }
    case kTaskDuration:
        // The duration is not stored but is the end minus the start. For 5400 seconds an editor
        // gets 5400 and the cell reads "0 d 01:30:00".
        return edit ? QVariant(qlonglong(t.end - t.start)) : QVariant(DurationText(t.end - t.start));
    case kTaskDescription:
        // Line breaks and runs of blanks become single blanks in the cell, while the editor gets
        // the description unchanged.
        return edit ? t.description : t.description.simplified();
    default:
        return {};
    }
}

bool TaskListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int task = taskAt(index.row());
    if (role != Qt::EditRole || task < 0)
        return false;
    TASK_INFO& t = tasks_[size_t(task)];
    switch (index.column()) {
    case kTaskSubject:
        t.subject = value.toString();
        break;
    case kTaskLocation:
        t.location = value.toString();
        break;
    case kTaskCategory:
        t.category = value.toString();
        break;
    case kTaskColour:
        t.colour = rgbOf(value.value<QColor>());
        break;
    case kTaskStart:
        // Start and duration go through the task operations rather than a plain assignment,
        // because the start and the end together make up the duration shown.
        MoveTaskStart(t, value.toDateTime().toSecsSinceEpoch());
        break;
    case kTaskDuration:
        SetTaskDuration(t, value.toLongLong());
        break;
    case kTaskDescription:
        t.description = value.toString();
        break;
    default:
        return false;
    }
    save_(); // every change is kept at once
    // The whole row is reported as changed. The rows themselves stay: a task moved out of the
    // range is still listed until the next refresh.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kTaskColumnCount - 1));
    return true;
}

QVariant TaskListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kTaskColumnCount)
        return {};
    // The order must match TaskColumn, since the section number is the index here.
    const int ids[kTaskColumnCount] = {text::kTaskSubjectColumn,    text::kTaskLocationColumn,
                                       text::kTaskCategoryColumn,   text::kTaskColourColumn,
                                       text::kTaskStartColumn,      text::kTaskDurationColumn,
                                       text::kTaskDescriptionColumn};
    return LoadText(ids[section]);
}

Qt::ItemFlags TaskListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

} // namespace quill
