#pragma once

#include <QDialog>

class QLineEdit;

namespace quill {

// "Add new user account": asks for the name of a new account. The Accounts dialog judges the name.
class CAddAccountDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddAccountDlg(const QString& name, QWidget* parent = nullptr);

    QString name() const;

private:
    QLineEdit* nameEdit_;
};

} // namespace quill
