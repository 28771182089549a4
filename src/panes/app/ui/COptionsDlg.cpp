/*
 * Asks for automatic mail checking and its interval, and lets OK through only when the interval
 * parses as a whole number. The tick is read straight from the check box, whereas the interval is
 * kept in a member that changes only on a successful OK. Callers should therefore take both values
 * after the dialog was accepted.
 */
#include "app/ui/COptionsDlg.h"

#include "app/ReceiveTimer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace quill {

COptionsDlg::COptionsDlg(bool checkForInboxUpdates, int intervalMinutes, QWidget* parent)
    : QDialog(parent), minutes_(intervalMinutes) {
    setWindowTitle(tr("Options"));
    auto* group = new QGroupBox(tr("Mailbox"), this);
    check_ = new QCheckBox(tr("Automatically check for incoming POP3 mails every "), group);
    check_->setObjectName(QStringLiteral("checkForInboxUpdates"));
    check_->setChecked(checkForInboxUpdates);
    minutesEdit_ = new QLineEdit(QString::number(intervalMinutes), group);
    minutesEdit_->setObjectName(QStringLiteral("intervalMinutes"));
    minutesEdit_->setMaximumWidth(60);
    auto* row = new QHBoxLayout(group);
    row->addWidget(check_);
    row->addWidget(minutesEdit_);
    row->addWidget(new QLabel(tr("minutes."), group));
    row->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK goes to this class's own accept, which can refuse and keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

bool COptionsDlg::checkForInboxUpdates() const {
    return check_->isChecked();
}

void COptionsDlg::accept() {
    bool ok = false;
    // Surrounding blanks are tolerated: " 15 " gives 15, while an empty field or "1.5" fails and
    // returns the user to the selected text.
    const int minutes = minutesEdit_->text().trimmed().toInt(&ok);
    if (!ok) {
        QMessageBox::warning(this, windowTitle(), tr("Please enter an integer."));
        minutesEdit_->setFocus();
        minutesEdit_->selectAll();
        return;
    }
    // The stored interval is what this function returns, so it can differ from the number typed.
    minutes_ = CheckIntervalMinutes(minutes); // 0 would poll without pause
    QDialog::accept();
}

} // namespace quill
