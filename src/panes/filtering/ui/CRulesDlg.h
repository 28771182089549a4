#pragma once

#include "accounts/AccountInfo.h"
#include "filtering/RuleInfo.h"
#include "store/MailFolder.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace quill {

// The rules dialog: a new rule is put together from an account (or all accounts), a field, an
// operator, a text and a folder of that account, and appended to the list; the selected rule can
// be deleted, which writes rules.dat. OK and Cancel both keep what was added.
class CRulesDlg : public QDialog {
    Q_OBJECT
public:
    // `save` writes the rule list to rules.dat.
    CRulesDlg(std::vector<RULE_INFO>& rules, const std::vector<ACCOUNT_INFO>& accounts,
              const std::vector<MAIL_FOLDER>& folders, std::function<bool()> save, QWidget* parent = nullptr);

private:
    void fillFolders();
    void fillList();
    void applyRule();
    void deleteSelectedRule();
    QString chosenAccountName() const;

    std::vector<RULE_INFO>& rules_;
    const std::vector<ACCOUNT_INFO>& accounts_;
    // A copy: the window may build its folder list anew while the dialog is open.
    const std::vector<MAIL_FOLDER> folders_;
    std::function<bool()> save_;
    QComboBox* account_;
    QComboBox* field_;
    QComboBox* operator_;
    QLineEdit* text_;
    QComboBox* folder_;
    QTableWidget* list_;
};

} // namespace quill
