#pragma once

#include "contacts/ContactInfo.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QTreeWidget;

namespace quill {

// The recipient chooser: the recipients a compose field holds, the address book (filtered by
// group) and its groups; contacts and whole groups are added by button, double click or by
// dragging them onto the recipients. After OK, recipientAddresses() is the field's new text.
class CChooseContactDialog : public QDialog {
    Q_OBJECT
public:
    CChooseContactDialog(const QString& field, std::vector<CONTACT_INFO> book, QWidget* parent = nullptr);
    ~CChooseContactDialog() override;

    const std::vector<CONTACT_INFO>& recipients() const { return recipients_; }
    QString recipientAddresses() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRecipients();
    void fillContacts();
    void addSelectedContacts();
    void addSelectedGroups();
    void removeSelectedRecipients();

    std::vector<CONTACT_INFO> book_;
    std::vector<CONTACT_INFO> recipients_;
    QTreeWidget* recipientList_;
    QTreeWidget* contactList_;
    QTreeWidget* groupList_;
    QComboBox* filter_;
};

} // namespace quill
