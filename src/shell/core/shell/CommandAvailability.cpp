#include "shell/CommandAvailability.h"

#include "shell/Commands.h"
#include "store/StoreLayout.h"

namespace quill {

namespace {

// Message commands act on the message list, not on the search results.
bool messageFocus(const CommandContext& c) {
    return !c.searchListFocused;
}

} // namespace

CommandState WhenIdle(const CommandContext& c) {
    return {!c.busy, {}};
}

CommandState WhenIdleInImapFolder(const CommandContext& c) {
    return {!c.busy && c.currentIsImap, {}};
}

CommandState WhenMessageMarked(const CommandContext& c) {
    return {c.searchListFocused ? c.searchListHasMark : c.hasSelectionMark, {}};
}

CommandState DeleteState(const CommandContext& c) {
    return {messageFocus(c) && c.currentDirName.toLower() != u"deleted items" && c.hasSelectionMark, {}};
}

CommandState JunkState(const CommandContext& c) {
    return {messageFocus(c) && c.currentDirName.toLower() != u"junk e-mail" && c.hasSelectionMark, {}};
}

CommandState ArchiveState(const CommandContext& c) {
    return {messageFocus(c) && !c.currentDirName.toLower().contains(u"archive") && !c.currentIsImap &&
                c.hasSelectionMark,
            {}};
}

CommandState FlagState(const CommandContext& c) {
    const bool on = c.rowCount > 0 && messageFocus(c);
    return {on, on && c.markedRowFlagged};
}

CommandState ReadUnreadState(const CommandContext& c) {
    const bool on = c.rowCount > 0 && messageFocus(c);
    return {on, on && c.markedRowUnread};
}

CommandState MarkAllReadState(const CommandContext& c) {
    return {c.anyUnread, {}};
}

CommandState MarkAllUnreadState(const CommandContext& c) {
    return {c.anyRead, {}};
}

CommandState FolderChangeState(const CommandContext& c) {
    return {!IsSpecialFolder(c.currentDirName), {}};
}

CommandState DeleteAllState(const CommandContext& c) {
    return {c.rowCount > 0, {}};
}

CommandState SaveAsState(const CommandContext& c) {
    return {c.searchListFocused ? c.searchListHasMark : c.rowCount > 0, {}};
}

CommandState MoveCopyState(const CommandContext& c) {
    return {messageFocus(c) && c.hasSelectionMark, {}};
}

CommandState UpDownState(const CommandContext& c) {
    return {(c.rowCount > 0 && messageFocus(c)) || (!c.searchListEmpty && c.searchListFocused), {}};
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
