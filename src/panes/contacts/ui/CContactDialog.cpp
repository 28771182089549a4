/*
 * Edits the contacts of an address book one at a time, in two groups of text boxes. The
 * constructor makes one Box per shown field, and load and store both walk that list, so a field is
 * read and written by being in it. After construction contact_ changes only in moveTo, which
 * stores the shown texts, switches and loads. A contact is known by its position in the store,
 * which the combo box entries carry as their data. The flags loading_ and typing_ keep the combo
 * box and the loading from setting each other off.
 */
#include "contacts/ui/CContactDialog.h"

#include "app/StringTable.h"
#include "contacts/ContactStore.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quill {

// The combo box is filled before its signals are connected, so filling it moves to no contact; the
// load at the end shows the requested one. A position outside the address book leaves the text
// boxes empty.
CContactDialog::CContactDialog(ContactStore& contacts, int contact, QWidget* parent)
    : QDialog(parent), contacts_(contacts), contact_(contact) {
    setWindowTitle(tr("Contact"));
    setObjectName(QStringLiteral("contactDialog"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));

    // Builds one titled group and appends a Box to boxes_ for each row. The group box is the
    // parent of the edits and deletes them, so a Box holds plain pointers.
    const auto group = [this](const QString& title,
                              std::initializer_list<std::pair<CONTACT_INFO::Field, QString>> rows) {
        auto* box = new QGroupBox(title, this);
        auto* form = new QFormLayout(box);
        for (const auto& [field, label] : rows) {
            // Exactly one of line and lines gets set below. Box::text and Box::setText test line
            // alone and otherwise use lines, so a Box with neither would follow a null pointer.
            Box entry{field};
            QWidget* edit = nullptr;
            if (field == CONTACT_INFO::Notation) { // free notes: several lines, any length
                entry.lines = new QPlainTextEdit(box);
                entry.lines->setTabChangesFocus(true);
                // Four text lines plus 12 pixels: with a line spacing of 16 the height is 4 * 16 +
                // 12 = 76. Longer notes scroll.
                entry.lines->setFixedHeight(entry.lines->fontMetrics().lineSpacing() * 4 + 12);
                edit = entry.lines;
            } else {
                entry.line = new QLineEdit(box);
                edit = entry.line;
            }
            edit->setObjectName(QStringLiteral("field%1").arg(int(field)));
            form->addRow(label, edit);
            boxes_.push_back(entry);
        }
        return box;
    };
    QGroupBox* personal = group(tr("Private"), {{CONTACT_INFO::Name, LoadText(166)},
                                                {CONTACT_INFO::EMail, LoadText(168)},
                                                {CONTACT_INFO::Street, LoadText(170)},
                                                {CONTACT_INFO::Zip, LoadText(171)},
                                                {CONTACT_INFO::City, LoadText(172)},
                                                {CONTACT_INFO::Phone, LoadText(173)},
                                                {CONTACT_INFO::Phone2, tr("Phone 2")},
                                                {CONTACT_INFO::Mobile, LoadText(174)},
                                                {CONTACT_INFO::Fax, LoadText(175)},
                                                {CONTACT_INFO::Notation, LoadText(183)}});
    QGroupBox* business = group(tr("Business"), {{CONTACT_INFO::BusinessEMail, LoadText(168)},
                                                 {CONTACT_INFO::BusinessStreet, LoadText(170)},
                                                 {CONTACT_INFO::BusinessZip, LoadText(171)},
                                                 {CONTACT_INFO::BusinessCity, LoadText(172)},
                                                 {CONTACT_INFO::BusinessPhone, LoadText(173)},
                                                 {CONTACT_INFO::BusinessPhone2, tr("Phone 2")},
                                                 {CONTACT_INFO::BusinessMobile, LoadText(174)},
                                                 {CONTACT_INFO::BusinessFax, LoadText(175)}});

    all_ = new QComboBox(this);
    all_->setObjectName(QStringLiteral("allContacts"));
    // Editable so that typing can search. NoInsert keeps Return from adding the typed text as an
    // entry of its own, which would carry no contact position.
    all_->setEditable(true);
    all_->setInsertPolicy(QComboBox::NoInsert);
    const std::vector<CONTACT_INFO> list = contacts_.contacts();
    // The position goes in as item data, and the handlers below read it from there instead of
    // relying on the entry's index.
    for (size_t i = 0; i < list.size(); ++i)
        all_->addItem(QStringLiteral("%1 <%2>").arg(list[i].fields[CONTACT_INFO::Name],
                                                    list[i].fields[CONTACT_INFO::EMail]),
                      static_cast<int>(i));
    auto* previous = new QPushButton(QIcon(QStringLiteral(":/icons/up.svg")), tr("Previous"), this);
    previous->setObjectName(QStringLiteral("previousContact"));
    auto* next = new QPushButton(QIcon(QStringLiteral(":/icons/down.svg")), tr("Next"), this);
    next->setObjectName(QStringLiteral("nextContact"));
    // Push buttons in a dialog are auto-default unless told otherwise; without this, Previous or
    // Next could become the default button.
    for (QPushButton* b : {previous, next})
        b->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(all_, 1);
    top->addWidget(previous);
    top->addWidget(next);
    auto* groups = new QHBoxLayout;
    groups->addWidget(personal);
    groups->addWidget(business);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    resize(720, sizeHint().height());

    // The number of contacts when the dialog opens; both buttons wrap around at it.
    const int count = static_cast<int>(list.size());
    // From the first contact, or from none (-1), this goes to the last: with 3 contacts, 0 leads
    // to 2.
    connect(previous, &QPushButton::clicked, this, [this, count] {
        if (count > 0)
            moveTo(contact_ <= 0 ? count - 1 : contact_ - 1);
    });
    // From the last contact this goes to the first: with 3 contacts, 2 + 1 >= 3 gives 0. From none
    // (-1) it also gives 0.
    connect(next, &QPushButton::clicked, this, [this, count] {
        if (count > 0)
            moveTo(contact_ + 1 >= count ? 0 : contact_ + 1);
    });
    connect(all_, &QComboBox::activated, this, [this](int entry) { moveTo(all_->itemData(entry).toInt()); });
    // Typing goes to the first contact whose entry starts with the text.
    connect(all_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // While load sets the current entry the text changes too; without loading_ that change
        // would be taken for typing and searched for.
        if (loading_ || text.isEmpty())
            return;
        const int entry = all_->findText(text, Qt::MatchStartsWith);
        // No move when the match is the contact already shown, so further letters that still fit
        // it do not store and load it again.
        if (entry >= 0 && all_->itemData(entry).toInt() != contact_) {
            typing_ = true; // the typed text stays in the box
            moveTo(all_->itemData(entry).toInt());
            typing_ = false;
        }
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CContactDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CContactDialog::reject);
    load(contact_);
}

