#include "tasks/ui/DayRangeCalendar.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QTextCharFormat>
#include <algorithm>

namespace quill {

DayRangeCalendar::DayRangeCalendar(QWidget* parent) : QCalendarWidget(parent) {
    anchor_ = first_ = last_ = selectedDate();
    // The month view is the calendar's own table; its events tell whether Shift or a drag extends
    // (the calendar itself chooses a day only when the button comes up).
    view_ = findChild<QAbstractItemView*>();
    if (view_) {
        view_->installEventFilter(this);
        view_->viewport()->installEventFilter(this);
    }
    connect(this, &QCalendarWidget::selectionChanged, this, &DayRangeCalendar::follow);
    connect(this, &QCalendarWidget::clicked, this, [this] {
        // A plain click on the day already selected makes it the whole selection again.
        if (!extending_ && !dragged_) {
            anchor_ = selectedDate();
            choose(anchor_, anchor_);
        }
        extending_ = false;
        dragged_ = false;
        pressDay_ = QDate();
        emit daysChosen(first_, last_);
    });
}

QDate DayRangeCalendar::dayAt(const QPoint& point) const {
    const QModelIndex cell = view_ ? view_->indexAt(point) : QModelIndex();
    // The month view's rows are weeks under a row of day names, its columns days after a column
    // of week numbers where those are shown; it starts in the week before the month's first day
    // when the month starts on the first day of the week.
    const int row = cell.row() - (horizontalHeaderFormat() == NoHorizontalHeader ? 0 : 1);
    const int column = cell.column() - (verticalHeaderFormat() == NoVerticalHeader ? 0 : 1);
    if (!cell.isValid() || row < 0 || column < 0)
        return QDate();
    const QDate firstOfMonth(yearShown(), monthShown(), 1);
    int before = firstOfMonth.dayOfWeek() - int(firstDayOfWeek());
    if (before <= 0)
        before += 7;
    const QDate day = firstOfMonth.addDays(7 * row + column - before);
    return day >= minimumDate() && day <= maximumDate() ? day : QDate();
}

bool DayRangeCalendar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        extending_ = mouse->modifiers().testFlag(Qt::ShiftModifier);
        pressDay_ = extending_ ? QDate() : dayAt(mouse->position().toPoint());
        dragged_ = false;
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QDate day = mouse->buttons().testFlag(Qt::LeftButton) && pressDay_.isValid()
                              ? dayAt(mouse->position().toPoint())
                              : QDate();
        if (day.isValid() && (dragged_ || day != pressDay_)) {
            dragged_ = true;
            anchor_ = pressDay_;
            choose(std::min(anchor_, day), std::max(anchor_, day));
            emit daysChosen(first_, last_);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Once the calendar has handled the release (a click on a day, or a release off the
        // days, which it does not report), the press is over.
        QMetaObject::invokeMethod(
            this,
            [this] {
                extending_ = false;
                dragged_ = false;
                pressDay_ = QDate();
            },
            Qt::QueuedConnection);
        break;
    case QEvent::KeyPress:
        extending_ = static_cast<QKeyEvent*>(event)->modifiers().testFlag(Qt::ShiftModifier);
        break;
    case QEvent::KeyRelease:
        extending_ = false;
        break;
    default:
        break;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void DayRangeCalendar::follow() {
    const QDate day = selectedDate();
    if (!extending_ && !dragged_)
        anchor_ = day; // a plain click or key starts afresh
    choose(std::min(anchor_, day), std::max(anchor_, day));
    emit daysChosen(first_, last_);
}

void DayRangeCalendar::choose(const QDate& first, const QDate& last) {
    first_ = first;
    last_ = last;
    shade(first, last);
}

void DayRangeCalendar::shade(const QDate& first, const QDate& last) {
    setDateTextFormat(QDate(), QTextCharFormat()); // every day plain again
    if (first == last)
        return;
    QTextCharFormat range;
    range.setBackground(palette().color(QPalette::Highlight).lighter(170));
    for (QDate day = first; day <= last; day = day.addDays(1))
        setDateTextFormat(day, range);
}

} // namespace quill
