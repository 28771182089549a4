#pragma once

#include <QWidget>
#include <cstdint>

class QSpinBox;
class QTimeEdit;

namespace quill {

// A length of time as days and a time of day (hours, minutes, seconds), for the task grid's
// Duration cells and the task dialog.
class DurationEdit : public QWidget {
    Q_OBJECT
public:
    explicit DurationEdit(QWidget* parent = nullptr);

    int64_t seconds() const;
    void setSeconds(int64_t seconds);

private:
    QSpinBox* days_;
    QTimeEdit* time_;
};

// The text of a length of time in a grid cell, e.g. "0 d 01:30:00".
QString DurationText(int64_t seconds);

} // namespace quill
