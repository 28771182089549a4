#pragma once

#include "accounts/AccountInfo.h"
#include "app/Settings.h"
#include "filtering/RuleInfo.h"
#include "store/MailFolder.h"

#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace quill {

class ContactStore;

class WorkerMessages;

// What a receive pass works with: copies taken when it starts, so it never reads lists the window
// is changing, and the ways back to whoever started it.
struct ReceiveContext {
    QString dataRoot;
    std::vector<ACCOUNT_INFO> accounts;
    std::vector<MAIL_FOLDER> folders;
    ServerTrust trust;
    // The rules as they were when the pass started: the pass never reads a list being edited.
    std::vector<RULE_INFO> rules;
    // The address book, whose blocked senders' mail goes to the junk folder; may be null.
    const ContactStore* contacts = nullptr;
    // A transfer that moves no byte for this long is given up (the server or the network hangs).
    int stallTimeoutSeconds = 60;
    // Receives appendMail, serverChanged, progress and errorBalloon; may be null.
    WorkerMessages* messages = nullptr;
    // Asks for an account's password for that server, its POP3 or its SMTP server (the window's
    // thread shows the prompt while the pass waits); nothing when the user cancelled. May be empty:
    // the account is then skipped.
    std::function<std::optional<QString>(const ACCOUNT_INFO&, const QString& server)> askPassword;
    // Told how a server answered a login with a password that the account does not save (typed
    // this session): accepted, it may be kept for the session; refused, it must be forgotten, so
    // the user is asked again. May be empty.
    std::function<void(const ACCOUNT_INFO&, const QString& password, bool accepted)> passwordAnswered;
    // Set to stop IMAP work at its next step.
    const std::atomic<bool>* cancel = nullptr;
};

// What became of one account in a pass.
struct AccountOutcome {
    enum class Login { NotTried, Accepted, Refused };
    QString account;
    int received = 0;
    std::optional<QString> error;  // the text the user is shown; nothing when the account succeeded
    Login login = Login::NotTried; // how the server answered the login
    bool noPassword = false;       // skipped: no password was stored, typed or could be asked for
};

struct ReceiveOutcome {
    bool refused = false; // another pass was running (in this program or another one on the same data)
    int total = 0;
    QString resultText; // "No new messages received." or "%d new messages received."
    std::vector<AccountOutcome> accounts;
};

// One receive pass over the accounts: POP3 accounts are downloaded into their folders, the Inbox
// of each IMAP account is synchronised. Only one pass runs at a time on a data root; a second
// one is refused.
ReceiveOutcome ReceiveAllAccounts(const ReceiveContext& context);

} // namespace quill
