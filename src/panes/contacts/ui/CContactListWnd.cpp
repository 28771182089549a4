/*
 * Shows the contacts in a table, edits them in place and offers a context menu for a new mail or
 * the contact dialog. ContactGridModel supplies the rows and writes the edits; the delegate
 * provides special editors for the group and the notes. Store signals arrive queued at
 * rebuildSoon, which resets the model or, during an edit, only sets rebuildPending_. closeEditor
 * then makes up for the postponed rebuild. The column layout is read from the settings on
 * construction and written back on destruction.
 */
#include "contacts/ui/CContactListWnd.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "contacts/ContactStore.h"
#include "contacts/ui/CContactDialog.h"
#include "contacts/ui/ContactGridModel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStyledItemDelegate>
#include <algorithm>

namespace quill {

namespace {

constexpr char kLayoutKey[] = "ContactList/Header";

// The Group cell: typed, or picked from the groups of all rows. The Notation cell: free notes of
// several lines and any length (Return breaks the line; leaving the cell keeps the text).
class ContactCellDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the model because the drop-down needs its groups, which the index
    // passed to createEditor does not offer.
    ContactCellDelegate(ContactGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (index.column() == ContactGridModel::kNotationColumn) {
            auto* notes = new QPlainTextEdit(parent);
            notes->setObjectName(QStringLiteral("notationEditor"));
            // Tab leaves the notes instead of typing a tab character into them.
            notes->setTabChangesFocus(true);
            return notes;
        }
        if (index.column() != ContactGridModel::kGroupColumn)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        // The list is read when the editor is created, so a group entered in another row before
        // that is already offered.
        box->addItems(model_.groups());
        // A picked group is written at once, without waiting for the cell to be left. The cast is
        // needed because createEditor is const while the signal commitData is not.
        connect(box, &QComboBox::activated, this,
                [this, box] { emit const_cast<ContactCellDelegate*>(this)->commitData(box); });
        return box;
    }
    // An editable combo box takes text that is not among its entries, so the cell's present group
    // shows in either case.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(index.data(Qt::EditRole).toString());
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(editor))
            notes->setPlainText(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // The text goes through the model's setData, which passes it on to the address book.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText(), Qt::EditRole);
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(editor))
            model->setData(index, notes->toPlainText(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        if (!qobject_cast<QPlainTextEdit*>(editor))
            return QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        // Room for a few lines below the cell's top.
        QRect area = option.rect;
        // At least six lines, but never less than the cell: with a line spacing of 16, a cell 30
        // high gets an editor of 96, and one 120 high keeps 120.
        area.setHeight(std::max(area.height(), editor->fontMetrics().lineSpacing() * 6));
        editor->setGeometry(area);
    }

private:
    ContactGridModel& model_;
};

} // namespace

CContactListWnd::CContactListWnd(ContactStore& contacts, QWidget* parent)
    : QTableView(parent), contacts_(contacts) {
    setObjectName(QStringLiteral("PaneContent5001"));
    model_ = new ContactGridModel(contacts, this);
    setModel(model_);
    // The view does not take ownership of a delegate; the parent passed here is what deletes it.
    setItemDelegate(new ContactCellDelegate(*model_, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(true);
    // Widths for the first five columns; the rest get 150. Column 4 is 50 wide, column 5 is 150.
    const int widths[] = {250, 300, 150, 150, 50};
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnWidth(column, column < 5 ? widths[column] : 150);
    // Must follow setModel and the default widths, since it overrides them. With nothing saved yet
    // the state is empty, restoreState changes nothing and the defaults stand.
    horizontalHeader()->restoreState(appSettings().value(QLatin1String(kLayoutKey)).toByteArray());

    // Queued, so the model is reset from the event loop and not inside the store's call that
    // raised the signal.
    connect(&contacts, &ContactStore::contactAdded, this, &CContactListWnd::rebuildSoon,
            Qt::QueuedConnection);
    connect(&contacts, &ContactStore::statusChanged, this, &CContactListWnd::rebuildSoon,
            Qt::QueuedConnection);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex cell = indexAt(at);
        // Outside the rows the index is invalid and its row is -1, for which rowContact returns
        // null.
        const CONTACT_INFO* contact = model_->rowContact(cell.row());
        if (!cell.isValid() || !contact)
            return;
        setCurrentIndex(cell);
        // Taken before the menu runs: a rebuild meanwhile may move the rows.
        const QString address = contact->fields[CONTACT_INFO::EMail];
        const int contactIndex = model_->contactAt(cell.row());
        QMenu menu(this);
        QAction* newMail = menu.addAction(QIcon(QStringLiteral(":/icons/mail-new.svg")), tr("New mail...."));
        newMail->setStatusTip(LoadText(5014));
        QAction* details =
            menu.addAction(QIcon(QStringLiteral(":/icons/account.svg")), tr("Show contact details..."));
        details->setStatusTip(LoadText(5016));
        // The menu runs its own event loop, in which a queued rebuild can replace the snapshot
        // that contact points into; after this line only the copies are used. A dismissed menu
        // returns null and matches neither action.
        QAction* chosen = menu.exec(viewport()->mapToGlobal(at));
        if (chosen == newMail)
            emit newMailRequested(address);
        else if (chosen == details)
            showDetails(contactIndex);
    });
}

// The header is a child widget and still exists here; it is deleted only afterwards, by the base
// class.
CContactListWnd::~CContactListWnd() {
    appSettings().setValue(QLatin1String(kLayoutKey), horizontalHeader()->saveState());
}

// Rebuilds whatever the dialog's result, because moving between contacts writes them even when the
// dialog ends with Cancel.
void CContactListWnd::showDetails(int contact) {
    CContactDialog dialog(contacts_, contact, this);
    dialog.exec();
    rebuildSoon(); // the dialog changed the contacts in place
}

// Resetting the model would close an open editor, so during an edit the wish is only noted.
// Several requests in that time end in one rebuild.
void CContactListWnd::rebuildSoon() {
    if (state() == QAbstractItemView::EditingState) {
        rebuildPending_ = true;
        return;
    }
    rebuildPending_ = false;
    model_->rebuild();
}

void CContactListWnd::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The base class goes first because it ends the editing state that rebuildSoon tests. If the
    // hint makes it open the next cell's editor, rebuildSoon sees an edit again and keeps the
    // rebuild pending.
    QTableView::closeEditor(editor, hint);
    if (rebuildPending_)
        rebuildSoon();
}

} // namespace quill
