/*
 * Edits a length of time as two fields, a day count and a time of day, that together stand for one
 * number of seconds. The seconds are split on the way in and added up on the way out, and grid
 * cells get their text from the same split.
 */
#include "tasks/ui/DurationEdit.h"

#include "tasks/TaskOperations.h"

#include <QHBoxLayout>
#include <QSpinBox>
#include <QTimeEdit>

namespace quill {

DurationEdit::DurationEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("durationEdit"));
    days_ = new QSpinBox(this);
    days_->setObjectName(QStringLiteral("durationDays"));
    days_->setRange(0, 99999);
    days_->setSuffix(tr(" d"));
    time_ = new QTimeEdit(this);
    time_->setObjectName(QStringLiteral("durationTime"));
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(days_);
    layout->addWidget(time_, 1);
    setFocusProxy(days_);
}

int64_t DurationEdit::seconds() const {
    // With 1 day and 01:30:00 this is 86400 + 5400 = 91800. The day is widened to 64 bits before
    // the multiplication, because 99999 days in seconds exceed 32 bits.
    return int64_t(days_->value()) * 86400 + time_->time().msecsSinceStartOfDay() / 1000;
}

void DurationEdit::setSeconds(int64_t seconds) {
    // A negative length is shown as zero, and the spin box caps the days at 99999.
    const DurationParts parts = SplitDuration(std::max<int64_t>(seconds, 0));
    days_->setValue(static_cast<int>(parts.days));
    time_->setTime(QTime(int(parts.hours), int(parts.minutes), int(parts.seconds)));
}

QString DurationText(int64_t seconds) {
    const DurationParts parts = SplitDuration(seconds);
    return QStringLiteral("%1 %2 %3:%4:%5")
        .arg(parts.days)
        .arg(DurationEdit::tr("d"))
        .arg(parts.hours, 2, 10, QChar(u'0'))
        .arg(parts.minutes, 2, 10, QChar(u'0'))
        .arg(parts.seconds, 2, 10, QChar(u'0'));
}

} // namespace quill
