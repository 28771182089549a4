#pragma once

#include <QValidator>

class QLineEdit;

namespace quill {

// A server port as it is typed: empty (the protocol's usual port) or a number from 1 to 65535. A
// keystroke that would make anything else is refused, and the reason shown beside the field.
class PortValidator : public QValidator {
    Q_OBJECT
public:
    explicit PortValidator(QLineEdit* edit);
    State validate(QString& input, int& position) const override;

    // The reason shown when a keystroke is refused.
    static QString refusalText();

private:
    QLineEdit* edit_;
};

} // namespace quill
