#include "shell/CommandTable.h"

#include <QAction>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace quill;

TEST(CommandTable, ACommandRunsItsOneOwnerThenTheWindowCatchesUp) {
    CommandTable commands;
    QStringList ran;
    commands.add(kCmdArchive, [&] { ran << "archive"; });
    commands.add(kCmdDelete, [&] { ran << "delete"; });
    commands.setAfterCommand([&] { ran << "update"; });

    commands.trigger(kCmdArchive);
    EXPECT_EQ(ran, (QStringList{"archive", "update"}));

    // A command without an owner in this window does nothing but the update.
    ran.clear();
    commands.trigger(kCmdClose);
    EXPECT_EQ(ran, QStringList{"update"});

    // Unavailable commands are not run.
    ran.clear();
    commands.action(kCmdDelete)->setEnabled(false);
    commands.trigger(kCmdDelete);
    EXPECT_TRUE(ran.isEmpty());

    EXPECT_THROW(commands.add(kCmdArchive, [] {}), std::logic_error);
}
