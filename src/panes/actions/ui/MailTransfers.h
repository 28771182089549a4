#pragma once

#include "accounts/AccountInfo.h"
#include "store/MailFolder.h"
#include "store/MailInfo.h"
#include "store/MessageOperations.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quill {

class Session;

// The message and folder work of a window, done where the folders lie: in the local store, or on
// the server of an IMAP account, which runs on a worker while the window stays live. Refusals and
// failures are told in message boxes.
class MailTransfers {
public:
    MailTransfers(const Session& session, QWidget* window,
                  std::function<void(const QString&)> showErrorBalloon);

    // What a delete, move or copy did.
    struct Transferred {
        bool done = false;   // the work ran: on the server, or on the local files
        bool copied = false; // ... as a copy (asked for, or offered in place of a move)
        QString destination; // the destination folder's path; empty for a delete on the server
        std::optional<TransferOutcome> local = {}; // the local files' fate, on the local way
    };
    // Delete (no destination: into the account's Deleted Items, or expunged on the server), move or
    // copy of the selected rows of the source folder's rows on screen; those that left it are taken
    // out of `rows`. Moves across accounts and into IMAP folders from local ones are refused (texts
    // 219, 221); out of an IMAP folder into a local one a local copy is offered (text 220).
    Transferred transfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination, bool copy,
                         std::vector<MAIL_INFO>& rows, const std::vector<int>& selection) const;
    // Archive: a move into the archive of the year, made when missing (*created tells).
    Transferred archive(const MAIL_FOLDER& source, std::vector<MAIL_INFO>& rows,
                        const std::vector<int>& selection, bool* created) const;
    // The junk folder of a folder's account, for Junk-Mail; nothing when that is the folder itself,
    // and nothing (and told) when the account has none.
    std::optional<MAIL_FOLDER> junkFolderOf(const MAIL_FOLDER& folder) const;
    // New folder (in the account of `place`) and Delete folder; false (and told) when refused.
    bool createFolder(const MAIL_FOLDER& place, const QString& name) const;
    bool deleteFolder(const MAIL_FOLDER& folder) const;

private:
    // The IMAP account a folder mirrors a mailbox of; none for other folders.
    const ACCOUNT_INFO* imapAccountOf(const MAIL_FOLDER& folder) const;
    // The local way: files moved or copied between local folders; a failure told per file (102).
    Transferred transferLocally(const MAIL_FOLDER& source, const QString& destination, bool copy,
                                std::vector<MAIL_INFO>& rows, const std::vector<int>& selection) const;

    const Session& session_;
    QWidget* window_;
    std::function<void(const QString&)> showErrorBalloon_;
};

} // namespace quill
