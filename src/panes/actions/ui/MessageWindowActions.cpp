#include "actions/ui/MessageWindowActions.h"

#include "actions/ui/MessageCommands.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "display/ui/CShowMailDlg.h"
#include "session/Session.h"
#include "shell/CommandAvailability.h"
#include "shell/Commands.h"
#include "store/FolderTree.h"
#include "store/MessageOperations.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QMessageBox>

namespace quill {

MessageWindowActions::MessageWindowActions(CommandTable& commands, Session& session, CShowMailDlg& window)
    : QObject(&window), session_(session), window_(window),
      imap_(session.accounts, session.dataRoot(), &window,
            [this](const QString& text) { QMessageBox::warning(&window_, LoadText(101), text); }) {
    commands.add(MessageCommand(kCmdMark, ShownFlagState, [this] { toggle(&MAIL_INFO::flagged); }));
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
    if (own.level >= 0)
        return own;
    QMessageBox::critical(&window_, LoadText(101),
                          FormatText(text::kCouldNotMoveFile, {QFileInfo(row->filePath).fileName()}));
    return std::nullopt;
}

void MessageWindowActions::moveToJunk() {
    const std::optional<MAIL_FOLDER> found = folderToMoveFrom();
    if (!found)
        return;
    const MAIL_FOLDER& own = *found;
    if (own.isImap) {
        if (const std::optional<MAIL_FOLDER> junk = imap_.junkFolderOf(own, session_.folders))
            imapTransfer(own, &*junk);
        return;
    }
    const MAIL_FOLDER junk = FindFolder(session_.folders, own.account, QLatin1String(kJunkDirName));
    if (junk.level < 0)
        QMessageBox::critical(
            &window_, LoadText(101),
            QCoreApplication::translate("quill::CMainFrame", "This account has no junk folder."));
    else if (!SameFolder(junk.path, own.path))
        moveTo(junk.path);
}

void MessageWindowActions::deleteMessage() {
    const std::optional<MAIL_FOLDER> found = folderToMoveFrom();
    if (!found)
        return;
    const MAIL_FOLDER& own = *found;
    if (own.isImap)
        imapTransfer(own, nullptr);
    else
        moveTo(DeletedItemsFolderOf(session_.accountDirectoryOf(&own)));
}

void MessageWindowActions::archiveMessage() {
    bool created = false;
    const QString archive = EnsureArchiveFolder(session_.dataRoot(), QDate::currentDate(), &created);
    if (created)
        emit window_.foldersAdded();
    moveTo(archive);
}

void MessageWindowActions::moveTo(const QString& destination) {
    MessageSequence& sequence = window_.sequence();
    const MAIL_INFO* row = sequence.currentRow();
    const QString source = sequence.currentFolderPath();
    if (!row || SameFolder(destination, source))
        return;
    const QString filePath = row->filePath;
    const TransferOutcome outcome = sequence.moveCurrentTo(destination);
    for (const QString& name : outcome.failedFileNames)
        QMessageBox::critical(&window_, LoadText(101), FormatText(text::kCouldNotMoveFile, {name}));
    if (outcome.transferred > 0)
        window_.shownMessageLeft(filePath, source, destination);
}

void MessageWindowActions::imapTransfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination) {
    MessageSequence& sequence = window_.sequence();
    std::vector<MAIL_INFO> rows{*sequence.currentRow()};
    const QString filePath = rows.front().filePath;
    const auto copyLocally = [&] { TransferMessages(rows, source.path, {0}, destination->path, true); };
    if (!imap_.transfer(source, destination, rows, {0}, copyLocally))
        return;
    sequence.removeCurrent();
    window_.shownMessageLeft(filePath, source.path, destination ? destination->path : QString());
}

} // namespace quill
