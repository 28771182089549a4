/*
 * Registers the rules dialog and the commands that block, trust or neutralise senders, for the
 * main window and for message windows. The main window's commands take the selection from hooks_,
 * a message window's take its current row. Either way the message files are turned into senders,
 * whose status is saved through the session's contacts; a negative result means the save failed,
 * otherwise it is the number of contacts changed. Status comes before any move, because the
 * senders are found through the messages' current file paths.
 */
#include "filtering/ui/FilteringCommands.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
#include "display/ui/CShowMailDlg.h"
#include "filtering/SenderTrust.h"
#include "filtering/ui/CRulesDlg.h"
#include "session/Session.h"
#include "shell/CommandAvailability.h"
#include "shell/CommandTable.h"
#include "shell/Commands.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QMessageBox>
#include <QWidget>
#include <algorithm>

namespace quill {

namespace {

// Junk-Mail and the sender commands as both windows show them.
Command senderCommand(int id, CommandState (*state)(const CommandContext&), std::function<void()> run) {
    struct Look {
        int id;
        const char* text;
        const char* icon;
        int tip;
    };
    static const Look looks[] = {
        {kCmdJunkMail, QT_TRANSLATE_NOOP("quill::Menu", "Junk-Mail"), "junk", kCmdJunkMail},
        {kCmdBlockSender, QT_TRANSLATE_NOOP("quill::Menu", "Block sender"), "block-sender", 0},
        {kCmdTrustSender, QT_TRANSLATE_NOOP("quill::Menu", "Trust sender"), "trust-sender", 0},
        {kCmdNeutralSender, QT_TRANSLATE_NOOP("quill::Menu", "Neutral sender"), "neutral-sender", 0},
    };
    // The result is used without a test for the end, so `id` must be one of the four above; a
    // further sender command needs its own row there first.
    const Look& look =
        *std::find_if(std::begin(looks), std::end(looks), [id](const Look& l) { return l.id == id; });
    return {.id = id,
            .text = look.text,
            .icon = look.icon,
            .tip = look.tip,
            .state = state,
            .run = std::move(run)};
}

// A message window's sender commands: the sender of the message shown gets the status, and the
// message is shown again, its remote content now following the sender's new standing.
void setShownSenderStatus(Session& session, CShowMailDlg& window, CONTACT_INFO::Status status) {
    const MAIL_INFO* row = window.sequence().currentRow();
    if (!row)
        return;
    // Negative means not saved, 0 that no contact changed, and a positive number how many did.
    // Only the last case shows the message again.
    const int changed = session.contacts.SetSendersStatusAndSave(SendersOfMessages({row->filePath}), status);
    if (changed < 0) {
        QMessageBox::critical(&window, LoadText(101), SenderStatusNotSavedText(status));
        return;
    }
    if (changed > 0)
        window.showAgain();
    if (status == CONTACT_INFO::Blocked) {
        // One confirmation for each contact blocked.
        for (int i = 0; i < changed; ++i)
            QMessageBox::information(&window, LoadText(101), LoadText(text::kSenderBlocked));
    } else {
        // Unlike blocking, this confirms once whatever the count, even when the sender already had
        // the status and `changed` is 0.
        QMessageBox::information(
            &window, LoadText(101),
            LoadText(status == CONTACT_INFO::Trusted ? text::kSenderTrusted : text::kSenderNeutral));
    }
}

} // namespace

void FilteringCommands::addMessageWindowCommands(CommandTable& commands, Session& session,
                                                 CShowMailDlg& window, std::function<void()> moveToJunk) {
    // Both Junk-Mail and Block sender get a copy of this lambda and differ only in look and
    // availability. The commands hold `session` and `window` by reference, so both must exist for
    // as long as the commands can run.
    const auto block = [&session, &window, moveToJunk = std::move(moveToJunk)] {
        setShownSenderStatus(session, window, CONTACT_INFO::Blocked);
        moveToJunk();
    };
    commands.add(senderCommand(kCmdJunkMail, ShownDeleteState, block));
    commands.add(senderCommand(kCmdBlockSender, WhenMessageShown, block));
    commands.add(senderCommand(kCmdTrustSender, WhenMessageShown, [&session, &window] {
        setShownSenderStatus(session, window, CONTACT_INFO::Trusted);
    }));
    commands.add(senderCommand(kCmdNeutralSender, WhenMessageShown, [&session, &window] {
        setShownSenderStatus(session, window, CONTACT_INFO::Neutral);
    }));
}

FilteringCommands::FilteringCommands(CommandTable& commands, Session& session, Hooks hooks, QWidget* window)
    : QObject(window), session_(session), hooks_(std::move(hooks)), window_(window) {
    commands.add({.id = kCmdRules,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Rules..."),
                  .icon = "rules",
                  .tip = kCmdRules,
                  .run = [this] {
                      // The dialog works directly on the session's rules, and exec() keeps this
                      // call, and with it the dialog on the stack, alive until it is closed.
                      CRulesDlg dialog(
                          session_.rules, session_.accounts, session_.folders,
                          [this] { return session_.saveRuleList(); }, window_);
                      dialog.exec();
                  }});
    commands.add(senderCommand(kCmdJunkMail, JunkState, [this] { blockSenders(); }));
    commands.add(senderCommand(kCmdBlockSender, WhenMessageMarked, [this] {
        const SenderChange change = blockSenders();
        // Tests the senders found, not the contacts changed: three senders who were all blocked
        // already give senders 3 and changed 0, and the message still appears, once for all of
        // them. Junk-Mail runs the same steps without a confirmation.
        if (change.saved && change.senders > 0)
            QMessageBox::information(window_, LoadText(101), LoadText(text::kSenderBlocked));
    }));
    commands.add(senderCommand(kCmdTrustSender, WhenMessageMarked, [this] { trustSenders(); }));
    commands.add(senderCommand(kCmdNeutralSender, WhenMessageMarked, [this] { makeSendersNeutral(); }));
}

// False also when no folder is open. The directory name is compared without regard to case.
bool FilteringCommands::showsJunkFolder() const {
    const MAIL_FOLDER* folder = hooks_.currentFolder();
    return folder && folder->dirName.compare(QLatin1String(kJunkDirName), Qt::CaseInsensitive) == 0;
}

FilteringCommands::SenderChange FilteringCommands::setSendersStatus(int status) {
    QStringList files;
    for (const MAIL_INFO& mail : hooks_.selectedMessages())
        files << mail.filePath;
    const std::vector<CONTACT_INFO> senders = SendersOfMessages(files);
    SenderChange change;
    change.senders = int(senders.size());
    const int changed =
        session_.contacts.SetSendersStatusAndSave(senders, static_cast<CONTACT_INFO::Status>(status));
    // Splits the one result into two: -1 becomes saved false and changed 0, while 2 becomes saved
    // true and changed 2. Callers can so use `changed` as a loop count without checking for
    // failure.
    change.saved = changed >= 0;
    change.changed = std::max(changed, 0);
    if (!change.saved)
        QMessageBox::critical(window_, LoadText(101),
                              SenderStatusNotSavedText(static_cast<CONTACT_INFO::Status>(status)));
    return change;
}

FilteringCommands::SenderChange FilteringCommands::blockSenders() {
    const SenderChange change = setSendersStatus(CONTACT_INFO::Blocked);
    // When the commands act on search results, the senders are blocked but no message is moved.
    // The move does not depend on `change`, so it also follows a failed save.
    if (hooks_.actsOnMessageList())
        hooks_.moveSelectionToJunk();
    return change;
}

void FilteringCommands::trustSenders() {
    const int changed = setSendersStatus(CONTACT_INFO::Trusted).changed;
    // The move comes before the confirmations, while the selection is the one trusted.
    if (hooks_.actsOnMessageList() && showsJunkFolder()) {
        // Not null here, as showsJunkFolder() has just been true for the same folder.
        const MAIL_FOLDER* junk = hooks_.currentFolder();
        const MAIL_FOLDER inbox = FindFolder(session_.folders, junk->account, QLatin1String(kInboxDirName));
        // Moves only to an inbox of the junk folder's own account, and only if its path differs
        // from the folder shown.
        if (inbox.level >= 0 && !SameFolder(inbox.path, junk->path))
            hooks_.moveSelectionTo(inbox);
    }
    // One message for each contact changed; none after a failed save or when all were trusted
    // already.
    for (int i = 0; i < changed; ++i)
        QMessageBox::information(window_, LoadText(101), LoadText(text::kSenderTrusted));
}

void FilteringCommands::makeSendersNeutral() {
    // Only the status changes; the messages stay where they are, even in the junk folder.
    const int changed = setSendersStatus(CONTACT_INFO::Neutral).changed;
    for (int i = 0; i < changed; ++i)
        QMessageBox::information(window_, LoadText(101), LoadText(text::kSenderNeutral));
}

} // namespace quill
