/*
 * An editable combo box with a completer of its own, for a field that holds several recipients.
 * While the user types, the completer filters the contacts by the last entry alone, the delegate
 * draws the matches in two halves, and the chosen one is merged into the existing text.
 */
#include "compose/ui/RecipientField.h"

#include "compose/ComposeRules.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPainter>
#include <QStringListModel>
#include <QStyledItemDelegate>

namespace quill {

namespace {

// Completes the entry after the last separator and keeps the earlier ones.
class RecipientCompleter : public QCompleter {
public:
    // The line edit owns both the completer and its model, so edit_ stays valid as long as the
    // completer is in use.
    RecipientCompleter(const QStringList& entries, QLineEdit* edit)
        : QCompleter(new QStringListModel(entries, edit), edit), edit_(edit) {
        setCaseSensitivity(Qt::CaseInsensitive);
        setFilterMode(Qt::MatchContains);
    }

    // A single path element makes QCompleter match against a flat list, with the filter text taken
    // from the last entry only.
    QStringList splitPath(const QString& path) const override { return {RecipientFilterText(path)}; }
    // QLineEdit replaces its whole text with this result, so it has to contain the earlier
    // recipients as well.
    QString pathFromIndex(const QModelIndex& index) const override {
        return CompleteRecipient(edit_->text(), index.data().toString());
    }

private:
    QLineEdit* edit_;
};

// A row: the name in the left half, the address part ("<...>") in grey in the right half.
class RecipientRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString text = row.text;
        row.text.clear();
        // The style draws the row with its text removed, which leaves the selection background;
        // the two parts are painted over it.
        row.widget->style()->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
        const qsizetype bracket = text.indexOf(u'<');
        const QRect area = option.rect.adjusted(4, 0, -4, 0);
        painter->save();
        if (bracket < 0) {
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignLeft, text);
        } else {
            // With an area 200 wide starting at 4, the name gets 4 to 103 and the address starts
            // at 104.
            QRect left = area, right = area;
            left.setWidth(area.width() / 2);
            right.setLeft(area.left() + area.width() / 2);
            painter->drawText(left, Qt::AlignVCenter | Qt::AlignLeft, text.left(bracket).trimmed());
            painter->setPen(QColor(128, 128, 128));
            painter->drawText(right, Qt::AlignVCenter | Qt::AlignLeft, text.mid(bracket));
        }
        painter->restore();
    }
};

} // namespace

RecipientField::RecipientField(const QStringList& contactEntries, QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    addItems(contactEntries);
    // Adding items to the empty box selects the first contact, so the selection and text are
    // cleared for the field to start empty.
    setCurrentIndex(-1);
    setEditText(QString());
    auto* completer = new RecipientCompleter(contactEntries, lineEdit());
    completer->popup()->setItemDelegate(new RecipientRowDelegate(completer->popup()));
    // The combo box's own completer would replace the whole text.
    setCompleter(nullptr);
    lineEdit()->setCompleter(completer);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The height is fixed by equal minimum and maximum, while the width may still grow beyond the
// minimum.
void RecipientField::setPopupSize(const QSize& size) {
    QAbstractItemView* popup = lineEdit()->completer()->popup();
    popup->setMinimumSize(size);
    popup->setMaximumHeight(size.height());
}

} // namespace quill
