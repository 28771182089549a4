/*
 * Runs one receive pass over the accounts in list order while holding the receive lock, and
 * reports to the window as it goes. Each account is handed to the helper for its protocol, which
 * returns an outcome instead of stopping the pass, so one failing account does not keep the next
 * from being tried. After the last account the result text is sent, then the done signal; a
 * refused pass sends only the latter.
 */
#include "retrieval/ReceivePass.h"

#include "app/DataRoot.h"
#include "app/StringTable.h"
#include "mailkit/ImapSession.h"
#include "retrieval/ImapSync.h"
#include "retrieval/PassLock.h"
#include "retrieval/Pop3Receive.h"
#include "retrieval/ServerEndpoints.h"
#include "retrieval/WorkerMessages.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>

namespace quill {

namespace {

// The password is taken from the saved one, then the one typed this session, and only then asked
// for.
AccountOutcome receivePop3(const ACCOUNT_INFO& account, const ReceiveContext& context) {
    QString password = account.pop3Password.isEmpty() ? account.sessionPassword : account.pop3Password;
    if (password.isEmpty() && context.askPassword)
        password = context.askPassword(account, account.pop3Server).value_or(QString());
    if (password.isEmpty()) { // cancelled, or no way to ask: the account is skipped
        // No error text is set, so no balloon appears for a skipped account; noPassword alone
        // tells the caller why nothing arrived.
        AccountOutcome skipped;
        skipped.account = account.accountName;
        skipped.noPassword = true;
        return skipped;
    }
    // An account with nothing to fetch reports no progress of its own, so the previous account's
    // last value would otherwise remain.
    if (context.messages)
        emit context.messages->progress(0);
    AccountOutcome outcome = ReceivePop3Account(account, password, context);
    // A saved password needs no answer, and NotTried says nothing about whether the password was
    // right, so neither is passed on.
    if (account.pop3Password.isEmpty() && context.passwordAnswered &&
        outcome.login != AccountOutcome::Login::NotTried)
        context.passwordAnswered(account, password, outcome.login == AccountOutcome::Login::Accepted);
    return outcome;
}

// The Inbox of an IMAP account is synchronised; its new unseen messages count as received.
AccountOutcome receiveImapInbox(const ACCOUNT_INFO& account, const ReceiveContext& context) {
    AccountOutcome outcome;
    outcome.account = account.accountName;
    const MAIL_FOLDER inbox =
        FindFolder(context.folders, account.accountName, QString::fromLatin1(kInboxDirName));
    if (inbox.level < 0) {
        // Its mailboxes were never listed: most often the server could not be reached, and its
        // reason says more than the missing folder.
        mailkit::ImapSession session(ImapEndpointOf(account, context.trust));
        session.setCancel(context.cancel);
        // This connection is made only to find the better error text: if it succeeds, the missing
        // folder is the reason left to give.
        outcome.error =
            session.Connect()
                ? QCoreApplication::translate("quill::Receive", "The account \"%1\" has no Inbox folder.")
                      .arg(account.accountName)
                : session.error();
        return outcome;
    }
    // ReceiveAllAccounts already holds the lock. Taking a second PassLock here would be refused,
    // since flock treats each opened file separately even within one process.
    const ImapSyncOutcome synced =
        SynchroniseImapFolderLocked(account, inbox, ImapSyncMode::Incremental, context);
    outcome.received = synced.newUnseen;
    outcome.error = synced.error;
    return outcome;
}

} // namespace

ReceiveOutcome ReceiveAllAccounts(const ReceiveContext& context) {
    ReceiveOutcome outcome;
    // Held until the function returns, so it covers every account and the closing signals.
    PassLock lock(context.dataRoot);
    if (!lock.held()) {
        outcome.refused = true;
        outcome.resultText = QCoreApplication::translate(
            "quill::Receive", "Other mail work is running; try again when it has ended.");
        // The done signal is sent here too, so whoever waits for the end of the pass is not left
        // waiting.
        if (context.messages)
            emit context.messages->receiveDone();
        return outcome;
    }
    for (const ACCOUNT_INFO& account : context.accounts) {
        if (context.messages)
            emit context.messages->serverChanged(account.accountType == 1 ? account.imapServer
                                                                          : account.pop3Server);
        AccountOutcome done =
            account.accountType == 1 ? receiveImapInbox(account, context) : receivePop3(account, context);
        // The error is held back only from the screen when cancelled; it still goes into the
        // outcome.
        if (done.error && context.messages && !(context.cancel && *context.cancel)) // not when closing
            emit context.messages->errorBalloon(*done.error);
        // Read before the next line moves the outcome away.
        outcome.total += done.received;
        outcome.accounts.push_back(std::move(done));
    }
    // Accounts that received 2, 0 and 3 messages give the text with 5.
    outcome.resultText =
        outcome.total == 0 ? LoadText(149) : FormatText(150, {QString::number(outcome.total)});
    if (context.messages) {
        emit context.messages->receiveResult(outcome.resultText);
        emit context.messages->receiveDone();
    }
    return outcome;
}

} // namespace quill
