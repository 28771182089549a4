#pragma once

#include <QTableView>

namespace quill {

class ContactGridModel;
class ContactStore;

// The Contacts pane: the contact grid, edited in place. It follows the address book (a sender
// added, a status changed), but never while a cell is being edited: the rebuild waits until the
// edit is done, so the text being typed is not lost.
class CContactListWnd : public QTableView {
    Q_OBJECT
public:
    explicit CContactListWnd(ContactStore& contacts, QWidget* parent = nullptr);
    ~CContactListWnd() override;

    ContactGridModel* contactModel() const { return model_; }
    // Reads the address book anew now, or once the edit under way is done.
    void rebuildSoon();
    // "Show contact details...": the contact dialog on that contact.
    void showDetails(int contact);

signals:
    // "New mail..." on a contact's row.
    void newMailRequested(const QString& address);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    ContactStore& contacts_;
    ContactGridModel* model_;
    bool rebuildPending_ = false;
};

} // namespace quill
