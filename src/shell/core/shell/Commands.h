#pragma once

#include <vector>

namespace quill {

// Identifiers of the main window's commands.
enum CommandId : int {
    kCmdFoldersPane = 5000,
    kCmdContactsPane = 5001,
    kCmdTasksPane = 5002,
    kCmdCalendarPane = 5003,
    kCmdSearchPane = 5004,
    kCmdMailsPane = 5005,
    kCmdRefreshList = 5006,
    kCmdSendReceive = 5008,
    kCmdRebuildFolderDb = 5011,
    kCmdImport = 5012,
    kCmdPrint = 5013,
    kCmdReply = 5018,
    kCmdReplyAll = 5019,
    kCmdForward = 5020,
    kCmdAccounts = 5022,
    kCmdRules = 5023,
    kCmdOptions = 5024,
    kCmdDelete = 5025,
    kCmdNewMail = 5026,
    kCmdJunkMail = 5027,
    kCmdPrintPreview = 5028,
    kCmdMark = 5031,
    kCmdReadUnread = 5032,
    kCmdNotesPane = 5033,
    kCmdSignatures = 5034,
    kCmdArchive = 5038,
    kCmdDeleteFolder = 5039,
    kCmdNewFolder = 5040,
    kCmdMarkAllRead = 5041,
    kCmdProperties = 5042,
    kCmdRenameFolder = 5043,
    kCmdMarkAllUnread = 5044,
    kCmdDeleteAllMessages = 5047,
    kCmdUp = 5050,
    kCmdDown = 5051,
    kCmdSend = 5052,
    kCmdReceive = 5053,
    kCmdSaveAs = 5063,
    kCmdClose = 5065,
    kCmdTemplates = 5066,
    kCmdEmoticons = 5067,
    kCmdMove = 5070,
    kCmdCopy = 5071,
    kCmdCopySender = 5074,
    kCmdCopyReceiver = 5075,
    kCmdCopySubject = 5076,
    kCmdCopyCcReceiver = 5077,
    kCmdCopyMessage = 5078,
    kCmdCopySource = 5079,
    kCmdShowSource = 5080,
    kCmdNewTask = 5085,
    kCmdEditTask = 5086,
    kCmdMailTask = 5087,
    kCmdDeleteTask = 5088,
    kCmdLanguageGerman = 5099,
    kCmdLanguageEnglish = 5100,
    kCmdSecurity = 5094, // the message window's drop-down of the sender commands
    kCmdBlockSender = 5102,
    kCmdTrustSender = 5103,
    kCmdNeutralSender = 5105,
    kCmdFullFolderSync = 5106,
    kCmdMenuBar = 106,
    kCmdThemeBar = 103,
    kCmdAbout = 57664,
    kCmdNextPane = 57680,
    kCmdPreviousPane = 57681,
    kCmdStatusBar = 59393,
};

// One entry of a menu: a command, a separator (which starts a new ribbon group) or a sub-menu.
struct MenuEntry {
    enum Kind { Command, Separator, SubMenu } kind = Command;
    int id = 0;                   // the command (Command)
    const char* text = nullptr;   // English menu text; translated in the context "quill::Menu"
    const char* icon = nullptr;   // icon name under ":/icons/"
    std::vector<MenuEntry> items; // SubMenu
};

// A top-level menu of the main menu: its entries and the string identifier of its first ribbon
// group caption (the following groups take the following identifiers).
struct TopMenu {
    const char* text;
    int groupCaptionBase;
    std::vector<MenuEntry> entries;
};

// The main menu ("Mail", "View", "Extras", "Help"), from which the menu bar and the ribbon are built.
const std::vector<TopMenu>& MainMenu();
// The pop-up menus.
const std::vector<MenuEntry>& MessageListMenu(); // right click in the message list
const std::vector<MenuEntry>& FolderMenu();      // an ordinary folder, or empty tree space
const std::vector<MenuEntry>& TrashFolderMenu(); // "Deleted Items" and "Junk E-mail"
const std::vector<MenuEntry>& AccountItemMenu(); // an account item or "Local"

// Entries for the pop-up menus of other windows: a command under the name the pop-up menus give
// it ("Put selected mails to trash" for Delete, ...), and a separator.
MenuEntry PopupCommand(int id);
// A command under its own text.
MenuEntry MenuCommand(int id);
MenuEntry MenuSeparator();

} // namespace quill
