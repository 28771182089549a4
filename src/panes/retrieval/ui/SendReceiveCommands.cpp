#include "retrieval/ui/SendReceiveCommands.h"

#include "accounts/ui/PasswordPrompt.h"
#include "app/ReceiveTimer.h"
#include "app/Settings.h"
#include "retrieval/WorkerMessages.h"
#include "retrieval/ui/CSendReceiveInfoDlg.h"
#include "session/Session.h"
#include "shell/CommandTable.h"
#include "shell/FolderTreeWidget.h"
#include "shell/MessageListRules.h"
#include "store/StoreLayout.h"

#include <QProgressBar>

namespace quill {

namespace {
// The sync text's dots advance with the list timer's tick.
constexpr int kSyncTickMs = 1000;
} // namespace

SendReceiveCommands::SendReceiveCommands(CommandTable& commands, Session& session, WorkerMessages& messages,
                                         CurrentFolder currentFolder, QWidget* window)
    : QObject(window), session_(session), currentFolder_(std::move(currentFolder)), messages_(messages),
      window_(window), workers_(messages) {
    // Nothing new starts once the window closes.
    const auto unlessClosing = [this](void (SendReceiveCommands::*work)()) {
        return [this, work] {
            if (!closing_)
                (this->*work)();
        };
    };
    commands.add({.id = kCmdSendReceive,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Send && Receive"),
                  .icon = "send-receive",
                  .tip = kCmdSendReceive,
                  .state = WhenIdle,
                  .run = unlessClosing(&SendReceiveCommands::sendAndReceive)});
    // Send alone (a compose window's Send) and Receive alone have no menu entry.
    commands.add({.id = kCmdSend, .run = unlessClosing(&SendReceiveCommands::startSend)});
    commands.add({.id = kCmdReceive, .run = unlessClosing(&SendReceiveCommands::startReceive)});
    commands.add({.id = kCmdFullFolderSync,
                  .text = QT_TRANSLATE_NOOP("quill::Menu", "Full folder synchronisation..."),
                  .icon = "refresh",
                  .state = WhenIdleInImapFolder,
                  .run = unlessClosing(&SendReceiveCommands::fullFolderSync)});
    connect(&timer_, &QTimer::timeout, this, [this] { workers_.StartReceiveThread(context()); });
    connect(&messages_, &WorkerMessages::serverChanged, this, [this](const QString& host) {
        if (dialog_)
            dialog_->setServer(host);
    });
    connect(&messages_, &WorkerMessages::progress, this, [this](int percent) {
        if (statusProgress_)
            statusProgress_->setValue(percent);
        if (dialog_)
            dialog_->setPercent(percent);
    });
    connect(&messages_, &WorkerMessages::receiveDone, this, [this] {
        if (statusProgress_)
            statusProgress_->reset();
    });
    connect(&syncTick_, &QTimer::timeout, this, [this] {
        syncDots_ = (syncDots_ + 1) % 3;
        if (!workers_.imapRunning())
            syncTick_.stop();
        showSyncingFolder();
        emit statusChanged();
    });
    connect(
        &messages_, &WorkerMessages::receiveResult, this,
        [this](const QString& text) {
            resultText_ = text;
            emit statusChanged();
        },
        Qt::QueuedConnection);
    connect(
        &messages_, &WorkerMessages::workerDone, this,
        [this](bool notify) {
            // A message sent while the automatic check ran goes now, as a second Send would.
            if (!closing_ && !workers_.receiveRunning() && workers_.takeSendAfterReceive())
                workers_.StartSendThread(context());
            if (!workers_.isBusy()) { // the last of the work ended (an IMAP folder's has no receive end)
                if (dialog_)
                    dialog_->accept();
                if (statusProgress_)
                    statusProgress_->reset();
            }
            showSyncingFolder(); // the tree's animation ends with the work, not at the next tick
            if (notify)
                emit resultBalloon(resultText_);
            emit statusChanged();
        },
        Qt::QueuedConnection);
    connect(&messages_, &WorkerMessages::imapFoldersChanged, this, &SendReceiveCommands::foldersChanged,
            Qt::QueuedConnection);
}

void SendReceiveCommands::fillStatus(StatusInputs& status) const {
    status.resultText = resultText_;
    status.syncing = workers_.imapRunning();
    status.syncFolderName = workers_.syncFolderName();
    status.syncDots = syncDots_;
}

void SendReceiveCommands::shutDown() {
    closing_ = true;
    timer_.stop();
    workers_.cancelRequested() = true;
    workers_.waitForAll();
}

void SendReceiveCommands::folderOpened(const MAIL_FOLDER& folder, bool hadIndex) {
    if (folder.isImap && !workers_.cancelRequested())
        startImapFolderWork(folder, hadIndex ? ImapSyncMode::Incremental : ImapSyncMode::Download);
}

void SendReceiveCommands::fullFolderSync() {
    if (const MAIL_FOLDER* folder = currentFolder_(); folder && folder->isImap && !workers_.isBusy())
        startImapFolderWork(*folder, ImapSyncMode::Full);
}

void SendReceiveCommands::startImapFolderWork(const MAIL_FOLDER& folder, ImapSyncMode mode) {
    if (closing_ || workers_.imapRunning())
        return; // the folder shows its stored index only
    for (const ACCOUNT_INFO& account : session_.accounts)
        if (account.accountName == folder.account && account.accountType == 1) {
            workers_.StartImapFolderThread(context(), account, folder, mode);
            syncDots_ = 0;
            syncTick_.start(kSyncTickMs);
            showSyncingFolder();
            emit statusChanged();
            return;
        }
}

void SendReceiveCommands::showSyncingFolder() {
    if (!folderTree_)
        return;
    const QString syncing = workers_.syncFolderPath();
    int index = -1;
    for (size_t i = 0; i < session_.folders.size() && !syncing.isEmpty(); ++i)
        if (SameFolder(session_.folders[i].path, syncing))
            index = static_cast<int>(i);
    folderTree_->setSyncingFolder(index);
}

void SendReceiveCommands::restartTimer(bool enabled, int minutes) {
    timer_.stop();
    if (enabled)
        timer_.start(ReceiveTimerPeriodMs(minutes));
}

void SendReceiveCommands::startSend() {
    workers_.StartSendThread(context());
}

void SendReceiveCommands::startReceive() {
    workers_.StartReceiveThread(context());
}

void SendReceiveCommands::sendAndReceive() {
    if (workers_.isBusy() || dialog_)
        return;
    workers_.requestResultBalloon();
    auto* dialog = new CSendReceiveInfoDlg(window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    // Closed by the end of the work, or when no worker runs any more (a refused start).
    auto* watch = new QTimer(dialog);
    connect(watch, &QTimer::timeout, dialog, [this, dialog] {
        if (!workers_.isBusy())
            dialog->accept();
    });
    watch->start(1000);
    workers_.StartSendThread(context());
    dialog->exec();
}

ReceiveContext SendReceiveCommands::context() {
    ReceiveContext c;
    c.dataRoot = session_.dataRoot();
    c.accounts = session_.accounts;
    c.folders = session_.folders;
    c.trust = readServerTrust();
    c.rules = session_.rules; // a copy: the Rules dialog may change the list while the pass runs
    c.contacts = &session_.contacts;
    // Shown by the window's thread while the worker waits.
    c.askPassword = [](const ACCOUNT_INFO& account, const QString& server) {
        return AskPassword(account.emailAddress, server);
    };
    // A typed password is kept for the session once a server took it, and forgotten when one
    // refuses it, so a mistyped one is asked for again rather than tried at every pass.
    c.passwordAnswered = [this](const ACCOUNT_INFO& account, const QString& password, bool accepted) {
        QMetaObject::invokeMethod(this, [this, name = account.accountName, password, accepted] {
            for (ACCOUNT_INFO& a : session_.accounts)
                if (a.accountName == name && (accepted || a.sessionPassword == password))
                    a.sessionPassword = accepted ? password : QString();
        });
    };
    return c;
}

} // namespace quill
