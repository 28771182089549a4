#pragma once

#include <QObject>

class QLabel;
class QMainWindow;
class QProgressBar;
class QStatusBar;

namespace quill {

class CommandTable;
class KeyStatePanes;

// The main window's status bar, left to right: the message pane (180 pixels: the tip of what the
// mouse is over, else the idle text), the message counts, the progress bar of sending and
// receiving, and the key-state panes. Tips (the window's status-tip events and any temporary
// message) only change the message pane; the counts and the progress bar never give way to them.
class MainStatusBar : public QObject {
    Q_OBJECT
public:
    // Fills the window's status bar and takes the window's status tips; registers the command
    // that shows or hides it.
    MainStatusBar(QMainWindow* window, CommandTable& commands);

    QLabel* messagePane() const { return message_; }
    QLabel* counts() const { return counts_; }
    QProgressBar* progress() const { return progress_; }
    KeyStatePanes* keyStates() const { return keyStates_; }
    // Shows a tip in the message pane; an empty one brings back the idle text.
    void showTip(const QString& tip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* message_ = nullptr;
    QLabel* counts_ = nullptr;
    QProgressBar* progress_ = nullptr;
    KeyStatePanes* keyStates_ = nullptr;
};

} // namespace quill
