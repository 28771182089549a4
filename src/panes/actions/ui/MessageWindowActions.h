#pragma once

#include "retrieval/ui/ImapFolderCommands.h"
#include "store/MailFolder.h"

#include <QObject>
#include <optional>

namespace quill {

class CShowMailDlg;
class CommandTable;
class Session;

// The message commands of a message window, on the message it shows: Mark, Read/Unread, Delete
// and Archive, and the junk half of Junk-Mail. A change is made where the message's file lies:
// its folder's index, its account's junk and deleted-items folders, the server for an IMAP folder.
class MessageWindowActions : public QObject {
    Q_OBJECT
public:
    MessageWindowActions(CommandTable& commands, Session& session, CShowMailDlg& window);

    // Moves the message shown into its account's junk folder (on the server for an IMAP folder).
    void moveToJunk();

private:
    void toggle(int32_t MAIL_INFO::*field);
    void deleteMessage();
    void archiveMessage();
    // Moves the message shown into the folder (local folders); a failure is reported with text 102.
    void moveTo(const QString& destination);
    // Delete (no destination) or a move on the server, for a message of an IMAP folder.
    void imapTransfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination);
    // The folder the message shown lies in; nothing (and 102 told) when it is not found.
    std::optional<MAIL_FOLDER> folderToMoveFrom();

    Session& session_;
    CShowMailDlg& window_;
    ImapFolderCommands imap_;
};

} // namespace quill
