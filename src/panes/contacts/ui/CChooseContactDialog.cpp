/*
 * Lets the user put together a recipient list from contacts and groups, starting from the text of
 * an address field. The data is in book_ and recipients_; the tree rows are just views that carry
 * an index into one of them. Buttons, double clicks, the Delete key and drops all end in the same
 * add and remove methods, which change recipients_ and then rebuild its list with
 * fillRecipients(). The caller reads the outcome from recipientAddresses().
 */
#include "contacts/ui/CChooseContactDialog.h"

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "contacts/RecipientChooser.h"
#include "shell/DialogPlacement.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quill {

namespace {

// Makes one of the dialog's lists. The name is both the object name and the settings key under
// which the destructor saves the header, so renaming a list loses its stored layout.
QTreeWidget* list(const QStringList& columns, const char* name, QWidget* parent) {
    auto* view = new QTreeWidget(parent);
    view->setObjectName(QLatin1String(name));
    view->setHeaderLabels(columns);
    view->setRootIsDecorated(false);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setAllColumnsShowFocus(true);
    view->header()->setSectionsMovable(true);
    view->setSortingEnabled(true);
    // Column -1 means no sorting, so rows keep the order in which they are added until a header is
    // clicked.
    view->sortByColumn(-1, Qt::AscendingOrder);
    // Each list keeps its column widths and order between openings.
    const QSettings settings = appSettings();
    // The header state includes the sort column, so it is restored after the default above. With
    // nothing stored, the array is empty, restoreState() fails and the defaults stay.
    view->header()->restoreState(
        settings.value(QStringLiteral("ListControls/") + QLatin1String(name)).toByteArray());
    return view;
}

// The fields must follow the order of the column headings set in the constructor. The index goes
// with the row because sorting moves rows away from their position in the vector.
QTreeWidgetItem* contactRow(const CONTACT_INFO& contact, int index) {
    auto* item = new QTreeWidgetItem({contact.fields[CONTACT_INFO::Name], contact.fields[CONTACT_INFO::EMail],
                                      contact.fields[CONTACT_INFO::Group], ShownPhone(contact)});
    item->setData(0, Qt::UserRole, index);
    return item;
}

// Returns the stored indexes in the order shown, which need not be ascending: if a sorted list
// shows index 2 above index 0 and both are selected, the result is {2, 0}.
std::vector<int> selectedIndexes(const QTreeWidget* view) {
    std::vector<int> indexes;
    for (int row = 0; row < view->topLevelItemCount(); ++row)
        if (view->topLevelItem(row)->isSelected())
            indexes.push_back(view->topLevelItem(row)->data(0, Qt::UserRole).toInt());
    return indexes;
}

} // namespace

// recipients_ is parsed against the member book_, since the parameter has been moved from by then;
// book_ must therefore be declared before recipients_ in the class.
CChooseContactDialog::CChooseContactDialog(const QString& field, std::vector<CONTACT_INFO> book,
                                           QWidget* parent)
    : QDialog(parent), book_(std::move(book)), recipients_(ParseChooserRecipients(field, book_)) {
    setWindowTitle(tr("Please choose the recipient(s)"));
    setObjectName(QStringLiteral("chooseContactDialog"));
    const QStringList columns{LoadText(text::kName), LoadText(text::kEMail), LoadText(text::kGroup),
                              LoadText(text::kPhone)};
    recipientList_ = list(columns, "RecipientListCtrl", this);
    contactList_ = list(columns, "ContactListCtrl", this);
    groupList_ = list({LoadText(text::kGroup)}, "GroupListCtrl", this);
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("groupFilter"));
    // The value -1 marks "All". fillContacts() tests this value and not the text, so a group that
    // happens to have the same name still filters.
    filter_->addItem(LoadText(text::kAll), -1);
    for (const auto& [group, first] : ContactGroups(book_)) {
        filter_->addItem(group, first);
        auto* item = new QTreeWidgetItem({group});
        item->setData(0, Qt::UserRole, first);
        groupList_->addTopLevelItem(item);
    }
    filter_->model()->sort(0);
    // "All", wherever it sorts ("Accounting" comes before it): the list opens with every contact,
    // and the box says so.
    filter_->setCurrentIndex(filter_->findData(-1));

    auto* remove = new QPushButton(tr("Remove selected"), this);
    remove->setObjectName(QStringLiteral("removeRecipients"));
    auto* addContacts = new QPushButton(tr("Add selected"), this);
    addContacts->setObjectName(QStringLiteral("addContacts"));
    auto* addGroups = new QPushButton(tr("Add selected"), this);
    addGroups->setObjectName(QStringLiteral("addGroups"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    // Frames a list with its button at the right and, if given, an extra control above it. Without
    // one, row 0 of the grid stays empty and takes no space.
    const auto box = [this](const QString& title, QWidget* content, QWidget* extra, QWidget* button) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        if (extra)
            grid->addWidget(extra, 0, 0);
        grid->addWidget(content, 1, 0);
        grid->addWidget(button, 1, 1, Qt::AlignTop);
        return group;
    };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box(tr("Recipient (s)"), recipientList_, nullptr, remove), 1);
    layout->addWidget(box(tr("Contactlist"), contactList_, filter_, addContacts), 2);
    layout->addWidget(box(tr("Groups"), groupList_, nullptr, addGroups), 1);
    layout->addWidget(buttons);

    connect(remove, &QPushButton::clicked, this, &CChooseContactDialog::removeSelectedRecipients);
    connect(addContacts, &QPushButton::clicked, this, &CChooseContactDialog::addSelectedContacts);
    connect(addGroups, &QPushButton::clicked, this, &CChooseContactDialog::addSelectedGroups);
    connect(contactList_, &QTreeWidget::itemDoubleClicked, this, &CChooseContactDialog::addSelectedContacts);
    connect(groupList_, &QTreeWidget::itemDoubleClicked, this, &CChooseContactDialog::addSelectedGroups);
    // Connected only after the box is filled and sorted, so those steps do not refill the contact
    // list each time; the first fill is the explicit call at the end of the constructor.
    connect(filter_, &QComboBox::currentIndexChanged, this, &CChooseContactDialog::fillContacts);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Contacts and groups dragged onto the recipients are added as by their buttons.
    for (QTreeWidget* source : {contactList_, groupList_})
        source->setDragEnabled(true);
    recipientList_->setAcceptDrops(true);
    // Drag events arrive at the viewport and key presses at the list itself, so the filter is
    // needed on both.
    recipientList_->viewport()->installEventFilter(this);
    recipientList_->installEventFilter(this);

    resize(560, 600);
    KeepPlacement(this, QStringLiteral("ChooseContact-Window"));
    fillContacts();
    fillRecipients();
}

