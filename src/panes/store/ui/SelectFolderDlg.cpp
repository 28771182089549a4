/*
 * Lets the user pick a target folder from a tree and keeps OK disabled while the current entry is
 * no folder or is the source folder. The dialog works on its own copy of the tree, so the indexes
 * in the view keep matching tree_.folders. Both the OK state and the caller's answer come from
 * selectedFolder().
 */
#include "store/ui/SelectFolderDlg.h"

#include "shell/DialogPlacement.h"
#include "shell/FolderTreeWidget.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quill {

SelectFolderDlg::SelectFolderDlg(const FolderTree& tree, const QString& sourceFolderPath, QWidget* parent)
    : QDialog(parent), tree_(tree), sourcePath_(sourceFolderPath) {
    setWindowTitle(tr("Select folder"));
    view_ = new FolderTreeWidget(this);
    view_->setAcceptDrops(false);
    view_->populate(tree_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setObjectName(QStringLiteral("ok"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(view_, &QTreeWidget::currentItemChanged, this, &SelectFolderDlg::updateOk);
    // A double click does not pass through the OK button, so its state is checked here.
    connect(view_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (ok_->isEnabled())
            accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addWidget(buttons);
    resize(340, 440);
    // The view was filled before the signal was connected, so the first state is set by hand.
    updateOk();
    KeepPlacement(this, QStringLiteral("SelectFolder-Window"));
}

MAIL_FOLDER SelectFolderDlg::selectedFolder() const {
    const int index = FolderTreeWidget::folderIndexOf(view_->currentItem());
    // With no usable folder index the answer is a folder of level -1, which updateOk() tests for.
    if (index < 0 || index >= static_cast<int>(tree_.folders.size())) {
        MAIL_FOLDER none;
        none.level = -1;
        return none;
    }
    return tree_.folders[static_cast<size_t>(index)];
}

void SelectFolderDlg::updateOk() {
    const MAIL_FOLDER folder = selectedFolder();
    ok_->setEnabled(folder.level >= 0 && folder.path != sourcePath_);
}

} // namespace quill
