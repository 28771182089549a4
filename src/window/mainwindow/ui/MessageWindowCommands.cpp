#include "mainwindow/ui/MessageWindowCommands.h"

#include "actions/ui/MessageWindowActions.h"
#include "compose/ui/ComposeCommands.h"
#include "display/ui/CShowMailDlg.h"
#include "filtering/ui/FilteringCommands.h"
#include "shell/CommandAvailability.h"

namespace quill {

void RegisterMessageWindowCommands(CommandTable& commands, CShowMailDlg& window, Session& session,
                                   ComposeCommands& compose) {
    compose.addReplyCommands(
        commands,
        [&window] {
            const MAIL_INFO* shown = window.sequence().currentRow();
            return shown ? std::vector<MAIL_INFO>{*shown} : std::vector<MAIL_INFO>{};
        },
        WhenMessageShown);
    auto* actions = new MessageWindowActions(commands, session, window);
    FilteringCommands::addMessageWindowCommands(commands, session, window,
                                                [actions] { actions->moveToJunk(); });
}

} // namespace quill
