/*
 * Edits the caller's account vector through a one-column list and a field form that shows one
 * account at a time. The index shown_ ties the two together: it says into which element the form's
 * fields are written back. A user's selection runs through selectAccount, which stores the old
 * account before loading the new one, while showAccount loads without storing. Whoever changes the
 * vector must refill the list before selecting a row. The vector is held by reference, so it has
 * to outlive the dialog.
 */
#include "accounts/ui/CAccountsDlg.h"

#include "accounts/AccountDirectories.h"
#include "accounts/AccountEditing.h"
#include "accounts/ui/CAccountFieldsForm.h"
#include "accounts/ui/CAddAccountDlg.h"
#include "app/StringTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace quill {

namespace {

int message(QWidget* parent, QMessageBox::Icon icon, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    QMessageBox box(icon, LoadText(101), text, buttons, parent);
    return box.exec();
}

// Auto-default is off so that a focused Insert or Delete button does not take over the Enter key
// from the default button, Close.
QPushButton* button(const QString& text, const char* objectName, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setAutoDefault(false);
    return b;
}

} // namespace

CAccountsDlg::CAccountsDlg(std::vector<ACCOUNT_INFO>& accounts, const std::vector<SIGNATURE_INO>& signatures,
                           const QStringList& templateNames, const QString& dataRoot, int preselectedIndex,
                           QWidget* parent)
    : QDialog(parent), accounts_(accounts), dataRoot_(dataRoot) {
    setWindowTitle(tr("Accounts"));
    list_ = new QTableWidget(0, 1, this);
    list_->setObjectName(QStringLiteral("accountList"));
    list_->setHorizontalHeaderLabels({LoadText(315)});
    list_->setColumnWidth(0, 180);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setFixedWidth(200);
    form_ = new CAccountFieldsForm(signatures, QStringList{QStringLiteral("Default")} + templateNames, this);

    auto* insert = button(tr("Insert new account"), "insertAccount", this);
    auto* remove = button(tr("Delete account"), "deleteAccount", this);
    auto* close = button(tr("Close"), "close", this);
    close->setDefault(true);
    connect(insert, &QPushButton::clicked, this, &CAccountsDlg::insertAccount);
    connect(remove, &QPushButton::clicked, this, &CAccountsDlg::deleteAccount);
    connect(close, &QPushButton::clicked, this, &CAccountsDlg::storeAndClose);
    // Row -1 means that the table has no current cell, and the row already shown needs no reload;
    // both are ignored.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row != shown_)
            selectAccount(row);
    });

    auto* upper = new QHBoxLayout;
    upper->addWidget(list_);
    upper->addWidget(form_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addLayout(buttons);

    refillList();
    if (accounts_.empty()) {
        // Runs once the dialog is up, so that the name dialog opens on top of it.
        QTimer::singleShot(0, this, [this] {
            insertAccount();
            // Cancelling the name dialog leaves the vector empty, and there is no account the form
            // could show.
            if (accounts_.empty())
                reject();
        });
        return;
    }
    // An index out of range falls back to the first account: with 3 accounts, 2 is kept, while 3
    // and -1 become 0.
    const bool valid = preselectedIndex >= 0 && preselectedIndex < static_cast<int>(accounts_.size());
    showAccount(valid ? preselectedIndex : 0);
}

void CAccountsDlg::refillList() {
    // Changing the row count can move the current cell. With signals on, that would run
    // selectAccount and store the form into whichever account shown_ happens to name at that
    // moment.
    const QSignalBlocker blocker(list_);
    list_->setRowCount(static_cast<int>(accounts_.size()));
    for (int row = 0; row < list_->rowCount(); ++row)
        list_->setItem(row, 0, new QTableWidgetItem(accounts_[row].accountName));
}

void CAccountsDlg::selectAccount(int index) {
    storeShown();
    showAccount(index);
}

// Loads the form from the vector and drops edits not stored yet. The index must be valid, as it is
// used unchecked.
void CAccountsDlg::showAccount(int index) {
    shown_ = index;
    form_->showFields(accounts_[index].accountName, ShownFields(accounts_[index]));
    const QSignalBlocker blocker(list_);
    list_->setCurrentCell(index, 0);
}

void CAccountsDlg::storeShown() {
    // shown_ is -1 until a first account is shown, so inserting into an empty list stores nothing
    // here.
    if (shown_ >= 0)
        StoreFields(form_->fields(), accounts_[shown_]);
}

void CAccountsDlg::insertAccount() {
    QString name;
    for (;;) {
        CAddAccountDlg nameDialog(name, this);
        if (nameDialog.exec() != QDialog::Accepted)
            return;
        // Kept outside the loop so that the next name dialog starts with the text just refused.
        name = nameDialog.name();
        const NameClaim claim = ClaimAccountName(accounts_, dataRoot_, name);
        if (claim == NameClaim::Forbidden) { // said why, and asked again until the user cancels
            message(this, QMessageBox::Critical, LoadText(324) + u'\n' + ForbiddenAccountNameReason(name));
            continue;
        }
        if (claim == NameClaim::Accepted ||
            message(this, QMessageBox::Warning, LoadText(184),
                    QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore) == QMessageBox::Ignore)
            break;
    }
    // Appending leaves the existing indexes as they were, so shown_ still names the account whose
    // fields selectAccount stores two lines below.
    accounts_.push_back(NewAccount(DistinctAccountName(accounts_, dataRoot_, name)));
    refillList();
    selectAccount(static_cast<int>(accounts_.size()) - 1);
    form_->proposeDefaultPorts();
}

void CAccountsDlg::deleteAccount() {
    if (!CanDeleteAccount(accounts_)) {
        message(this, QMessageBox::Critical, LoadText(159));
        return;
    }
    if (message(this, QMessageBox::Question, FormatText(157, {accounts_[shown_].accountName}),
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!DeleteAccount(accounts_, static_cast<std::size_t>(shown_), dataRoot_)) {
        message(this, QMessageBox::Critical, LoadText(158));
        return;
    }
    // The account that moves up into the gap is shown next, or the new last one: deleting index 2
    // of 3 gives min(2, 1) = 1, deleting index 0 gives 0.
    const int next = std::min(shown_, static_cast<int>(accounts_.size()) - 1);
    refillList();
    // Not selectAccount: the form still holds the deleted account's fields, and storing them would
    // overwrite the account that now has this index.
    showAccount(next);
}

void CAccountsDlg::storeAndClose() {
    storeShown();
    accept();
}

} // namespace quill
