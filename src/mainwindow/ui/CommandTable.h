#pragma once

#include "mainwindow/CommandAvailability.h"
#include "mainwindow/Commands.h"

#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quill {

// One QAction per command, shared by the menu bar, the ribbon and the pop-up menus, so that a
// command's text, icon, tool tip, availability and tick are set in one place.
class CommandTable : public QObject {
    Q_OBJECT
public:
    explicit CommandTable(QObject* parent = nullptr);

    QAction* action(int id);
    // Builds a menu of these entries (sub-menus included) from the shared actions.
    void fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries);

    // Applies the availability and ticks; `shown` tells whether a pane or bar command's window is shown.
    void update(const CommandContext& context, const std::function<bool(int)>& shown);

    // Runs a command as a user would: ignored while unavailable.
    void trigger(int id);

signals:
    void commandTriggered(int id);

private:
    QHash<int, QAction*> actions_;
};

// The menu text of a command in the interface language.
QString CommandMenuText(int id);
QString MenuText(const char* english);
// The caption of a ribbon button for a menu text: without the mnemonic marker and a trailing "...",
// long ones on two lines.
QString RibbonText(const QString& menuText);

} // namespace quill
