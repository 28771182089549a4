/*
 * Exercises the table that ties a command id to one action and one owner, with lambdas that log
 * their calls standing in for real work. Triggering runs the owner's work and then the
 * after-command hook; update passes a context to the state rule and sets the action to match. An
 * action can be asked for before its owner registers, and it stays the same object afterwards.
 */
#include "shell/CommandTable.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quill;

TEST(CommandTable, ACommandRunsItsOneOwnerThenTheWindowCatchesUp) {
    CommandTable commands;
    QStringList ran;
    commands.add({.id = kCmdArchive, .run = [&] { ran << "archive"; }});
    commands.add({.id = kCmdDelete, .run = [&] { ran << "delete"; }});
    commands.add({.id = kCmdClose});
    commands.setAfterCommand([&] { ran << "update"; });

    commands.trigger(kCmdArchive);
    EXPECT_EQ(ran, (QStringList{"archive", "update"}));

    // A command without work in this window does nothing but the update.
    ran.clear();
    commands.trigger(kCmdClose);
    EXPECT_EQ(ran, QStringList{"update"});

    // Unavailable commands are not run.
    ran.clear();
    // A disabled command must skip the after-command hook as well: the list stays empty, without
    // even an update entry.
    commands.action(kCmdDelete)->setEnabled(false);
    commands.trigger(kCmdDelete);
    EXPECT_TRUE(ran.isEmpty());

    // A second owner for an id is refused with an exception.
    EXPECT_THROW(commands.add({.id = kCmdArchive}), std::logic_error);
}

TEST(CommandTable, TheOwnersRegistrationGivesTheActionItsLookAndState) {
    CommandTable commands;
    // Menus built before the owner registers (the ribbon is built before the panes) take the
    // look then; a pop-up menu's own name for a command keeps its name.
    QAction* mark = commands.action(kCmdMark);
    QMenu menu;
    // The entry with its own text gets a separate action, which must still follow the command's
    // icon and state. The entry without text puts the shared action itself into the menu, as the
    // pointer comparison below shows.
    commands.fillMenu(&menu, {MenuEntry{MenuEntry::Command, kCmdMark, "Flag it", nullptr, {}},
                              MenuEntry{MenuEntry::Command, kCmdMark, nullptr, nullptr, {}}});
    commands.add({.id = kCmdMark,
                  .text = "&Mark it",
                  .icon = "mark",
                  .tip = kCmdMark,
                  .ticked = true,
                  .state = [](const CommandContext& c) {
                      return CommandState{c.rowCount > 0, c.markedRowFlagged};
                  }});
    EXPECT_EQ(mark->text(), "&Mark it");
    // The icon text must be free of the & that marks the shortcut key in the text.
    EXPECT_EQ(mark->iconText(), "Mark it");
    EXPECT_FALSE(mark->icon().isNull());
    EXPECT_FALSE(mark->toolTip().isEmpty());
    EXPECT_TRUE(mark->isCheckable());

    CommandContext context;
    // A new context has no rows, so the rule's rowCount > 0 turns the command off.
    commands.update(context);
    EXPECT_FALSE(mark->isEnabled());
    context.rowCount = 3;
    context.markedRowFlagged = true;
    commands.update(context);
    EXPECT_TRUE(mark->isEnabled());
    EXPECT_TRUE(mark->isChecked());

    ASSERT_EQ(menu.actions().size(), 2);
    QAction* alias = menu.actions().front();
    EXPECT_EQ(alias->text(), "Flag it");
    EXPECT_FALSE(alias->icon().isNull());
    EXPECT_EQ(menu.actions().back(), mark);
    context.rowCount = 0;
    commands.update(context);
    EXPECT_FALSE(alias->isEnabled());
}
