#pragma once

#include "accounts/AccountEditing.h"
#include "compose/SignatureInfo.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace quill {

// The controls of the Accounts dialog that show one account. Typing an address proposes servers and
// user name; clicking a TLS box proposes its port; "Advanced..." edits the separate SMTP credentials.
class CAccountFieldsForm : public QWidget {
    Q_OBJECT
public:
    CAccountFieldsForm(const std::vector<SIGNATURE_INO>& signatures, const QStringList& templates,
                       QWidget* parent = nullptr);

    void showFields(const QString& accountName, const AccountFields& fields);
    AccountFields fields() const;
    // Sets the three ports from the TLS boxes, as for a new account.
    void proposeDefaultPorts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* addEdit(const char* objectName);
    QCheckBox* addCheck(const QString& text, const char* objectName);
    QComboBox* addCombo(const QStringList& items, const char* objectName);
    QWidget* identityGroup();
    QWidget* serverGroup();
    QWidget* credentialsGroup();
    QWidget* typeGroup();
    QWidget* specialGroup(const std::vector<SIGNATURE_INO>& signatures, const QStringList& templates);

    void proposeFromAddress(const QString& address);
    void editSmtpCredentials();

    QLineEdit* accountName_;
    QLineEdit* displayName_;
    QLineEdit* emailAddress_;
    QLineEdit* replyAddress_;
    QLineEdit* pop3Server_;
    QLineEdit* pop3Port_;
    QCheckBox* pop3Ssl_;
    QLineEdit* imapServer_;
    QLineEdit* imapPort_;
    QCheckBox* imapSsl_;
    QLineEdit* smtpServer_;
    QLineEdit* smtpPort_;
    QCheckBox* smtpSsl_;
    QCheckBox* smtpAuth_;
    QLineEdit* userName_;
    QLineEdit* password_;
    QCheckBox* savePassword_;
    QComboBox* authMethod_;
    QRadioButton* radioPop3_;
    QRadioButton* radioImap_;
    QComboBox* signature_;
    QComboBox* template_;
    QCheckBox* leaveOnServer_;
    QString smtpUser_;
    QString smtpPassword_;
    bool proposing_ = false; // the last address change filled the proposed fields
};

} // namespace quill
