#pragma once

#include "compose/ReplyBuilder.h"
#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace quill {

class CommandTable;
class CSendMailDlg;
class Session;
class WorkerMessages;
struct CommandContext;
struct CommandState;

// The main window's commands for writing mail: New (5026), Reply (5018), Reply All (5019), Forward
// (5020), Signatures... (5034), and the Templates... (5066) and Emoticons... (5067) folders; the
// compose windows they open store into the account folders and ask for delivery (5052).
class ComposeCommands : public QObject {
    Q_OBJECT
public:
    using CurrentFolder = std::function<const MAIL_FOLDER*()>;
    // The messages the reply and forward commands act on, in selection order.
    using SelectedMessages = std::function<std::vector<MAIL_INFO>()>;
    ComposeCommands(CommandTable& commands, Session& session, WorkerMessages& messages,
                    CurrentFolder currentFolder, SelectedMessages selectedMessages, QWidget* window);

    // A new compose window for the folder shown, already connected; shown by the caller.
    CSendMailDlg* newMessage();
    // A mailto link handed over from another start (without its "mailto:"): a new message to its
    // addresses, with its subject and text.
    void mailto(const QString& link);
    // A compose window that answers, forwards or reopens the message, shown.
    void reply(ReplyKind kind, const MAIL_INFO& mail);
    // Registers Reply, Reply to all and Forward of a window on the messages it names, available
    // by the rule (the main window registers its own at construction; a message window its).
    void addReplyCommands(CommandTable& commands, SelectedMessages messages,
                          CommandState (*state)(const CommandContext&));
    // The main window closes: each open compose window closes as the user's close does (asking
    // whether to keep its message). False when one of them stayed open.
    bool closeOpenWindows();
    // The program is ending without a user to ask: every open compose window keeps its message
    // as a draft.
    void keepOpenMessagesAsDrafts();

private:
    void openMaterialFolder(const QString& name);

    CommandTable& commands_;
    Session& session_;
    WorkerMessages& messages_;
    CurrentFolder currentFolder_;
    SelectedMessages selectedMessages_;
    QWidget* window_;
    QList<QPointer<CSendMailDlg>> windows_;
};

} // namespace quill
