#pragma once

#include "shell/CommandTable.h"

namespace quill {

// Mark, Read/Unread, Delete and Archive as both windows show them, with the window's rule and work.
Command MessageCommand(int id, CommandState (*state)(const CommandContext&), std::function<void()> run);

} // namespace quill
