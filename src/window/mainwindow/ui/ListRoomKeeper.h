#pragma once

#include <QObject>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace quill {

// Keeps the mail list pane usable beside the preview in the window's centre: both get a minimum
// height, and when the list has less than a fifth of the height they share it gets room back (40 %
// after the window was resized, as when it shrank and grew again; 25 % after a drag of the
// separator or a layout restored so). Lives as long as the window.
class ListRoomKeeper : public QObject {
public:
    ListRoomKeeper(QMainWindow* window, QDockWidget* listPane, QWidget* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepUsable(int share);

    QMainWindow* window_;
    QDockWidget* listPane_;
};

} // namespace quill
