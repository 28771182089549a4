#include "shell/CommandAvailability.h"

#include "shell/Commands.h"
#include "store/StoreLayout.h"

namespace quill {

CommandState StateOfCommand(int id, const CommandContext& c) {
    const QString dir = c.currentDirName.toLower();
    const bool messageFocus = !c.searchListFocused;
    const bool hasRows = c.rowCount > 0;
    switch (id) {
    case kCmdSendReceive:
    case kCmdAccounts:
        return {!c.busy, {}};
    case kCmdFullFolderSync:
        return {!c.busy && c.currentIsImap, {}};
    case kCmdReply:
    case kCmdReplyAll:
    case kCmdForward:
    case kCmdBlockSender:
    case kCmdTrustSender:
    case kCmdNeutralSender:
        return {c.searchListFocused ? c.searchListHasMark : c.hasSelectionMark, {}};
    case kCmdPrint:
    case kCmdPrintPreview:
        return {c.searchListFocused ? c.searchListHasMark : c.hasSelectionMark, {}};
    case kCmdDelete:
        return {messageFocus && dir != u"deleted items" && c.hasSelectionMark, {}};
    case kCmdJunkMail:
        return {messageFocus && dir != u"junk e-mail" && c.hasSelectionMark, {}};
    case kCmdArchive:
        return {messageFocus && !dir.contains(u"archive") && !c.currentIsImap && c.hasSelectionMark, {}};
    case kCmdMark: {
        const bool on = hasRows && messageFocus;
        return {on, on && c.markedRowFlagged};
    }
    case kCmdReadUnread: {
        const bool on = hasRows && messageFocus;
        return {on, on && c.markedRowUnread};
    }
    case kCmdMarkAllRead:
        return {c.anyUnread, {}};
    case kCmdMarkAllUnread:
        return {c.anyRead, {}};
    case kCmdDeleteFolder:
    case kCmdRenameFolder:
        return {!IsSpecialFolder(c.currentDirName), {}};
    case kCmdDeleteAllMessages:
        return {hasRows, {}};
    case kCmdSaveAs:
        return {c.searchListFocused ? c.searchListHasMark : hasRows, {}};
    case kCmdMove:
    case kCmdCopy:
        return {messageFocus && c.hasSelectionMark, {}};
    case kCmdUp:
    case kCmdDown:
        return {(hasRows && messageFocus) || (!c.searchListEmpty && c.searchListFocused), {}};
    case kCmdEditTask:
    case kCmdMailTask:
    case kCmdDeleteTask:
        return {c.taskSelected, {}};
    default:
        return {true, {}};
    }
}

CommandState StateOfMessageWindowCommand(int id, const MessageWindowContext& c) {
    const bool any = !c.sequenceEmpty;
    const bool filing = any && !c.recordAccount.isEmpty() && !c.searchMode;
    switch (id) {
    case kCmdDelete:
    case kCmdJunkMail:
        // Not from the search results: the window's folder record is the main window's folder,
        // not the result's.
        return {any && c.hasFolderRecord && !c.searchMode, {}};
    case kCmdMark:
        return {filing, filing && c.currentFlagged};
    case kCmdReadUnread:
    case kCmdSecurity:
        return {filing, filing && c.currentUnread};
    case kCmdArchive:
        return {filing && !c.recordDirName.toLower().contains(u"archive") && !c.recordIsImap, {}};
    case kCmdPrint:
    case kCmdPrintPreview:
    case kCmdReply:
    case kCmdReplyAll:
    case kCmdForward:
    case kCmdUp:
    case kCmdDown:
    case kCmdBlockSender:
    case kCmdTrustSender:
    case kCmdNeutralSender:
        return {any, {}};
    default:
        return {false, {}};
    }
}

} // namespace quill
