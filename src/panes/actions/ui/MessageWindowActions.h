#pragma once

#include "actions/ui/MailTransfers.h"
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
    // The folder the message shown lies in; nothing (and 102 told) when it is not found.
    std::optional<MAIL_FOLDER> folderToMoveFrom();
    // The message shown, after a delete or move: gone from the sequence when it left its folder.
    void showTransfer(const MailTransfers::Transferred& done, const std::vector<MAIL_INFO>& rows,
                      const QString& filePath, const QString& sourceFolder);

    Session& session_;
    CShowMailDlg& window_;
    MailTransfers transfers_;
};

} // namespace quill
