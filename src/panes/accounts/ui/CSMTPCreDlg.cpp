/*
 * Lets the user edit a pair of SMTP credentials in two line edits. The values passed in only fill
 * the edits, so Cancel changes nothing for the caller, who reads both getters after OK.
 */
#include "accounts/ui/CSMTPCreDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace quill {

CSMTPCreDlg::CSMTPCreDlg(const QString& userName, const QString& password, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Advanced"));
    auto* group = new QGroupBox(tr("Separate SMTP credentials"), this);
    userEdit_ = new QLineEdit(userName, group);
    userEdit_->setObjectName(QStringLiteral("smtpUser"));
    passwordEdit_ = new QLineEdit(password, group);
    passwordEdit_->setObjectName(QStringLiteral("smtpPassword"));
    // Masks the display only; password() still returns the real text.
    passwordEdit_->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout(group);
    form->addRow(tr("Username"), userEdit_);
    form->addRow(tr("Password"), passwordEdit_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSMTPCreDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSMTPCreDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// Returned untrimmed and unchecked, and an empty text is a valid answer, as it is for the
// password.
QString CSMTPCreDlg::userName() const {
    return userEdit_->text();
}

QString CSMTPCreDlg::password() const {
    return passwordEdit_->text();
}

} // namespace quill
