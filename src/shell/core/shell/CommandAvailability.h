#pragma once

#include <QString>
#include <optional>

namespace quill {

// What the availability of a message window's commands depends on.
struct MessageWindowContext {
    bool sequenceEmpty = true;
    bool searchMode = false;      // opened from the search results
    bool hasFolderRecord = false; // the main window's folder it was opened on has a path and an account
    QString recordAccount;        // ... that folder's account, directory name and kind
    QString recordDirName;
    bool recordIsImap = false;
    bool currentFlagged = false; // the message shown
    bool currentUnread = false;
};

// What the availability of a window's commands depends on, gathered in one place: the main
// window's state, or a message window's.
struct CommandContext {
    bool busy = false;              // a send, receive or IMAP worker runs
    bool searchListFocused = false; // the search result list has the keyboard focus
    bool searchListHasMark = false; // ... and a selection mark
    bool searchListEmpty = true;
    bool hasSelectionMark = false; // the message list's selection mark exists
    QString currentDirName;        // the current folder's directory name
    bool currentIsImap = false;
    int rowCount = 0; // rows of the current folder
    bool anyUnread = false;
    bool anyRead = false;
    bool markedRowFlagged = false; // the row at the selection mark
    bool markedRowUnread = false;
    MessageWindowContext messageWindow; // a message window's own
};

struct CommandState {
    bool enabled = true;
    std::optional<bool> checked; // set for commands shown with a tick
};

// The availability rules of the main window's message and folder commands. A command's owner
// registers the rule that fits it; a command registered without one is always available.
CommandState WhenIdle(const CommandContext& context);             // Send & Receive, Accounts...
CommandState WhenIdleInImapFolder(const CommandContext& context); // Full folder synchronisation
// Reply, forward, print and the sender commands: a message of the focused list is marked.
CommandState WhenMessageMarked(const CommandContext& context);
CommandState DeleteState(const CommandContext& context);
CommandState JunkState(const CommandContext& context);
CommandState ArchiveState(const CommandContext& context);
CommandState FlagState(const CommandContext& context);       // Mark: ticked for a flagged row
CommandState ReadUnreadState(const CommandContext& context); // ticked for an unread row
CommandState MarkAllReadState(const CommandContext& context);
CommandState MarkAllUnreadState(const CommandContext& context);
// Rename and Delete folder: not for the special folders.
CommandState FolderChangeState(const CommandContext& context);
CommandState DeleteAllState(const CommandContext& context);
CommandState SaveAsState(const CommandContext& context);
CommandState MoveCopyState(const CommandContext& context);
CommandState UpDownState(const CommandContext& context);

// The rules of a message window's commands.
CommandState WhenMessageShown(const CommandContext& context); // reply, print, up and down, the senders
// Delete and Junk-Mail: not from the search results, whose window's folder is not the message's.
CommandState ShownDeleteState(const CommandContext& context);
CommandState ShownFlagState(const CommandContext& context); // Mark: ticked for a flagged message
// Read/Unread and the sender drop-down: ticked for an unread message.
CommandState ShownReadUnreadState(const CommandContext& context);
CommandState ShownArchiveState(const CommandContext& context);

} // namespace quill
