#pragma once

#include "accounts/AccountInfo.h"
#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace quill {

// What the main window's folder and message commands do where an IMAP folder takes part: the work
// goes to the server on a worker while the window stays live, and failures are told in message
// boxes.
class ImapFolderCommands {
public:
    ImapFolderCommands(const std::vector<ACCOUNT_INFO>& accounts, QString dataRoot, QWidget* window,
                       std::function<void(const QString&)> showErrorBalloon);

    // The IMAP account a folder mirrors a mailbox of; none for other folders.
    const ACCOUNT_INFO* accountOf(const MAIL_FOLDER& folder) const;

    // Delete (no destination) or a move where the source or the destination is an IMAP folder,
    // on the selected rows of the source folder on screen. Moves across accounts and from local
    // folders are refused (texts 219, 221); from IMAP to a local folder `copyLocally` is offered
    // (text 220). True when the rows on screen changed.
    bool transfer(const MAIL_FOLDER& source, const MAIL_FOLDER* destination, std::vector<MAIL_INFO>& rows,
                  const std::vector<int>& selection, const std::function<void()>& copyLocally) const;
    // Copy... where the source or the destination is an IMAP folder: into a local folder the local
    // copies are copied (`copyLocally`); into an IMAP folder of the same account on the server, the
    // copies arriving with its next synchronisation; from local folders or other accounts refused
    // (texts 221, 219).
    void copy(const MAIL_FOLDER& source, const MAIL_FOLDER& destination, const std::vector<MAIL_INFO>& rows,
              const std::vector<int>& selection, const std::function<void()>& copyLocally) const;
    // The junk folder of an IMAP folder's account, for Junk-Mail; nothing (and told, unless the
    // folder is that junk folder itself) when there is none to move to.
    std::optional<MAIL_FOLDER> junkFolderOf(const MAIL_FOLDER& folder,
                                            const std::vector<MAIL_FOLDER>& folders) const;
    // New folder and Delete folder in an IMAP account; false (and told) when the server refused.
    bool createFolder(const ACCOUNT_INFO& account, const QString& name) const;
    bool deleteFolder(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder) const;

private:
    const std::vector<ACCOUNT_INFO>& accounts_;
    QString dataRoot_;
    QWidget* window_;
    std::function<void(const QString&)> showErrorBalloon_;
};

} // namespace quill