// Runs however the dialog was closed, so the layout of the lists is kept after Cancel too.
CChooseContactDialog::~CChooseContactDialog() {
    QSettings settings = appSettings();
    for (const QTreeWidget* view : {recipientList_, contactList_, groupList_})
        settings.setValue(QStringLiteral("ListControls/") + view->objectName(), view->header()->saveState());
}

QString CChooseContactDialog::recipientAddresses() const {
    return RecipientAddresses(recipients_);
}

// Rebuilds all rows, which renews their indexes after recipients_ has changed. This also deletes
// the old items and with them the selection, so callers must read the selection first.
void CChooseContactDialog::fillRecipients() {
    recipientList_->clear();
    for (size_t i = 0; i < recipients_.size(); ++i)
        recipientList_->addTopLevelItem(contactRow(recipients_[i], int(i)));
}

// Rows carry the index into book_, not their place in the filtered result, so adding works the
// same under any filter. A null filter string stands for all contacts.
void CChooseContactDialog::fillContacts() {
    const QString filter = filter_->currentData().toInt() == -1 ? QString() : filter_->currentText();
    contactList_->clear();
    for (const int i : FilteredContacts(book_, filter))
        contactList_->addTopLevelItem(contactRow(book_[size_t(i)], i));
}

void CChooseContactDialog::addSelectedContacts() {
    AddContactRecipients(recipients_, book_, selectedIndexes(contactList_));
    fillRecipients();
}

void CChooseContactDialog::addSelectedGroups() {
    QStringList groups;
    for (const QTreeWidgetItem* item : groupList_->selectedItems())
        groups << item->text(0);
    AddGroupRecipients(recipients_, book_, groups);
    fillRecipients();
}

// Removes the selected recipients and keeps the keyboard position, so that Delete can be followed
// by further keys.
void CChooseContactDialog::removeSelectedRecipients() {
    // The current row is noted before the rebuild deletes its item; it is -1 if there is none.
    const int focused = recipientList_->indexOfTopLevelItem(recipientList_->currentItem());
    RemoveRecipients(recipients_, selectedIndexes(recipientList_));
    fillRecipients();
    // The same row becomes current again, or the last one if the list got shorter: with row 4
    // focused and three rows left, min(4, 2) gives row 2. An empty list or no earlier row gives
    // -1, for which there is no item. NoUpdate moves the focus without selecting the row.
    if (QTreeWidgetItem* item =
            recipientList_->topLevelItem(std::min(focused, recipientList_->topLevelItemCount() - 1)))
        recipientList_->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
}

// Handles Delete in the recipient list and drags over it; a result of true keeps the list from
// processing the event itself.
bool CChooseContactDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == recipientList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removeSelectedRecipients();
        return true;
    }
    if (watched == recipientList_->viewport() &&
        (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
         event->type() == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        // Drags from anywhere but the two source lists are left to the list's normal handling.
        if (drop->source() != contactList_ && drop->source() != groupList_)
            return false;
        // With a copy action, the source list does not remove the dragged rows when the drag ends.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The dropped data is not read: the dragged rows are the source's selection, so the drop
        // does the same as that list's button.
        if (event->type() == QEvent::Drop)
            drop->source() == contactList_ ? addSelectedContacts() : addSelectedGroups();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quill
