#pragma once

#include <QCalendarWidget>
#include <QDate>

class QAbstractItemView;

namespace quill {

// A month calendar whose selection is a single day or a range of days: a click chooses a day,
// Shift with a click or with the arrow keys extends from it, and dragging across the month view
// selects the days passed over. The range is shaded.
class DayRangeCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit DayRangeCalendar(QWidget* parent = nullptr);

    QDate firstDay() const { return first_; }
    QDate lastDay() const { return last_; }

signals:
    // The selection changed, or its day was chosen again.
    void daysChosen(const QDate& first, const QDate& last);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The day of the month view's cell at a point of its viewport; none off the days.
    QDate dayAt(const QPoint& point) const;
    void follow();
    void choose(const QDate& first, const QDate& last);
    void shade(const QDate& first, const QDate& last);

    QAbstractItemView* view_ = nullptr;
    QDate anchor_; // where a range starts: the day chosen without Shift
    QDate first_;
    QDate last_;
    bool extending_ = false; // the key or click being handled holds Shift
    QDate pressDay_;         // the day a plain press went down on, while the button is down
    bool dragged_ = false;   // the press moved on to another day
};

} // namespace quill
