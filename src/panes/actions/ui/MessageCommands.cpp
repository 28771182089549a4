/*
 * Builds the table entry for one of four message commands: the label, icon and tick behaviour come
 * from a fixed table here, while the caller supplies the state rule and the work, so both windows
 * show the same command over different actions.
 */
#include "actions/ui/MessageCommands.h"

#include "shell/Commands.h"

#include <algorithm>
#include <iterator>

namespace quill {

Command MessageCommand(int id, CommandState (*state)(const CommandContext&), std::function<void()> run) {
    struct Look {
        int id;
        const char* text;
        const char* icon;
        bool ticked;
    };
    static const Look looks[] = {
        {kCmdMark, QT_TRANSLATE_NOOP("quill::Menu", "Mark"), "mark", true},
        {kCmdReadUnread, QT_TRANSLATE_NOOP("quill::Menu", "Read/Unread"), "read-unread", true},
        {kCmdDelete, QT_TRANSLATE_NOOP("quill::Menu", "Delete"), "delete", false},
        {kCmdArchive, QT_TRANSLATE_NOOP("quill::Menu", "Archive"), "archive", false},
    };
    // The id must be one of the four in the table, because the search result is dereferenced
    // directly.
    const Look& look =
        *std::find_if(std::begin(looks), std::end(looks), [id](const Look& l) { return l.id == id; });
    return {.id = id,
            .text = look.text,
            .icon = look.icon,
            .tip = id,
            .ticked = look.ticked,
            .state = state,
            .run = std::move(run)};
}

} // namespace quill
