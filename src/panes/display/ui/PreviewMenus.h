#pragma once

#include "shell/Commands.h"

#include <vector>

namespace quill {

// Commands of the message view itself, about the page it shows.
enum PreviewCommandId : int {
    kCmdCopyPage = 5057,
    kCmdSavePageAs = 5058,
    kCmdShowBody = 5090,
};

// Whether the view carries the command out itself (its page commands and "Show source...");
// every other command of its menus is its owner's.
bool IsPreviewCommand(int id);

// The "Action..." button's menu and the page's context menu.
const std::vector<MenuEntry>& PreviewActionMenu();
const std::vector<MenuEntry>& PreviewPageMenu();

} // namespace quill
