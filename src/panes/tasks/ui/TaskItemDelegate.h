#pragma once

#include <QStyledItemDelegate>

namespace quill {

class TaskListModel;

// The task grid's cell editors: drop-downs of the column's texts for Location and Category, a
// colour chooser, a date-time editor for Start, days and a time for Duration, text for the rest.
class TaskItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TaskItemDelegate(TaskListModel& model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TaskListModel& model_;
};

} // namespace quill
