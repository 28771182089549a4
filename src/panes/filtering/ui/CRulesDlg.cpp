/*
 * Edits the caller's rule list in place: rules_ is a reference, so an applied rule is in that list
 * at once and Cancel takes nothing back. The chosen account decides which folders are offered, and
 * applyRule() turns the state of the boxes into a rule. Table cells and folder items carry an
 * index into rules_ or folders_, not a copy of the record. The table must therefore be filled
 * again after each change to rules_, or its indices would point at the wrong rules.
 */
#include "filtering/ui/CRulesDlg.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
#include "filtering/RuleMatcher.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quill {

namespace {

// The position of a name is the value kept in a rule's matchField: From is 0, Subject 4, Message
// 5. Changing the order would show existing rules under the wrong field.
QStringList fieldNames() {
    return {CRulesDlg::tr("From"),     CRulesDlg::tr("To"),      CRulesDlg::tr("CC"),
            CRulesDlg::tr("To or CC"), CRulesDlg::tr("Subject"), CRulesDlg::tr("Message")};
}

// As with the fields, the position is the stored value, here of matchOperator: 0 contains, 1
// contains not, 2 is equal.
QStringList operatorNames() {
    return {CRulesDlg::tr("contains"), CRulesDlg::tr("contains not"), CRulesDlg::tr("is equal")};
}

// A rule may hold a value outside the names; with six fields, -1 or 6 gives an empty cell instead
// of a read past the list.
QString nameAt(const QStringList& names, int index) {
    return index >= 0 && index < names.size() ? names[index] : QString();
}

} // namespace

// `rules` and `accounts` are held by reference and must outlive the dialog.
CRulesDlg::CRulesDlg(std::vector<RULE_INFO>& rules, const std::vector<ACCOUNT_INFO>& accounts,
                     const std::vector<MAIL_FOLDER>& folders, std::function<bool()> save, QWidget* parent)
    : QDialog(parent), rules_(rules), accounts_(accounts), folders_(folders), save_(std::move(save)) {
    setWindowTitle(tr("Rules (POP3 only)"));
    setObjectName(QStringLiteral("rulesDialog"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/app.svg")));

    account_ = new QComboBox(this);
    account_->setObjectName(QStringLiteral("ruleAccount"));
    // This entry has to stay first: chosenAccountName() takes index 0 for all accounts, and the
    // first real account is at index 1.
    account_->addItem(tr("All accounts"));
    for (const ACCOUNT_INFO& account : accounts_)
        account_->addItem(account.accountName);
    field_ = new QComboBox(this);
    field_->setObjectName(QStringLiteral("ruleField"));
    field_->addItems(fieldNames());
    operator_ = new QComboBox(this);
    operator_->setObjectName(QStringLiteral("ruleOperator"));
    operator_->addItems(operatorNames());
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("ruleText"));
    folder_ = new QComboBox(this);
    folder_->setObjectName(QStringLiteral("ruleFolder"));
    auto* apply = new QPushButton(tr("Apply rule"), this);
    apply->setObjectName(QStringLiteral("applyRule"));

    auto* form = new QFormLayout;
    form->addRow(tr("Account"), account_);
    form->addRow(tr("Field"), field_);
    form->addRow(tr("Operator"), operator_);
    form->addRow(tr("Text"), text_);
    form->addRow(tr("Folder -->"), folder_);
    auto* applyRow = new QHBoxLayout;
    applyRow->addStretch();
    applyRow->addWidget(apply);
    form->addRow(applyRow);
    auto* addGroup = new QGroupBox(tr("Add new rule"), this);
    addGroup->setLayout(form);

    list_ = new QTableWidget(0, 5, this);
    list_->setObjectName(QStringLiteral("ruleList"));
    list_->setHorizontalHeaderLabels({LoadText(text::kRuleAccountColumn), LoadText(text::kRuleFieldColumn),
                                      LoadText(text::kRuleOperatorColumn), LoadText(text::kRuleTextColumn),
                                      LoadText(text::kRuleDestinationColumn)});
    // One width for each of the five columns, in the order of the cells in fillList(). The last is
    // only a start value, as that column stretches to the edge.
    const int widths[] = {100, 70, 80, 165, 150};
    for (int column = 0; column < 5; ++column)
        list_->setColumnWidth(column, widths[column]);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    auto* remove = new QPushButton(tr("Delete selected rule"), this);
    remove->setObjectName(QStringLiteral("deleteRule"));
    auto* listLayout = new QVBoxLayout;
    listLayout->addWidget(list_);
    auto* removeRow = new QHBoxLayout;
    removeRow->addStretch();
    removeRow->addWidget(remove);
    listLayout->addLayout(removeRow);
    auto* listGroup = new QGroupBox(tr("Applied rules"), this);
    listGroup->setLayout(listLayout);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(addGroup);
    layout->addWidget(listGroup, 1);
    layout->addWidget(buttons);
    resize(620, 520);

    // Connected after the accounts were added, so filling that box does not call fillFolders();
    // the first fill is the direct call below.
    connect(account_, &QComboBox::currentIndexChanged, this, &CRulesDlg::fillFolders);
    connect(apply, &QPushButton::clicked, this, &CRulesDlg::applyRule);
    connect(remove, &QPushButton::clicked, this, &CRulesDlg::deleteSelectedRule);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRulesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CRulesDlg::reject);
    fillFolders();
    fillList();
}

