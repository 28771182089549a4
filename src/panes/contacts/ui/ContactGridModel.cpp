/*
 * Presents the address book as a flat, editable table without the blocked contacts. rebuild copies
 * the book into snapshot_ and lists in rows_ the positions to show; reads go from row to position
 * to snapshot. An edit goes to the store first and then into the snapshot, so both agree without a
 * rebuild. kColumns ties each column to its field and title.
 */
#include "contacts/ui/ContactGridModel.h"

#include "app/StringTable.h"
#include "contacts/ContactStore.h"

#include <QSet>
#include <algorithm>

namespace quill {

namespace {

// The columns: the field each shows and the text of its title.
struct Column {
    CONTACT_INFO::Field field;
    int title;
};
// The order here is the model's column order. Moving an entry also means adjusting kGroupColumn
// and kNotationColumn, by which the delegate chooses its editors; the assertions below stop the
// build if they disagree.
constexpr Column kColumns[] = {
    {CONTACT_INFO::Name, 166},          {CONTACT_INFO::EMail, 168},
    {CONTACT_INFO::Group, 169},         {CONTACT_INFO::Street, 170},
    {CONTACT_INFO::Zip, 171},           {CONTACT_INFO::City, 172},
    {CONTACT_INFO::Phone, 173},         {CONTACT_INFO::Mobile, 174},
    {CONTACT_INFO::Fax, 175},           {CONTACT_INFO::BusinessEMail, 176},
    {CONTACT_INFO::BusinessPhone, 177}, {CONTACT_INFO::BusinessMobile, 178},
    {CONTACT_INFO::BusinessFax, 179},   {CONTACT_INFO::BusinessStreet, 180},
    {CONTACT_INFO::BusinessZip, 181},   {CONTACT_INFO::BusinessCity, 182},
    {CONTACT_INFO::Notation, 183},
};
constexpr int kColumnCount = int(std::size(kColumns));
static_assert(kColumns[ContactGridModel::kGroupColumn].field == CONTACT_INFO::Group);
static_assert(kColumns[ContactGridModel::kNotationColumn].field == CONTACT_INFO::Notation);

} // namespace

ContactGridModel::ContactGridModel(ContactStore& contacts, QObject* parent)
    : QAbstractTableModel(parent), contacts_(contacts) {
    rebuild();
}

// Rows and positions differ once a contact is blocked: with contacts 0, 1 and 2 and 1 blocked,
// rows_ is {0, 2}, so row 1 is contact 2. The reset calls must enclose the change, since views
// drop their indexes on them.
void ContactGridModel::rebuild() {
    beginResetModel();
    snapshot_ = contacts_.contacts();
    rows_.clear();
    for (size_t i = 0; i < snapshot_.size(); ++i)
        if (snapshot_[i].status != CONTACT_INFO::Blocked)
            rows_.push_back(static_cast<int>(i));
    endResetModel();
}

int ContactGridModel::contactAt(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[size_t(row)] : -1;
}

// The pointer leads into snapshot_ and holds only until the next rebuild.
const CONTACT_INFO* ContactGridModel::rowContact(int row) const {
    const int contact = contactAt(row);
    return contact >= 0 ? &snapshot_[size_t(contact)] : nullptr;
}

// Walks rows_, so a group that only blocked contacts have is not offered. Contacts without a group
// contribute one empty entry.
QStringList ContactGridModel::groups() const {
    QSet<QString> seen;
    QStringList groups;
    for (int contact : rows_) {
        const QString& group = snapshot_[size_t(contact)].fields[CONTACT_INFO::Group];
        if (!seen.contains(group)) {
            seen.insert(group);
            groups << group;
        }
    }
    std::sort(groups.begin(), groups.end());
    return groups;
}

// A table has no child rows, so any valid parent has none.
int ContactGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ContactGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

// Display and edit roles give the same text, so an editor starts with what the cell shows.
QVariant ContactGridModel::data(const QModelIndex& index, int role) const {
    const CONTACT_INFO* contact = rowContact(index.row());
    if (!contact || index.column() < 0 || index.column() >= kColumnCount ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return contact->fields[size_t(kColumns[index.column()].field)];
}

// The position comes from the snapshot and must still mean the same contact in the store.
bool ContactGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const int contact = contactAt(index.row());
    if (role != Qt::EditRole || contact < 0 || index.column() < 0 || index.column() >= kColumnCount)
        return false;
    const CONTACT_INFO::Field field = kColumns[index.column()].field;
    const QString text = value.toString();
    // Unchanged text counts as success but writes, saves and signals nothing, as when a cell is
    // opened and left again.
    if (snapshot_[size_t(contact)].fields[size_t(field)] == text)
        return true;
    // If the store refuses the text, the snapshot keeps the old one and the cell goes on showing
    // it.
    if (!contacts_.SetContactField(size_t(contact), field, text))
        return false;
    snapshot_[size_t(contact)].fields[size_t(field)] = text;
    // A group is kept at once; other texts go with the next save of the address book.
    if (field == CONTACT_INFO::Group)
        contacts_.save();
    emit dataChanged(index, index);
    return true;
}

QVariant ContactGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnCount)
        return {};
    return LoadText(kColumns[section].title);
}

Qt::ItemFlags ContactGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
}

} // namespace quill
