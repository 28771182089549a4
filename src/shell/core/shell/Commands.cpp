/*
 * Describes the menus as static trees of MenuEntry, which hold command ids, texts and icon names
 * but no actions or handlers. CommandTable::fillMenu walks such a tree and fetches the shared
 * action for each id, so a menu may name a command before its owner registers it. Texts are only
 * marked for translation here and stay English until MenuText looks them up. The wordings special
 * to pop-up menus sit in small helpers used by both MessageListMenu and PopupCommand.
 */
#include "shell/Commands.h"

#include <QtGlobal>

namespace quill {

namespace {

// A command under its own text and icon, and under a text of its own in this menu.
MenuEntry command(int id) {
    // The null text makes CommandTable::fillMenu add the shared action itself, so the entry
    // follows the registered text.
    return {MenuEntry::Command, id, nullptr, nullptr, {}};
}
MenuEntry command(int id, const char* text) {
    // A text makes fillMenu create a separate action that mirrors the shared one. Only the pointer
    // is kept, so the string must outlive the entry, as a literal does.
    return {MenuEntry::Command, id, text, nullptr, {}};
}
MenuEntry separator() {
    return {MenuEntry::Separator, 0, nullptr, nullptr, {}};
}
MenuEntry subMenu(const char* text, const char* icon, std::vector<MenuEntry> items) {
    // The entry owns its children by value, so copying it copies the whole sub-tree.
    return {MenuEntry::SubMenu, 0, text, icon, std::move(items)};
}

// The message commands as the pop-up menus name them.
MenuEntry trashCommand() {
    // The context named here must be the one MenuText looks up, or the text stays untranslated.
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

} // namespace

const std::vector<TopMenu>& MainMenu() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The number in each top menu is its groupCaptionBase, and each separator between its
    // entries moves on to the next caption: "&Mail" has four separators, hence five groups with
    // captions 114 to 118. Adding or removing a separator therefore shifts the captions of the
    // groups after it.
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
    // The list is the same for every folder; what does not apply is greyed by the action's enabled
    // state, since fillMenu filters nothing.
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
    // Looks for a pop-up wording by id: kCmdDelete yields "Put selected mails to trash", while
    // kCmdReply matches none and gets the plain entry below.
    for (MenuEntry named : {trashCommand(), junkCommand(), flagCommand(), readUnreadCommand()})
        if (named.id == id)
            return named;
    // The id is not checked. One that no owner registers still gives an entry, whose action has no
    // text.
    return command(id);
}

MenuEntry MenuCommand(int id) {
    // Unlike PopupCommand, this keeps the registered text even for kCmdDelete.
    return command(id);
}

MenuEntry MenuSeparator() {
    return separator();
}

} // namespace quill
