/*
 * Registers the commands for writing mail and turns new messages, mailto links and replies into
 * compose windows. Windows are created in newMessage(), which connects their signals and records
 * them in windows_; the caller then fills the window and shows it last. closeOpenWindows() and
 * keepOpenMessagesAsDrafts() reach the open windows through that same list. Signatures, accounts
 * and settings are those of the shared session, so changes made in the signatures dialog apply to
 * the windows opened afterwards.
 */
#include "compose/ui/ComposeCommands.h"

#include "app/DataRoot.h"
#include "compose/ComposeRules.h"
#include "compose/MaterialFolders.h"
#include "compose/Signatures.h"
#include "compose/TextConversion.h"
#include "compose/ui/CSendMailDlg.h"
#include "compose/ui/CSignatureDlg.h"
#include "retrieval/WorkerMessages.h"
#include "session/Session.h"
#include "shell/CommandTable.h"
#include "shell/OpenFolder.h"

#include <QWidget>

namespace quill {

ComposeCommands::ComposeCommands(CommandTable& commands, Session& session, WorkerMessages& messages,
                                 CurrentFolder currentFolder, SelectedMessages selectedMessages,
                                 QWidget* window)
    : QObject(window), commands_(commands), session_(session), messages_(messages),
      currentFolder_(std::move(currentFolder)), selectedMessages_(std::move(selectedMessages)),
      window_(window) {
    commands.add({.id = kCmdNewMail,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "New"),
                  .icon = "mail-new",
                  .tip = kCmdNewMail,
                  .run = [this] { newMessage()->show(); }});
    addReplyCommands(commands, selectedMessages_, WhenMessageMarked);
    commands.add({.id = kCmdSignatures,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Signatures..."),
                  .icon = "signatures",
                  .tip = kCmdSignatures,
                  .run = [this] {
                      // Accounts and the last choice point at signatures by position: a removal renumbers
                      // them, and both lists are saved.
                      CSignatureDlg dialog(
                          session_.signatures,
                          [this] {
                              // Saved into a variable first so that the account list is written
                              // even when the signature list could not be; joining the two calls
                              // with && would skip the second. The dialog hears true only if both
                              // succeeded.
                              const bool signaturesSaved = session_.saveSignatureList();
                              return session_.saveAccountList() && signaturesSaved;
                          },
                          [this](int removed) {
                              KeepSignatureChoicesAfterRemoval(
                                  session_.accounts, session_.settings.selectedSignatureIndex, removed);
                          },
                          window_);
                      dialog.exec();
                  }});
    commands.add({.id = kCmdTemplates,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Templates..."),
                  .icon = "templates",
                  .tip = kCmdTemplates,
                  .run = [this] { openMaterialFolder(QLatin1String(kTemplatesFolder)); }});
    commands.add({.id = kCmdEmoticons,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Emoticons..."),
                  .icon = "emoticons",
                  .tip = kCmdEmoticons,
                  .run = [this] { openMaterialFolder(QLatin1String(kEmoticonsFolder)); }});
}

void ComposeCommands::addReplyCommands(CommandTable& commands, SelectedMessages messages,
                                       CommandState (*state)(const CommandContext&)) {
    // Builds the action for one kind of reply. Each action holds its own copy of the message
    // source and calls it when the command runs, not when it is registered, so it works on the
    // selection of that moment.
    const auto replyTo = [this, messages = std::move(messages)](ReplyKind kind) {
        return [this, messages, kind] {
            // One window for each message: with three selected, Reply opens three.
            for (const MAIL_INFO& mail : messages())
                reply(kind, mail);
        };
    };
    commands.add({.id = kCmdReply,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Reply"),
                  .icon = "reply",
                  .tip = kCmdReply,
                  .state = state,
                  .run = replyTo(ReplyKind::Reply)});
    commands.add({.id = kCmdReplyAll,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Reply to all"),
                  .icon = "reply-all",
                  .tip = kCmdReplyAll,
                  .state = state,
                  .run = replyTo(ReplyKind::ReplyAll)});
    commands.add({.id = kCmdForward,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Forward"),
                  .icon = "forward",
                  .tip = kCmdForward,
                  .state = state,
                  .run = replyTo(ReplyKind::Forward)});
}

