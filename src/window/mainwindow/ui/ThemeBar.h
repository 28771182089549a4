#pragma once

#include <QToolBar>

class QComboBox;
class QMainWindow;

namespace quill {

class CommandTable;

// The theme switcher bar (hidden at first, shown by its command) and the theme chooser of the
// ribbon: choosing a theme in either applies it to the program, sets both choosers and keeps it
// for the next start.
class ThemeBar : public QToolBar {
    Q_OBJECT
public:
    ThemeBar(QMainWindow* window, CommandTable& commands, QComboBox* ribbonChooser);

    void apply(const QString& styleName);

private:
    QComboBox* themes_;
    QComboBox* ribbonChooser_;
};

} // namespace quill
