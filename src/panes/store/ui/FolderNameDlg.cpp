/*
 * Asks for a folder name in a single field and closes with OK only when the name holds more than
 * blanks.
 */
#include "store/ui/FolderNameDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace quill {

FolderNameDlg::FolderNameDlg(const QString& caption, const QString& name, QWidget* parent) : QDialog(parent) {
    setWindowTitle(caption);
    edit_ = new QLineEdit(name, this);
    edit_->setObjectName(QStringLiteral("folderName"));
    edit_->setMinimumWidth(260);
    // The given name starts selected, so typing replaces it.
    edit_->selectAll();
    auto* form = new QFormLayout;
    form->addRow(tr("Foldername"), edit_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString FolderNameDlg::name() const {
    // Blanks around the name are kept: the trimming in accept() serves the check alone.
    return edit_->text();
}

// The OK button is connected to QDialog::accept, which is virtual, so it arrives here; returning
// without the base call keeps the dialog open.
void FolderNameDlg::accept() {
    if (edit_->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, windowTitle(), tr("A folder needs a name."));
        edit_->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace quill
