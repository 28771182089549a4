#include "shell/Commands.h"

#include <QtGlobal>

namespace quill {

namespace {

// A command under its own text and icon, and under a text of its own in this menu.
MenuEntry command(int id) {
    return {MenuEntry::Command, id, nullptr, nullptr, {}};
}
MenuEntry command(int id, const char* text) {
    return {MenuEntry::Command, id, text, nullptr, {}};
}
MenuEntry separator() {
    return {MenuEntry::Separator, 0, nullptr, nullptr, {}};
}
MenuEntry subMenu(const char* text, const char* icon, std::vector<MenuEntry> items) {
    return {MenuEntry::SubMenu, 0, text, icon, std::move(items)};
}

// The message commands as the pop-up menus name them.
MenuEntry trashCommand() {
    return command(kCmdDelete, QT_TRANSLATE_NOOP("quill::Menu", "Put selected mails to trash"));
}
MenuEntry junkCommand() {
    return command(kCmdJunkMail, QT_TRANSLATE_NOOP("quill::Menu", "Set selected mails as Junk-Mail"));
}
MenuEntry flagCommand() {
    return command(kCmdMark, QT_TRANSLATE_NOOP("quill::Menu", "Flag selected items"));
}
MenuEntry readUnreadCommand() {
    return command(kCmdReadUnread, QT_TRANSLATE_NOOP("quill::Menu", "Mark selected mails as read/unread"));
}

MenuEntry securityMenu() {
    return subMenu(QT_TRANSLATE_NOOP("quill::Menu", "Security"), "block-sender",
                   {command(kCmdBlockSender), command(kCmdTrustSender), command(kCmdNeutralSender)});
}

struct Known {
    int id;
    const char* text;
    const char* icon;
};

// Menu texts and icons of every command.
const Known kKnown[] = {
    {kCmdSendReceive, QT_TRANSLATE_NOOP("quill::Menu", "Send && Receive"), "send-receive"},
    {kCmdNewMail, QT_TRANSLATE_NOOP("quill::Menu", "New"), "mail-new"},
    {kCmdReply, QT_TRANSLATE_NOOP("quill::Menu", "Reply"), "reply"},
    {kCmdReplyAll, QT_TRANSLATE_NOOP("quill::Menu", "Reply to all"), "reply-all"},
    {kCmdForward, QT_TRANSLATE_NOOP("quill::Menu", "Forward"), "forward"},
    {kCmdDelete, QT_TRANSLATE_NOOP("quill::Menu", "Delete"), "delete"},
    {kCmdJunkMail, QT_TRANSLATE_NOOP("quill::Menu", "Junk-Mail"), "junk"},
    {kCmdPrint, QT_TRANSLATE_NOOP("quill::Menu", "Print..."), "print"},
    {kCmdPrintPreview, QT_TRANSLATE_NOOP("quill::Menu", "Print preview..."), "print-preview"},
    {kCmdBlockSender, QT_TRANSLATE_NOOP("quill::Menu", "Block sender"), "block-sender"},
    {kCmdTrustSender, QT_TRANSLATE_NOOP("quill::Menu", "Trust sender"), "trust-sender"},
    {kCmdNeutralSender, QT_TRANSLATE_NOOP("quill::Menu", "Neutral sender"), "neutral-sender"},
    {kCmdMark, QT_TRANSLATE_NOOP("quill::Menu", "Mark"), "mark"},
    {kCmdReadUnread, QT_TRANSLATE_NOOP("quill::Menu", "Read/Unread"), "read-unread"},
    {kCmdArchive, QT_TRANSLATE_NOOP("quill::Menu", "Archive"), "archive"},
    {kCmdNewFolder, QT_TRANSLATE_NOOP("quill::Menu", "New folder"), "folder-new"},
    {kCmdRenameFolder, QT_TRANSLATE_NOOP("quill::Menu", "Rename folder"), "folder-rename"},
    {kCmdDeleteFolder, QT_TRANSLATE_NOOP("quill::Menu", "Delete folder"), "folder-delete"},
    {kCmdUp, QT_TRANSLATE_NOOP("quill::Menu", "Up"), "up"},
    {kCmdDown, QT_TRANSLATE_NOOP("quill::Menu", "Down"), "down"},
    {kCmdMenuBar, QT_TRANSLATE_NOOP("quill::Menu", "&Menu bar"), "menu-bar"},
    {kCmdStatusBar, QT_TRANSLATE_NOOP("quill::Menu", "&Status Bar"), "status-bar"},
    {kCmdFoldersPane, QT_TRANSLATE_NOOP("quill::Menu", "Folders"), "pane-folders"},
    {kCmdMailsPane, QT_TRANSLATE_NOOP("quill::Menu", "Mails"), "pane-mails"},
    {kCmdContactsPane, QT_TRANSLATE_NOOP("quill::Menu", "Contacts"), "pane-contacts"},
    {kCmdTasksPane, QT_TRANSLATE_NOOP("quill::Menu", "Tasks"), "pane-tasks"},
    {kCmdCalendarPane, QT_TRANSLATE_NOOP("quill::Menu", "Calender"), "pane-calendar"},
    {kCmdSearchPane, QT_TRANSLATE_NOOP("quill::Menu", "Search"), "pane-search"},
    {kCmdNotesPane, QT_TRANSLATE_NOOP("quill::Menu", "Notes"), "pane-notes"},
    {kCmdThemeBar, QT_TRANSLATE_NOOP("quill::Menu", "UI Theme S&witcher Toolbar"), "theme"},
    {kCmdAccounts, QT_TRANSLATE_NOOP("quill::Menu", "Accounts..."), "accounts"},
    {kCmdEmoticons, QT_TRANSLATE_NOOP("quill::Menu", "Emoticons..."), "emoticons"},
    {kCmdOptions, QT_TRANSLATE_NOOP("quill::Menu", "Options..."), "options"},
    {kCmdRules, QT_TRANSLATE_NOOP("quill::Menu", "Rules..."), "rules"},
    {kCmdSignatures, QT_TRANSLATE_NOOP("quill::Menu", "Signatures..."), "signatures"},
    {kCmdTemplates, QT_TRANSLATE_NOOP("quill::Menu", "Templates..."), "templates"},
    {kCmdRebuildFolderDb, QT_TRANSLATE_NOOP("quill::Menu", "Rebuild folder DB"), "rebuild"},
    {kCmdImport, QT_TRANSLATE_NOOP("quill::Menu", "Import..."), "import"},
    {kCmdLanguageGerman, "Deutsch", "languages"},
    {kCmdLanguageEnglish, "English", "languages"},
    {kCmdAbout, QT_TRANSLATE_NOOP("quill::Menu", "&About Quillmere..."), "about"},
    {kCmdExit, QT_TRANSLATE_NOOP("quill::Menu", "E&xit"), "close"},
    {kCmdMarkAllRead, QT_TRANSLATE_NOOP("quill::Menu", "Mark all messages in folder as read"), "read-unread"},
    {kCmdMarkAllUnread, QT_TRANSLATE_NOOP("quill::Menu", "Mark all messages in folder as unread"),
     "read-unread"},
    {kCmdProperties, QT_TRANSLATE_NOOP("quill::Menu", "Properties"), "accounts"},
    {kCmdDeleteAllMessages, QT_TRANSLATE_NOOP("quill::Menu", "Delete all messages "), "delete"},
    {kCmdFullFolderSync, QT_TRANSLATE_NOOP("quill::Menu", "Full folder synchronisation..."), "refresh"},
    {kCmdMove, QT_TRANSLATE_NOOP("quill::Menu", "Move..."), "move"},
    {kCmdCopy, QT_TRANSLATE_NOOP("quill::Menu", "Copy..."), "copy"},
    {kCmdCopySender, QT_TRANSLATE_NOOP("quill::Menu", "Sender"), nullptr},
    {kCmdCopyReceiver, QT_TRANSLATE_NOOP("quill::Menu", "Receiver"), nullptr},
    {kCmdCopyCcReceiver, QT_TRANSLATE_NOOP("quill::Menu", "CC Receiver"), nullptr},
    {kCmdCopySubject, QT_TRANSLATE_NOOP("quill::Menu", "Subject"), nullptr},
    {kCmdCopyMessage, QT_TRANSLATE_NOOP("quill::Menu", "Message"), nullptr},
    {kCmdCopySource, QT_TRANSLATE_NOOP("quill::Menu", "EMail source"), nullptr},
    {kCmdShowSource, QT_TRANSLATE_NOOP("quill::Menu", "Show source..."), "source"},
    {kCmdSaveAs, QT_TRANSLATE_NOOP("quill::Menu", "Save As..."), "save-as"},
    {kCmdClose, QT_TRANSLATE_NOOP("quill::Menu", "Close"), "close"},
    {kCmdRefreshList, QT_TRANSLATE_NOOP("quill::Menu", "Refresh"), "refresh"},
    {kCmdNewTask, QT_TRANSLATE_NOOP("quill::Menu", "Create a new task..."), "task-new"},
    {kCmdEditTask, QT_TRANSLATE_NOOP("quill::Menu", "Edit a task..."), "task-edit"},
    {kCmdMailTask, QT_TRANSLATE_NOOP("quill::Menu", "Mail a task..."), "task-mail"},
    {kCmdDeleteTask, QT_TRANSLATE_NOOP("quill::Menu", "Delete task..."), "task-delete"},
    {kCmdNextPane, QT_TRANSLATE_NOOP("quill::Menu", "Next pane"), nullptr},
    {kCmdPreviousPane, QT_TRANSLATE_NOOP("quill::Menu", "Previous pane"), nullptr},
};

const Known* find(int id) {
    for (const Known& k : kKnown)
        if (k.id == id)
            return &k;
    return nullptr;
}

} // namespace

const char* CommandText(int id) {
    const Known* k = find(id);
    return k ? k->text : "";
}

const char* CommandIcon(int id) {
    const Known* k = find(id);
    return k ? k->icon : nullptr;
}

const std::vector<TopMenu>& MainMenu() {
    static const std::vector<TopMenu> menu = {
        {QT_TRANSLATE_NOOP("quill::Menu", "&Mail"),
         114,
         {command(kCmdSendReceive),
          separator(),
          command(kCmdNewMail),
          command(kCmdReply),
          command(kCmdReplyAll),
          command(kCmdForward),
          command(kCmdDelete),
          command(kCmdJunkMail),
          command(kCmdPrint),
          command(kCmdPrintPreview),
          securityMenu(),
          separator(),
          command(kCmdMark),
          command(kCmdReadUnread),
          command(kCmdArchive),
          separator(),
          command(kCmdNewFolder),
          command(kCmdRenameFolder),
          command(kCmdDeleteFolder),
          separator(),
          command(kCmdUp),
          command(kCmdDown)}},
        {QT_TRANSLATE_NOOP("quill::Menu", "&View"),
         224,
         {command(kCmdMenuBar), command(kCmdStatusBar), separator(), command(kCmdFoldersPane),
          command(kCmdMailsPane), command(kCmdContactsPane), command(kCmdTasksPane),
          command(kCmdCalendarPane), command(kCmdSearchPane), command(kCmdNotesPane), separator(),
          command(kCmdThemeBar)}},
        {QT_TRANSLATE_NOOP("quill::Menu", "E&xtras"),
         500,
         {command(kCmdAccounts), command(kCmdEmoticons), command(kCmdOptions), command(kCmdRules),
          command(kCmdSignatures), command(kCmdTemplates), separator(), command(kCmdRebuildFolderDb),
          separator(), command(kCmdImport), separator(),
          subMenu(QT_TRANSLATE_NOOP("quill::Menu", "Languages"), "languages",
                  {command(kCmdLanguageGerman), command(kCmdLanguageEnglish)})}},
        {QT_TRANSLATE_NOOP("quill::Menu", "&Help"), 57344, {command(kCmdAbout)}},
    };
    return menu;
}

const std::vector<MenuEntry>& MessageListMenu() {
    static const std::vector<MenuEntry> menu = {
        command(kCmdReply),
        command(kCmdReplyAll),
        command(kCmdForward),
        securityMenu(),
        separator(),
        trashCommand(),
        junkCommand(),
        command(kCmdCopy),
        command(kCmdMove),
        command(kCmdArchive),
        subMenu(QT_TRANSLATE_NOOP("quill::Menu", "Copy to clipboard"), "clipboard",
                {command(kCmdCopySender), command(kCmdCopyReceiver), command(kCmdCopyCcReceiver),
                 command(kCmdCopySubject), command(kCmdCopyMessage), command(kCmdCopySource)}),
        command(kCmdShowSource),
        separator(),
        command(kCmdPrint),
        command(kCmdPrintPreview),
        separator(),
        flagCommand(),
        readUnreadCommand(),
    };
    return menu;
}

const std::vector<MenuEntry>& FolderMenu() {
    static const std::vector<MenuEntry> menu = {
        command(kCmdNewFolder),   command(kCmdRenameFolder),  command(kCmdDeleteFolder),
        command(kCmdMarkAllRead), command(kCmdMarkAllUnread), command(kCmdFullFolderSync),
        command(kCmdProperties),
    };
    return menu;
}

const std::vector<MenuEntry>& TrashFolderMenu() {
    static const std::vector<MenuEntry> menu = {command(kCmdNewFolder), command(kCmdDeleteAllMessages),
                                                command(kCmdProperties)};
    return menu;
}

const std::vector<MenuEntry>& AccountItemMenu() {
    static const std::vector<MenuEntry> menu = {command(kCmdProperties)};
    return menu;
}

MenuEntry PopupCommand(int id) {
    switch (id) {
    case kCmdDelete:
        return trashCommand();
    case kCmdJunkMail:
        return junkCommand();
    case kCmdMark:
        return flagCommand();
    case kCmdReadUnread:
        return readUnreadCommand();
    default:
        return command(id);
    }
}

MenuEntry MenuSeparator() {
    return separator();
}

} // namespace quill