// For all accounts this gives the fixed name used in rules, not the label, which is translated and
// would not match from one language to another.
QString CRulesDlg::chosenAccountName() const {
    return account_->currentIndex() == 0 ? QString::fromLatin1(kAllAccountsRuleName)
                                         : account_->currentText();
}

void CRulesDlg::fillFolders() {
    folder_->clear();
    const QString account = chosenAccountName();
    // Each item keeps the folder's index in folders_, since its place in the box differs: if only
    // folders 0 and 2 belong to the account, the second item holds 2. Titles need not be unique
    // for this to work.
    for (size_t i = 0; i < folders_.size(); ++i)
        if (folders_[i].account == account)
            folder_->addItem(folders_[i].title, static_cast<int>(i));
    // With no folder for the account nothing is selected, and applyRule() then adds no rule.
    folder_->setCurrentIndex(folder_->count() > 0 ? 0 : -1);
}

void CRulesDlg::fillList() {
    list_->setRowCount(0);
    const QStringList fields = fieldNames();
    const QStringList operators = operatorNames();
    for (size_t i = 0; i < rules_.size(); ++i) {
        const RULE_INFO& rule = rules_[i];
        const int row = list_->rowCount();
        list_->insertRow(row);
        const QString cells[] = {rule.ruleAccount, nameAt(fields, rule.matchField),
                                 nameAt(operators, rule.matchOperator), rule.matchText,
                                 rule.destinationFolder};
        for (int column = 0; column < 5; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Every cell of the row gets the rule's index; deleteSelectedRule() reads it from
            // column 0.
            item->setData(Qt::UserRole, static_cast<int>(i));
            list_->setItem(row, column, item);
        }
    }
}

void CRulesDlg::applyRule() {
    // Only an entirely empty text is refused; blanks count as text and are stored as typed.
    if (text_->text().isEmpty()) {
        QMessageBox::critical(this, LoadText(101), LoadText(text::kEnterRuleText));
        return;
    }
    // An invalid QVariant would convert to 0 and so pick the first folder, hence the explicit -1
    // when no folder is selected.
    const int folderIndex = folder_->currentData().isValid() ? folder_->currentData().toInt() : -1;
    if (account_->currentIndex() < 0 || folderIndex < 0 || size_t(folderIndex) >= folders_.size())
        return;
    RULE_INFO rule;
    rule.active = 1;
    // The box positions are stored as they are, which works because the boxes are filled from the
    // same name lists that fillList() reads.
    rule.matchOperator = static_cast<int16_t>(operator_->currentIndex());
    rule.ruleAccount = chosenAccountName();
    rule.matchField = field_->currentIndex();
    rule.matchText = text_->text();
    rule.reservedTime = 0;
    rule.reservedValue = -1;
    // The rule keeps the folder's path and directory name, not its index, so it does not depend on
    // the order of folders_. The table shows the directory name, while the folder box shows the
    // title.
    rule.destinationPath = folders_[size_t(folderIndex)].path;
    rule.destinationFolder = folders_[size_t(folderIndex)].dirName;
    rules_.push_back(rule);
    fillList();
}

void CRulesDlg::deleteSelectedRule() {
    if (QMessageBox::question(this, LoadText(101), LoadText(text::kDeleteRuleQuestion),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QTableWidgetItem* item = list_->item(list_->currentRow(), 0);
    // An empty table has current row -1, for which item() returns null. A row can also be current
    // without being selected, so the selection is checked as well.
    if (!item || list_->selectedItems().isEmpty())
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || size_t(index) >= rules_.size())
        return;
    // Later rules move down by one: after deleting rule 1 of 0, 1 and 2, the former rule 2 is rule
    // 1. The indices in the table are stale until fillList() runs.
    rules_.erase(rules_.begin() + index);
    save_();
    fillList();
    if (list_->rowCount() > 0)
        list_->selectRow(0);
}

} // namespace quill
