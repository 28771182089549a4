/*
 * Supplies two fixed menus as lists of entries. Each list is a local static, built on the first
 * call and returned by reference from then on, so callers share one list and its contents do not
 * follow later changes. Shared commands come in by id through PopupCommand or MenuCommand, while
 * entry() makes those whose text and icon are given here.
 */
#include "display/ui/PreviewMenus.h"

#include <QtGlobal>

namespace quill {

namespace {

// The text stays in the source language: QT_TRANSLATE_NOOP marks it for translation in the
// "quill::Menu" context but does not translate it.
MenuEntry entry(int id, const char* text, const char* icon) {
    return {MenuEntry::Command, id, text, icon, {}};
}

// The view shows the source of its message itself.
MenuEntry showSource() {
    return entry(kCmdShowSource, QT_TRANSLATE_NOOP("quill::Menu", "Show source..."), "source");
}

} // namespace

const std::vector<MenuEntry>& PreviewActionMenu() {
    static const std::vector<MenuEntry> menu = {
        PopupCommand(kCmdBlockSender),
        PopupCommand(kCmdTrustSender),
        MenuSeparator(),
        PopupCommand(kCmdReply),
        PopupCommand(kCmdReplyAll),
        PopupCommand(kCmdForward),
        PopupCommand(kCmdDelete),
        PopupCommand(kCmdJunkMail),
        showSource(),
        MenuSeparator(),
        PopupCommand(kCmdPrint),
        PopupCommand(kCmdPrintPreview),
        MenuSeparator(),
        PopupCommand(kCmdMark),
        PopupCommand(kCmdReadUnread),
    };
    return menu;
}

const std::vector<MenuEntry>& PreviewPageMenu() {
    static const std::vector<MenuEntry> menu = {
        entry(kCmdCopyPage, QT_TRANSLATE_NOOP("quill::Menu", "Copy"), "copy"),
        entry(kCmdSavePageAs, QT_TRANSLATE_NOOP("quill::Menu", "Save as..."), "save-as"),
        MenuSeparator(),
        PopupCommand(kCmdPrint),
        PopupCommand(kCmdPrintPreview),
        MenuSeparator(),
        entry(kCmdShowBody, QT_TRANSLATE_NOOP("quill::Menu", "Show body"), "source"),
        showSource(),
        MenuSeparator(),
        MenuCommand(kCmdDelete), // named as on the ribbon here
    };
    return menu;
}

} // namespace quill
