/*
 * A single line edit with OK and Cancel; the text is handed back as typed, with no check here.
 */
#include "accounts/ui/CAddAccountDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quill {

CAddAccountDlg::CAddAccountDlg(const QString& name, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Add new user account"));
    // Starts with the caller's text, so a refused name can be corrected instead of typed again.
    nameEdit_ = new QLineEdit(name, this);
    nameEdit_->setObjectName(QStringLiteral("name"));
    auto* form = new QFormLayout;
    form->addRow(tr("Name"), nameEdit_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CAddAccountDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CAddAccountDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Please enter the unique name of the new account"), this));
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Reads the widget, so call it after exec() while the dialog object still exists.
QString CAddAccountDlg::name() const {
    return nameEdit_->text();
}

} // namespace quill