// Returns the window still hidden, so that the caller can fill it before show(). Without a current
// folder the account name is empty, and the window starts without an account's template. The
// window deletes itself when closed, so the returned pointer is for immediate use only.
CSendMailDlg* ComposeCommands::newMessage() {
    const MAIL_FOLDER* folder = currentFolder_();
    auto* window = new CSendMailDlg(session_, folder ? folder->account : QString(), window_);
    // Closed windows have deleted themselves and left null QPointers behind; clearing them here
    // keeps the list from growing with each message.
    windows_.removeAll(nullptr);
    windows_.append(window);
    connect(window, &CSendMailDlg::stored, &messages_, &WorkerMessages::folderChanged);
    // The window only asks for delivery; the registered send command carries it out.
    connect(window, &CSendMailDlg::sendRequested, this, [this] { commands_.trigger(kCmdSend); });
    return window;
}

void ComposeCommands::mailto(const QString& link) {
    const MailtoLink fields = ParseMailtoLink(link);
    CSendMailDlg* window = newMessage();
    window->PrefillRecipient(fields.to);
    // To is already filled at this point, so this is needed only when the link names Cc or Bcc as
    // well.
    if (!fields.cc.isEmpty() || !fields.bcc.isEmpty())
        window->setRecipients(fields.to, fields.cc, fields.bcc);
    window->setSubject(fields.subject);
    if (!fields.body.isEmpty()) {
        // Before the signature in the account's template; without an account, the text alone.
        const MAIL_FOLDER* folder = currentFolder_();
        // ComposeFromText() leaves the body alone when the folder has no account, so the same
        // lookup is made here first. In the other branch setBody() replaces the whole starting
        // body with the link's text.
        if (folder && AccountPosition(session_.accounts, folder->account) >= 0)
            window->ComposeFromText(fields.subject,
                                    PlainTextToHtmlLines(fields.body) + QLatin1String("<br><br>"));
        else
            window->setBody(PlainTextToHtmlDocument(fields.body), true);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Asks in each visible window whether to keep the message, and returns false if at least one
// stayed open.
bool ComposeCommands::closeOpenWindows() {
    bool allClosed = true;
    // The &= below always calls close(), so a Cancel in one window does not stop the others from
    // being asked. Hidden windows are passed over, among them those already closed and waiting for
    // deletion.
    for (const QPointer<CSendMailDlg>& window : windows_)
        if (window && window->isVisible())
            allClosed &= window->close();
    return allClosed;
}

// Unlike closeOpenWindows() this asks nothing and returns nothing, as keepAsDraft() closes each
// window without a question.
void ComposeCommands::keepOpenMessagesAsDrafts() {
    for (const QPointer<CSendMailDlg>& window : windows_)
        if (window)
            window->keepAsDraft();
}

void ComposeCommands::reply(ReplyKind kind, const MAIL_INFO& mail) {
    CSendMailDlg* window = newMessage();
    // The window has to exist by now, because files that belong to the reply go into its temporary
    // folder, which is removed together with the window.
    const ReplyDraft draft =
        BuildReply(kind, mail, session_.signatures, session_.settings.selectedSignatureIndex,
                   session_.contacts, window->temporaryFolder());
    window->setSubject(draft.subject);
    // If the original message could not be loaded, only the subject is filled in and the body
    // stays as the window started it. Otherwise setBody() replaces that body and also selects the
    // HTML or text editor to suit the draft.
    if (draft.loaded) {
        window->setRecipients(draft.to, draft.cc, draft.bcc);
        window->setBody(draft.body, draft.html);
        for (const ATTACHMENT_INFO& attachment : draft.attachments)
            window->addAttachment(attachment);
    }
    window->show();
}

// The user's own templates and emoticons folder: it wins over the program's, and the program's may
// not be writable.
void ComposeCommands::openMaterialFolder(const QString& name) {
    // Comes first so that the file manager has a folder to open even if the user has not kept any
    // material there yet.
    MakePrivatePath(UserMaterialFolder(name));
    OpenFolderInFileManager(window_, UserMaterialFolder(name));
}

} // namespace quill
