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

// A command as the part of the program that owns it registers it: how it shows in menus and on
// the ribbon, when it is available, and its work.
struct Command {
    int id = 0;
    const char* text = "";      // English menu text, translated in the context "quill::Menu"
    const char* icon = nullptr; // icon name under ":/icons/", or none
    int tip = 0;                // string-table id of the tool and status tip; 0: none
    bool ticked = false;        // shown with a tick, which `state` sets
    // Availability (and tick) in the window's context; empty: always available.
    std::function<CommandState(const CommandContext&)> state = {};
    std::function<void()> run = {}; // empty: the command does nothing in this window
};

// One QAction per command, shared by the menu bar, the ribbon and the pop-up menus, so that a
// command's text, icon, tool tip, availability and tick are set in one place, by its owner.
class CommandTable : public QObject {
    Q_OBJECT
public:
    explicit CommandTable(QObject* parent = nullptr);

    // Registers a command. A command has one owner: registering an id a second time is a fault of
    // the program and throws std::logic_error at start.
    void add(Command command);
    // Runs after the work of every command (the window brings the availability up to date).
    void setAfterCommand(std::function<void()> afterCommand) { afterCommand_ = std::move(afterCommand); }

    // The shared action of a command; one not registered yet shows as soon as it is.
    QAction* action(int id);
    // The registered command; null for an id that is not.
    const Command* command(int id) const;
    // Builds a menu of these entries (sub-menus included) from the shared actions.
    void fillMenu(QMenu* menu, const std::vector<MenuEntry>& entries);

    // Applies each command's availability and tick in this context.
    void update(const CommandContext& context);

    // Runs a command as a user would: ignored while unavailable.
    void trigger(int id);

private:
    void run(int id);

    QHash<int, QAction*> actions_;
    QHash<int, Command> commands_;
    std::function<void()> afterCommand_;
};

// A menu text in the interface language.
QString MenuText(const char* english);
// The caption of a ribbon button for a menu text: without the mnemonic marker and a trailing "...",
// long ones on two lines.
QString RibbonText(const QString& menuText);

} // namespace quill
