#pragma once

#include "contacts/ContactInfo.h"

#include <QAbstractTableModel>
#include <vector>

namespace quill {

class ContactStore;

// The Contacts pane's rows: every contact that is not blocked, in address-book order, with its
// seventeen texts. An edited cell is written into the contact at once; a changed group also saves
// the address book.
class ContactGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ContactGridModel(ContactStore& contacts, QObject* parent = nullptr);

    // Reads the address book anew.
    void rebuild();
    // The contact of a row (its position in the address book); -1 for none.
    int contactAt(int row) const;
    const CONTACT_INFO* rowContact(int row) const;
    // The distinct groups of all rows, sorted, as the Group cell's drop-down offers them.
    QStringList groups() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The column that shows the Group, the one with a drop-down.
    static constexpr int kGroupColumn = 2;
    // The column of the free notes, edited over several lines.
    static constexpr int kNotationColumn = 16;

private:
    ContactStore& contacts_;
    std::vector<CONTACT_INFO> snapshot_; // the address book as last read
    std::vector<int> rows_;              // positions of the contacts shown
};

} // namespace quill
