#pragma once

#include "tasks/TaskInfo.h"

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace quill {

enum TaskColumn {
    kTaskSubject = 0,
    kTaskLocation,
    kTaskCategory,
    kTaskColour,
    kTaskStart,
    kTaskDuration,
    kTaskDescription,
    kTaskColumnCount
};

// The task grid's rows: every task, or those within a range of days, in list order. Each cell
// edits its task's field at once and the list is saved after every change.
class TaskListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `save` writes the task list.
    TaskListModel(std::vector<TASK_INFO>& tasks, std::function<bool()> save, QObject* parent = nullptr);

    // Shows every task, or only those wholly within [from, to].
    void showAll();
    void showWithin(int64_t from, int64_t to);
    // The rows again, after the list changed elsewhere (the dialog, new, delete).
    void refresh();
    // The task of a grid row; -1 for none.
    int taskAt(int row) const;
    int rowOfTask(int task) const;
    // The texts a Location or Category cell offers: the distinct ones of the rows shown.
    QStringList choicesFor(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::vector<TASK_INFO>& tasks_;
    std::function<bool()> save_;
    std::optional<std::pair<int64_t, int64_t>> range_;
    std::vector<int> shown_;
};

} // namespace quill
