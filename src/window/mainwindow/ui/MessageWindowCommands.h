#pragma once

namespace quill {

class CShowMailDlg;
class CommandTable;
class ComposeCommands;
class Session;

// Gives a new message window the message commands of their owners: the replies (compose),
// Junk-Mail and the sender commands (filtering), and Mark, Read/Unread, Delete and Archive
// (the actions module), each on the message the window shows.
void RegisterMessageWindowCommands(CommandTable& commands, CShowMailDlg& window, Session& session,
                                   ComposeCommands& compose);

} // namespace quill
