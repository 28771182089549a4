/*
 * Decides which commands are available, and which show a tick, from a CommandContext filled in by
 * the caller. The rules up to UpDownState read the main window's fields, while those after it read
 * only context.messageWindow, so the caller must fill the part its rules use. Nothing is stored or
 * changed here, so an answer is only as current as the context. CommandTable::update calls a rule
 * through Command::state and applies the result to the shared action.
 */
#include "shell/CommandAvailability.h"

#include "store/StoreLayout.h"

namespace quill {

namespace {

// Message commands act on the message list, not on the search results.
bool messageFocus(const CommandContext& c) {
    return !c.searchListFocused;
}

} // namespace

CommandState WhenIdle(const CommandContext& c) {
    // The empty second member leaves `checked` unset, which CommandTable::update shows as unticked
    // on a checkable action.
    return {!c.busy, {}};
}

CommandState WhenIdleInImapFolder(const CommandContext& c) {
    return {!c.busy && c.currentIsImap, {}};
}

CommandState WhenMessageMarked(const CommandContext& c) {
    // Only the focused list counts: with the search list focused but unmarked, a mark in the
    // message list does not enable the command.
    return {c.searchListFocused ? c.searchListHasMark : c.hasSelectionMark, {}};
}

CommandState DeleteState(const CommandContext& c) {
    return {messageFocus(c) && !IsFolderNamed(c.currentDirName, kDeletedItemsDirName) && c.hasSelectionMark,
            {}};
}

CommandState JunkState(const CommandContext& c) {
    return {messageFocus(c) && !IsFolderNamed(c.currentDirName, kJunkDirName) && c.hasSelectionMark, {}};
}

CommandState ArchiveState(const CommandContext& c) {
    return {messageFocus(c) && !IsArchiveFolder(c.currentDirName) && !c.currentIsImap && c.hasSelectionMark,
            {}};
}

CommandState FlagState(const CommandContext& c) {
    // `on` gates the tick too, so an empty folder or a focused search list gives neither an
    // enabled command nor a leftover tick.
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
    // Each list counts only while it has the focus: five rows in the folder do not help when the
    // focused search list is empty.
    return {(c.rowCount > 0 && messageFocus(c)) || (!c.searchListEmpty && c.searchListFocused), {}};
}

namespace {

// Changes of state and filing need the account of the window's folder, and not the search results.
bool filing(const MessageWindowContext& c) {
    return !c.sequenceEmpty && !c.recordAccount.isEmpty() && !c.searchMode;
}

} // namespace

CommandState WhenMessageShown(const CommandContext& context) {
    return {!context.messageWindow.sequenceEmpty, {}};
}

CommandState ShownDeleteState(const CommandContext& context) {
    const MessageWindowContext& c = context.messageWindow;
    return {!c.sequenceEmpty && c.hasFolderRecord && !c.searchMode, {}};
}

CommandState ShownFlagState(const CommandContext& context) {
    const bool on = filing(context.messageWindow);
    return {on, on && context.messageWindow.currentFlagged};
}

CommandState ShownReadUnreadState(const CommandContext& context) {
    const bool on = filing(context.messageWindow);
    return {on, on && context.messageWindow.currentUnread};
}

CommandState ShownArchiveState(const CommandContext& context) {
    const MessageWindowContext& c = context.messageWindow;
    // Tests the folder the message window was opened on, not the main window's currentDirName,
    // which may have changed since.
    return {filing(c) && !IsArchiveFolder(c.recordDirName) && !c.recordIsImap, {}};
}

} // namespace quill
