#pragma once

#include <QObject>
#include <QTimer>
#include <array>

class QLabel;
class QStatusBar;

namespace quill {

// The Caps Lock, Num Lock and Scroll Lock panes at the right end of the status bar ("CAP", "NUM",
// "SCRL"; blank while the key is off). Only where the platform tells the state of those keys: on
// X11, through its keyboard extension. Elsewhere (Wayland, offscreen) no panes are added.
class KeyStatePanes : public QObject {
    Q_OBJECT
public:
    // Adds the panes to the bar when the key states can be read.
    explicit KeyStatePanes(QStatusBar* bar);

    bool shown() const { return shown_; }
    // Reads the key states and shows them.
    void refresh();

private:
    std::array<QLabel*, 3> panes_{};
    QTimer poll_;
    bool shown_ = false;
};

} // namespace quill
