#pragma once

#include "store/MailFolder.h"

#include <QObject>
#include <functional>

class QWidget;

namespace quill {

class CommandTable;
class CSendMailDlg;
class MainFrameState;
class WorkerMessages;

// The main window's commands for writing mail: New (5026), Signatures... (5034), and the
// Templates... (5066) and Emoticons... (5067) folders; the compose windows they open store into
// the account folders and ask for delivery (5052).
class ComposeCommands : public QObject {
    Q_OBJECT
public:
    using CurrentFolder = std::function<const MAIL_FOLDER*()>;
    ComposeCommands(CommandTable& commands, MainFrameState& state, WorkerMessages& messages,
                    CurrentFolder currentFolder, QWidget* window);

    // A new compose window for the folder shown, already connected; shown by the caller.
    CSendMailDlg* newMessage();
    // A mailto link handed over from another start: a new message to that address.
    void mailto(const QString& address);

private:
    void openMaterialFolder(const QString& name);

    CommandTable& commands_;
    MainFrameState& state_;
    WorkerMessages& messages_;
    CurrentFolder currentFolder_;
    QWidget* window_;
};

} // namespace quill