// Reads whichever of the two edits this Box has.
QString CContactDialog::Box::text() const {
    return line ? line->text() : lines->toPlainText();
}

void CContactDialog::Box::setText(const QString& text) const {
    if (line)
        line->setText(text);
    else
        lines->setPlainText(text);
}

// Shows a contact's texts and selects its entry in the combo box. A position outside the address
// book changes nothing.
void CContactDialog::load(int contact) {
    // Read anew on each load, so texts stored by an earlier move appear when the user comes back
    // to that contact.
    const std::vector<CONTACT_INFO> list = contacts_.contacts();
    if (contact < 0 || size_t(contact) >= list.size())
        return;
    for (const Box& box : boxes_)
        box.setText(list[size_t(contact)].fields[size_t(box.field)]);
    // Selecting the entry would replace the few letters typed so far with the whole entry.
    if (typing_)
        return;
    loading_ = true;
    if (all_->currentIndex() != all_->findData(contact))
        all_->setCurrentIndex(all_->findData(contact));
    loading_ = false;
}

// Writes the text of each box, changed or not, into the contact at contact_; with no valid contact
// it does nothing.
void CContactDialog::store() {
    if (contact_ < 0 || size_t(contact_) >= contacts_.size())
        return;
    for (const Box& box : boxes_)
        contacts_.SetContactField(size_t(contact_), box.field, box.text());
}

// The order matters: store writes to contact_, so switching first would put the old contact's
// texts into the new one.
void CContactDialog::moveTo(int contact) {
    store();
    contact_ = contact;
    load(contact_);
}

void CContactDialog::accept() {
    store();
    QDialog::accept();
}

void CContactDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape stay in the dialog: only OK and Cancel close it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Accepting the key ends its handling here. QDialog's own handler would press the default
        // button on Enter and reject the dialog on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace quill
