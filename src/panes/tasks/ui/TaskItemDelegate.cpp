/*
 * Gives each column of the task grid its own editor and carries values between editor and model.
 * The view calls createEditor, then setEditorData to fill the editor, and setModelData to write it
 * back; the last two tell the editors apart by widget type, not by column. Values travel in the
 * edit role, so an editor gets the raw value and not the cell's text. Colour has no cell editor
 * and is handled in editorEvent.
 */
#include "tasks/ui/TaskItemDelegate.h"

#include "tasks/ui/DurationEdit.h"
#include "tasks/ui/TaskListModel.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>

namespace quill {

TaskItemDelegate::TaskItemDelegate(TaskListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* TaskItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    switch (index.column()) {
    case kTaskLocation:
    case kTaskCategory: {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // Typed text becomes the cell's value without being added to the drop-down. The entries
        // are gathered anew from the model each time an editor opens.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(model_.choicesFor(index.column()));
        // Picking an entry is a completed edit.
        connect(box, &QComboBox::activated, this,
                [this, box] { emit const_cast<TaskItemDelegate*>(this)->commitData(box); });
        return box;
    }
    case kTaskStart: {
        auto* edit = new QDateTimeEdit(parent);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        return edit;
    }
    case kTaskDuration:
        return new DurationEdit(parent);
    case kTaskColour:
        return nullptr; // a double click opens the colour chooser
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void TaskItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QVariant value = index.data(Qt::EditRole);
    // Any widget type not named here came from the base class, which then fills it itself.
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentText(value.toString());
    else if (auto* edit = qobject_cast<QDateTimeEdit*>(editor))
        edit->setDateTime(value.toDateTime());
    else if (auto* duration = qobject_cast<DurationEdit*>(editor))
        duration->setSeconds(value.toLongLong());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TaskItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // A picked entry is committed at once, and the view commits again when the editor closes.
        // The comparison keeps that second commit, or an edit that changed nothing, from saving
        // the list again.
        if (box->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, box->currentText(), Qt::EditRole);
    } else if (auto* edit = qobject_cast<QDateTimeEdit*>(editor)) {
        model->setData(index, edit->dateTime(), Qt::EditRole);
    } else if (auto* duration = qobject_cast<DurationEdit*>(editor)) {
        // Sent as a count of seconds, the form in which the model hands the duration out for
        // editing.
        model->setData(index, qlonglong(duration->seconds()), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

bool TaskItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (index.column() == kTaskColour && event->type() == QEvent::MouseButtonDblClick) {
        const QColor chosen = QColorDialog::getColor(index.data(Qt::EditRole).value<QColor>(),
                                                     qobject_cast<QWidget*>(parent()));
        // Cancelling the chooser gives an invalid colour, and the task then keeps its own.
        if (chosen.isValid())
            model->setData(index, chosen, Qt::EditRole);
        // Reports the double click as handled, whether or not a colour was chosen.
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace quill
