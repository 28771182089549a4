#pragma once

#include <QElapsedTimer>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

class QWidget;

namespace quill {

// The main window's icon in the desktop's notification area: the application icon with an empty tool
// tip, a context menu whose first item is the default, and the balloons that report the outcome of a
// Send & Receive cycle. Touched on the GUI thread only.
class CSystemTray : public QObject {
    Q_OBJECT
public:
    static constexpr int kBalloonTextMax = 255;
    static constexpr int kBalloonTitleMax = 63;

    // A tray balloon as it is handed to the desktop.
    struct Balloon {
        QString text;
        QString title;
        int msecs = 0;
    };
    // Cuts the text to kBalloonTextMax and the title to kBalloonTitleMax characters (never inside a
    // surrogate pair) and turns the display time into milliseconds.
    static Balloon makeBalloon(const QString& text, const QString& title, int seconds);

    // Adds the icon and shows it. `window` is brought to the front on a double click and owns the tray.
    explicit CSystemTray(QWidget* window);

    // The context menu offers the actions of `menu` (shared, so their state follows the main window);
    // its first action is the default one, shown bold.
    void setMenu(QMenu* menu);

    // A hidden icon stays hidden when the desktop's tray comes back; a shown one is added again by Qt.
    void setHidden(bool hidden);
    bool isHidden() const;

    // Shows a balloon at the icon; false, showing nothing, where the desktop has no balloons.
    bool ShowTrayBalloon(const QString& text, const QString& title, QSystemTrayIcon::MessageIcon icon,
                         int seconds);

signals:
    // A click or a double click on the icon asks for the default command (Send & Receive), once.
    void defaultCommandRequested();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QWidget* window_;
    QMenu menu_; // before icon_, which refers to it until it is gone
    QSystemTrayIcon icon_;
    QElapsedTimer sinceTrigger_; // the last single activation
};

} // namespace quill
