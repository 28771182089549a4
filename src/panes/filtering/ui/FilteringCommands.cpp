#include "filtering/ui/FilteringCommands.h"

#include "app/StringTable.h"
#include "app/TextIds.h"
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

namespace quill {

FilteringCommands::FilteringCommands(CommandTable& commands, Session& session, Hooks hooks, QWidget* window)
    : QObject(window), session_(session), hooks_(std::move(hooks)), window_(window) {
    commands.add({.id = kCmdRules,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Rules..."),
                  .icon = "rules",
                  .tip = kCmdRules,
                  .run = [this] {
                      CRulesDlg dialog(
                          session_.rules, session_.accounts, session_.folders,
                          [this] { return session_.saveRuleList(); }, window_);
                      dialog.exec();
                  }});
    commands.add({.id = kCmdJunkMail,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Junk-Mail"),
                  .icon = "junk",
                  .tip = kCmdJunkMail,
                  .state = JunkState,
                  .run = [this] { blockSenders(); }});
    commands.add({.id = kCmdBlockSender,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Block sender"),
                  .icon = "block-sender",
                  .state = WhenMessageMarked,
                  .run = [this] {
                      const SenderChange change = blockSenders();
                      if (change.saved && change.senders > 0)
                          QMessageBox::information(window_, LoadText(101), LoadText(text::kSenderBlocked));
                  }});
    commands.add({.id = kCmdTrustSender,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Trust sender"),
                  .icon = "trust-sender",
                  .state = WhenMessageMarked,
                  .run = [this] { trustSenders(); }});
    commands.add({.id = kCmdNeutralSender,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Neutral sender"),
                  .icon = "neutral-sender",
                  .state = WhenMessageMarked,
                  .run = [this] { makeSendersNeutral(); }});
}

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
    change.saved = changed >= 0;
    change.changed = std::max(changed, 0);
    if (!change.saved)
        QMessageBox::critical(window_, LoadText(101),
                              SenderStatusNotSavedText(static_cast<CONTACT_INFO::Status>(status)));
    return change;
}

FilteringCommands::SenderChange FilteringCommands::blockSenders() {
    const SenderChange change = setSendersStatus(CONTACT_INFO::Blocked);
    if (hooks_.actsOnMessageList())
        hooks_.moveSelectionToJunk();
    return change;
}

void FilteringCommands::trustSenders() {
    const int changed = setSendersStatus(CONTACT_INFO::Trusted).changed;
    // The move comes before the confirmations, while the selection is the one trusted.
    if (hooks_.actsOnMessageList() && showsJunkFolder()) {
        const MAIL_FOLDER* junk = hooks_.currentFolder();
        const MAIL_FOLDER inbox = FindFolder(session_.folders, junk->account, QLatin1String(kInboxDirName));
        if (inbox.level >= 0 && !SameFolder(inbox.path, junk->path))
            hooks_.moveSelectionTo(inbox);
    }
    for (int i = 0; i < changed; ++i)
        QMessageBox::information(window_, LoadText(101), LoadText(text::kSenderTrusted));
}

void FilteringCommands::makeSendersNeutral() {
    const int changed = setSendersStatus(CONTACT_INFO::Neutral).changed;
    for (int i = 0; i < changed; ++i)
        QMessageBox::information(window_, LoadText(101), LoadText(text::kSenderNeutral));
}

} // namespace quill
