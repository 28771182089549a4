/*
 * Edits the caller's signatures in place, without a working copy. shown_ is the position of the
 * signature whose values stand in the controls, or -1 for none; keepEdits() writes them back and
 * has to run before shown_ moves on. filling_ is raised while code fills the list or the controls,
 * so that the resulting change signals are not taken for edits by the user. Adding and removing go
 * through refill(), which rebuilds the list and ends in showRow().
 */
#include "compose/ui/CSignatureDlg.h"

#include "app/StringTable.h"
#include "app/TextIds.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quill {

CSignatureDlg::CSignatureDlg(std::vector<SIGNATURE_INO>& signatures, std::function<bool()> save,
                             std::function<void(int)> removed, QWidget* parent)
    : QDialog(parent), signatures_(signatures), save_(std::move(save)), removed_(std::move(removed)) {
    setWindowTitle(tr("Signatures"));
    setObjectName(QStringLiteral("signaturesDialog"));
    list_ = new QTableWidget(0, 1, this);
    list_->setObjectName(QStringLiteral("signatureList"));
    list_->setHorizontalHeaderLabels({LoadText(text::kName)});
    list_->setColumnWidth(0, 400);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    list_->setShowGrid(true);

    useText_ = new QRadioButton(tr("Use text"), this);
    useText_->setObjectName(QStringLiteral("useText"));
    useFile_ = new QRadioButton(tr("Use a file"), this);
    useFile_->setObjectName(QStringLiteral("useFile"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("signatureText"));
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("signatureFile"));
    browse_ = new QPushButton(QStringLiteral("..."), this);
    browse_->setObjectName(QStringLiteral("browse"));
    auto* add = new QPushButton(tr("Add new"), this);
    add->setObjectName(QStringLiteral("addSignature"));
    auto* remove = new QPushButton(tr("Remove selected"), this);
    remove->setObjectName(QStringLiteral("removeSignature"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto* grid = new QGridLayout;
    grid->addWidget(useText_, 0, 0, 1, 2);
    grid->addWidget(text_, 1, 0, 1, 2);
    grid->addWidget(useFile_, 2, 0, 1, 2);
    grid->addWidget(file_, 3, 0);
    grid->addWidget(browse_, 3, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(remove);
    listButtons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(listButtons);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // The order matters: keepEdits() still works on the signature being left, the save then
    // includes those edits, and only afterwards does showRow() overwrite the controls.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (filling_)
            return;
        keepEdits();
        save_();
        showRow(row);
    });
    // Names go straight into the vector as soon as a cell is edited; keepEdits() does not handle
    // them. Placing items in refill() raises this signal too, which filling_ filters out.
    connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const int index = item->data(Qt::UserRole).toInt();
        if (!filling_ && index >= 0 && size_t(index) < signatures_.size())
            signatures_[size_t(index)].signatureName = item->text();
    });
    // One connection covers both choices: radio buttons with the same parent exclude each other,
    // so picking the file unchecks this one and toggles it as well.
    connect(useText_, &QRadioButton::toggled, this, [this] {
        keepEdits();
        updateEnabled();
    });
    connect(add, &QPushButton::clicked, this, &CSignatureDlg::addSignature);
    connect(remove, &QPushButton::clicked, this, &CSignatureDlg::removeSignature);
    connect(browse_, &QPushButton::clicked, this, &CSignatureDlg::chooseFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSignatureDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSignatureDlg::reject);
    resize(480, 420);
    refill(0);
}

void CSignatureDlg::refill(int select) {
    filling_ = true;
    list_->setRowCount(int(signatures_.size()));
    for (size_t i = 0; i < signatures_.size(); ++i) {
        auto* item = new QTableWidgetItem(signatures_[i].signatureName);
        item->setData(Qt::UserRole, int(i));
        list_->setItem(int(i), 0, item);
    }
    filling_ = false;
    // Positions may have shifted, so the controls no longer belong to the old shown_. After C is
    // removed from A, B, C, D, position 2 is D while the controls still hold C's text; with -1,
    // the keepEdits() set off by the selection below copies nothing.
    shown_ = -1;
    if (select >= 0 && select < list_->rowCount())
        list_->setCurrentCell(select, 0);
    // Called directly because no signal comes when the wanted cell is already the current one.
    // With an empty list the row is -1, which clears and disables the controls.
    showRow(list_->currentRow());
}

// A row outside the list is treated as no selection: the controls are filled from an empty
// signature and updateEnabled() greys them out.
void CSignatureDlg::showRow(int row) {
    filling_ = true;
    shown_ = row >= 0 && size_t(row) < signatures_.size() ? row : -1;
    const SIGNATURE_INO empty;
    const SIGNATURE_INO& signature = shown_ >= 0 ? signatures_[size_t(shown_)] : empty;
    (signature.useFile != 0 ? useFile_ : useText_)->setChecked(true);
    text_->setPlainText(signature.signatureText);
    file_->setText(signature.signatureFile);
    filling_ = false;
    // Needed even when the radio buttons did not change, as then no toggled signal comes to do it.
    updateEnabled();
}

void CSignatureDlg::updateEnabled() {
    const bool valid = shown_ >= 0;
    useText_->setEnabled(valid);
    useFile_->setEnabled(valid);
    text_->setEnabled(valid && useText_->isChecked());
    file_->setEnabled(valid && useFile_->isChecked());
}

// Stores the text and the file path whichever of them is in use, so switching between the two
// choices loses neither.
void CSignatureDlg::keepEdits() {
    if (filling_ || shown_ < 0 || size_t(shown_) >= signatures_.size())
        return;
    SIGNATURE_INO& signature = signatures_[size_t(shown_)];
    signature.useFile = useFile_->isChecked() ? 1 : 0;
    signature.signatureText = text_->toPlainText();
    signature.signatureFile = file_->text();
}

void CSignatureDlg::addSignature() {
    // Must come before refill(), which resets shown_ and reloads the controls.
    keepEdits();
    SIGNATURE_INO signature;
    // Numbered by the size after adding: with two signatures in the list, the new one gets 3.
    signature.signatureName = FormatText(text::kNewSignatureName, {QString::number(signatures_.size() + 1)});
    signatures_.push_back(signature);
    refill(int(signatures_.size()) - 1);
}

void CSignatureDlg::removeSignature() {
    if (shown_ < 0)
        return;
    if (QMessageBox::question(this, windowTitle(), LoadText(text::kDeleteSignatureQuestion),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const int removed = shown_;
    signatures_.erase(signatures_.begin() + removed);
    // Comes before refill(), whose change of the current cell can set off a save; positions kept
    // elsewhere have to be renumbered by then.
    if (removed_)
        removed_(removed);
    refill(0);
}

void CSignatureDlg::chooseFile() {
    const QString chosen = QFileDialog::getOpenFileName(this, QString(), file_->text(),
                                                        tr("TXT Files (*.txt);;HTML Files (*.html)"));
    // A cancelled chooser returns an empty string and leaves the path alone. A chosen path reaches
    // the signature with the next keepEdits().
    if (!chosen.isEmpty())
        file_->setText(chosen);
}

void CSignatureDlg::accept() {
    keepEdits();
    // A failed save is reported, and the dialog closes all the same; the edits remain in the
    // caller's list.
    if (!save_())
        QMessageBox::critical(this, windowTitle(), LoadText(text::kSignatureError));
    QDialog::accept();
}

} // namespace quill
