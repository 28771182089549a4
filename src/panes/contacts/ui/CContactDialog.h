#pragma once

#include "contacts/ContactInfo.h"

#include <QDialog>
#include <array>
#include <vector>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace quill {

class ContactStore;

// The contact dialog on one contact of the address book: its private and business texts, with
// Previous, Next and a list of all contacts to move between them. Each move and OK write the
// shown contact into the address book; Cancel leaves the shown one as it was. Enter and Escape
// do not close it.
class CContactDialog : public QDialog {
    Q_OBJECT
public:
    CContactDialog(ContactStore& contacts, int contact, QWidget* parent = nullptr);

    int currentContact() const { return contact_; }
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load(int contact);
    void store();
    void moveTo(int contact);

    // The texts the dialog shows, each tied to its field: one line, or several for the notes.
    struct Box {
        CONTACT_INFO::Field field;
        QLineEdit* line = nullptr;
        QPlainTextEdit* lines = nullptr;
        QString text() const;
        void setText(const QString& text) const;
    };
    ContactStore& contacts_;
    int contact_;
    std::vector<Box> boxes_;
    QComboBox* all_;
    bool loading_ = false;
    bool typing_ = false;
};

} // namespace quill
