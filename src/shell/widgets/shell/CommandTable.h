#pragma once

#include "shell/CommandAvailability.h"
#include "shell/Commands.h"

#include <QHash>
#include <QObject>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace quill {

// One QAction per command, shared by the menu bar, the ribbon and the pop-up menus, so that a
// command's text, icon, tool tip, availability and tick are set in one place. The part of the
// program that owns a command registers its work once; triggering the command runs that work.
class CommandTable : public QObject {
    Q_OBJECT
public:
    explicit CommandTable(QObject* parent = nullptr);

    // Makes `run` the work of command `id`. A command has one owner: registering an id a second
    // time is a fault of the program and throws std::logic_error at start.
    void add(int id, std::function<void()> run);
    // Runs after the work of every command (the window brings the availability up to date).
    void setAfterCommand(std::function<void()> afterCommand) { afterCommand_ = std::move(afterCommand); }

    QAction* action(int id);
    // Builds a menu of these entries (sub-menus included) from the shared actions.
    void fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries);

    // Applies the availability and ticks; `shown` tells whether a pane or bar command's window is shown.
    void update(const CommandContext& context, const std::function<bool(int)>& shown);

    // Runs a command as a user would: ignored while unavailable.
    void trigger(int id);

private:
    void run(int id);

    QHash<int, QAction*> actions_;
    QHash<int, std::function<void()>> owners_;
    std::function<void()> afterCommand_;
};

// The menu text of a command in the interface language.
QString CommandMenuText(int id);
QString MenuText(const char* english);
// The caption of a ribbon button for a menu text: without the mnemonic marker and a trailing "...",
// long ones on two lines.
QString RibbonText(const QString& menuText);

} // namespace quill
