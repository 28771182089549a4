#pragma once

#include "display/ui/CShowMailDlg.h"
#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace quill {

class Session;

// Opens the message windows of the main window and passes on what they change, so that the main
// window's list and folder tree follow.
class MessageWindows : public QObject {
    Q_OBJECT
public:
    // `registerCommands` gives each new window the message commands of their owners.
    MessageWindows(Session& session, CShowMailDlg::RegisterCommands registerCommands, QWidget* window);

    // A new message window on the sequence, showing the message at the position; `folderRecord` is
    // the main window's folder at that moment (none when no folder is open).
    CShowMailDlg* open(std::vector<MAIL_INFO> sequence, int position, const MAIL_FOLDER* folderRecord,
                       bool searchMode);
    // The windows still open, oldest first.
    QList<CShowMailDlg*> openWindows() const;

signals:
    void rowChanged(const MAIL_INFO& row);
    void messageMoved(const QString& filePath, const QString& sourceFolder, const QString& destinationFolder);
    void foldersAdded();

private:
    Session& session_;
    CShowMailDlg::RegisterCommands registerCommands_;
    QWidget* window_;
    QList<QPointer<CShowMailDlg>> windows_;
};

} // namespace quill
