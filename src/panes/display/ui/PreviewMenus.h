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

// The "Action..." button's menu and the page's context menu.
const std::vector<MenuEntry>& PreviewActionMenu();
const std::vector<MenuEntry>& PreviewPageMenu();

} // namespace quill
