#pragma once

#include "accounts/AccountInfo.h"
#include "compose/SignatureInfo.h"

#include <QDialog>
#include <vector>

class QTableWidget;

namespace quill {

class CAccountFieldsForm;

// "Accounts": edits the account list in place. Changing the selection stores the shown fields into the
// shown account and shows the selected one; Close stores and accepts; Escape rejects without storing
// the fields shown at that moment. Inserting an account creates its directory in the data root,
// deleting one removes that directory. Opened with an empty list it asks for a first account at once
// and ends as rejected when there still is none.
class CAccountsDlg : public QDialog {
    Q_OBJECT
public:
    CAccountsDlg(std::vector<ACCOUNT_INFO>& accounts, const std::vector<SIGNATURE_INO>& signatures,
                 const QStringList& templateNames, const QString& dataRoot, int preselectedIndex,
                 QWidget* parent = nullptr);

private:
    void refillList();
    void selectAccount(int index);
    void showAccount(int index);
    void storeShown();
    void insertAccount();
    void deleteAccount();
    void storeAndClose();

    std::vector<ACCOUNT_INFO>& accounts_;
    QString dataRoot_;
    QTableWidget* list_;
    CAccountFieldsForm* form_;
    int shown_ = -1; // the account the form shows
};

} // namespace quill
