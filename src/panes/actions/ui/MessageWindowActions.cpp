/*
 * Runs the message commands of a message window on the current row of the window's sequence. Mark
 * and Read/Unread only hand a new state to the window. Delete, Archive and junk copy the row into
 * a one-element vector and pass it to the transfers, which take it out again when the message has
 * left its folder. That emptied vector is what later tells the window to move on.
 */
#include "actions/ui/MessageWindowActions.h"

#include "actions/ui/MessageCommands.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "display/ui/CShowMailDlg.h"
#include "session/Session.h"
#include "shell/CommandAvailability.h"
#include "shell/Commands.h"

#include <QFileInfo>
#include <QMessageBox>

namespace quill {

MessageWindowActions::MessageWindowActions(CommandTable& commands, Session& session, CShowMailDlg& window)
    : QObject(&window), session_(session), window_(window),
      transfers_(session, &window,
                 [this](const QString& text) { QMessageBox::warning(&window_, LoadText(101), text); }) {
    commands.add(MessageCommand(kCmdMark, ShownFlagState, [this] { toggle(&MAIL_INFO::flagged); }));
    // The read timer is stopped first, so that it cannot fire after the toggle and overrule the
    // state just chosen.
    commands.add(MessageCommand(kCmdReadUnread, ShownReadUnreadState, [this] {
        window_.stopReadTimer();
        toggle(&MAIL_INFO::read);
    }));
    commands.add(MessageCommand(kCmdDelete, ShownDeleteState, [this] { deleteMessage(); }));
    commands.add(MessageCommand(kCmdArchive, ShownArchiveState, [this] { archiveMessage(); }));
}

void MessageWindowActions::toggle(int32_t MAIL_INFO::*field) {
    const MAIL_INFO* row = window_.sequence().currentRow();
    if (!row)
        return;
    // Any non-zero value counts as set and turns to 0. The window takes read first and flagged
    // second, with an empty optional for the one left alone: an unflagged message gives (nullopt,
    // 1).
    const int32_t value = row->*field ? 0 : 1;
    if (field == &MAIL_INFO::read)
        window_.setShownState(value, std::nullopt);
    else
        window_.setShownState(std::nullopt, value);
}

std::optional<MAIL_FOLDER> MessageWindowActions::folderToMoveFrom() {
    const MAIL_INFO* row = window_.sequence().currentRow();
    if (!row)
        return std::nullopt;
    const MAIL_FOLDER own = window_.ownFolder();
    // A negative level marks a folder that was not found; the user is told and the caller stops.
    if (own.level >= 0)
        return own;
    QMessageBox::critical(&window_, LoadText(101),
                          FormatText(text::kCouldNotMoveFile, {QFileInfo(row->filePath).fileName()}));
    return std::nullopt;
}

void MessageWindowActions::moveToJunk() {
    const std::optional<MAIL_FOLDER> own = folderToMoveFrom();
    if (!own)
        return;
    const std::optional<MAIL_FOLDER> junk = transfers_.junkFolderOf(*own);
    if (!junk)
        return;
    std::vector<MAIL_INFO> rows{*window_.sequence().currentRow()};
    // The path is copied before the transfer, since the row may be gone from the vector
    // afterwards. The selection {0} names its single row.
    const QString filePath = rows.front().filePath;
    showTransfer(transfers_.transfer(*own, &*junk, false, rows, {0}), rows, filePath, own->path);
}

void MessageWindowActions::deleteMessage() {
    const std::optional<MAIL_FOLDER> own = folderToMoveFrom();
    if (!own)
        return;
    std::vector<MAIL_INFO> rows{*window_.sequence().currentRow()};
    const QString filePath = rows.front().filePath;
    showTransfer(transfers_.transfer(*own, nullptr, false, rows, {0}), rows, filePath, own->path);
}

void MessageWindowActions::archiveMessage() {
    const MAIL_INFO* row = window_.sequence().currentRow();
    if (!row)
        return;
    // The message's own folder, wherever the folder list has it.
    MAIL_FOLDER source;
    // Only the path is filled in; the other fields of the source folder keep their defaults.
    source.path = window_.sequence().currentFolderPath();
    std::vector<MAIL_INFO> rows{*row};
    const QString filePath = row->filePath;
    bool created = false;
    const MailTransfers::Transferred done = transfers_.archive(source, rows, {0}, &created);
    // Announced whatever became of the move, as the new archive folder exists even if the message
    // stayed behind.
    if (created)
        emit window_.foldersAdded();
    showTransfer(done, rows, filePath, source.path);
}

void MessageWindowActions::showTransfer(const MailTransfers::Transferred& done,
                                        const std::vector<MAIL_INFO>& rows, const QString& filePath,
                                        const QString& sourceFolder) {
    // The window stays on its message when nothing ran, when only a copy was made, or when the row
    // is still in the vector because it did not leave.
    if (!done.done || done.copied || !rows.empty())
        return;
    // The sequence drops the message first, so it no longer holds it when the window is told.
    window_.sequence().removeCurrent();
    window_.shownMessageLeft(filePath, sourceFolder, done.destination);
}

} // namespace quill
