/*
 * Builds a small modal form that shows user and server as fixed text and takes a password. The
 * caller runs exec() and, on acceptance, reads the password from the edit while the dialog still
 * exists.
 */
#include "accounts/ui/CPWDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quill {

namespace {

// Read-only rather than disabled, so the text can still be selected and copied.
QLineEdit* readOnlyEdit(const QString& text, const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

CPWDialog::CPWDialog(const QString& userName, const QString& server, QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("Mailbox connect"));
    auto* who = new QHBoxLayout;
    who->addWidget(readOnlyEdit(userName, QStringLiteral("userName"), this));
    who->addWidget(new QLabel(QStringLiteral("@"), this));
    who->addWidget(readOnlyEdit(server, QStringLiteral("server"), this));
    passwordEdit_ = new QLineEdit(this);
    passwordEdit_->setObjectName(QStringLiteral("password"));
    passwordEdit_->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CPWDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CPWDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Please enter the password for "), this));
    layout->addLayout(who);
    layout->addWidget(passwordEdit_);
    layout->addWidget(buttons);
    // The two read-only edits were created earlier and come first in the tab order; without this
    // call the focus would start in one of them.
    passwordEdit_->setFocus();
}

QString CPWDialog::password() const {
    return passwordEdit_->text();
}

} // namespace quill
