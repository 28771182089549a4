#pragma once

#include <QDialog>

class QLineEdit;

namespace quill {

// "Advanced": the separate SMTP user name and password of an account. Empty ones make the SMTP
// login use the account's POP3/IMAP credentials.
class CSMTPCreDlg : public QDialog {
    Q_OBJECT
public:
    CSMTPCreDlg(const QString& userName, const QString& password, QWidget* parent = nullptr);

    QString userName() const;
    QString password() const;

private:
    QLineEdit* userEdit_;
    QLineEdit* passwordEdit_;
};

} // namespace quill
