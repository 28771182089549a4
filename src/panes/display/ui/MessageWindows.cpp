/*
 * Creates message windows, relays their signals as its own and keeps a list of them. The list
 * holds QPointers, which turn null when a dialog is deleted, so a closed window needs no sign-off
 * here.
 */
#include "display/ui/MessageWindows.h"

namespace quill {

MessageWindows::MessageWindows(Session& session, CShowMailDlg::RegisterCommands registerCommands,
                               QWidget* window)
    : QObject(window), session_(session), registerCommands_(std::move(registerCommands)), window_(window) {}

CShowMailDlg* MessageWindows::open(std::vector<MAIL_INFO> sequence, int position,
                                   const MAIL_FOLDER* folderRecord, bool searchMode) {
    auto* dialog = new CShowMailDlg(session_, registerCommands_, window_);
    connect(dialog, &CShowMailDlg::rowChanged, this, &MessageWindows::rowChanged);
    connect(dialog, &CShowMailDlg::messageMoved, this, &MessageWindows::messageMoved);
    connect(dialog, &CShowMailDlg::foldersAdded, this, &MessageWindows::foldersAdded);
    // Drops the entries of deleted windows, so the list does not grow with each window opened.
    // openWindows() still has to skip nulls, as a window may have gone since.
    windows_.removeAll(nullptr);
    windows_ << dialog;
    dialog->show();
    // A null `folderRecord` becomes a default MAIL_FOLDER.
    dialog->Open(std::move(sequence), position, folderRecord ? *folderRecord : MAIL_FOLDER{}, searchMode);
    return dialog;
}

QList<CShowMailDlg*> MessageWindows::openWindows() const {
    QList<CShowMailDlg*> open;
    for (const QPointer<CShowMailDlg>& window : windows_)
        if (window)
            open << window.data();
    return open;
}

} // namespace quill
