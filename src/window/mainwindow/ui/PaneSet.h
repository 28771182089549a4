#pragma once

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace quill {

class CommandTable;

// The main window's dockable panes: made and found by the command that shows them, shown and
// hidden by it, and the keyboard focus moved between the visible ones (F6, Shift+F6).
class PaneSet : public QObject {
    Q_OBJECT
public:
    // `changed` runs whenever a pane is shown or hidden.
    PaneSet(QMainWindow* window, CommandTable& commands, std::function<void()> changed);

    QDockWidget* add(int commandId, QWidget* content, int area);
    QDockWidget* pane(int commandId) const;
    // Whether the pane of a command is shown; false for a command without a pane.
    bool isShown(int commandId) const;

private:
    void focusPane(bool next);

    QMainWindow* window_;
    std::function<void()> changed_;
    std::vector<std::pair<int, QDockWidget*>> panes_;
};

} // namespace quill
