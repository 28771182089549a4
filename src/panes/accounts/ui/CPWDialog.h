#pragma once

#include <QDialog>

class QLineEdit;

namespace quill {

// "Mailbox connect": asks for the password of a user on a server, starting empty.
class CPWDialog : public QDialog {
    Q_OBJECT
public:
    CPWDialog(const QString& userName, const QString& server, QWidget* parent = nullptr);

    QString password() const;

private:
    QLineEdit* passwordEdit_;
};

} // namespace quill
