/*
 * Checks the whole port text after each edit and answers Acceptable or Invalid, not Intermediate.
 */
#include "accounts/ui/PortValidator.h"

#include <QLineEdit>
#include <QToolTip>

namespace quill {

PortValidator::PortValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}

QValidator::State PortValidator::validate(QString& input, int&) const {
    if (input.isEmpty())
        return Acceptable;
    // Five characters at most keep toInt() from overflowing; refusing a leading zero also rules
    // out 0 itself.
    bool number = input.size() <= 5 && input.front() != u'0';
    for (const QChar c : input)
        number = number && c.isDigit() && c.unicode() < 128;
    if (number && input.toInt() <= 65535)
        return Acceptable;
    QToolTip::showText(edit_->mapToGlobal(QPoint(0, edit_->height())), refusalText(), edit_);
    return Invalid;
}

QString PortValidator::refusalText() {
    return tr("A port is a number from 1 to 65535.");
}

} // namespace quill
