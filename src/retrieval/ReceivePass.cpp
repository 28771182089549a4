#include "retrieval/ReceivePass.h"

#include "app/DataRoot.h"
#include "app/StringTable.h"
#include "retrieval/Pop3Receive.h"
#include "retrieval/WorkerMessages.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quill {

namespace {

// Held while a pass runs: a lock on a file of the data root, so that a second pass (another
// thread, or quillmere-cli beside the window) is refused rather than storing the same mail twice.
class PassLock {
public:
    explicit PassLock(const QString& dataRoot) {
        fd_ = ::open(QFile::encodeName(JoinPath(dataRoot, QStringLiteral(".receive.lock"))).constData(),
                     O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~PassLock() {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    PassLock(const PassLock&) = delete;
    PassLock& operator=(const PassLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

AccountOutcome receivePop3(const ACCOUNT_INFO& account, const ReceiveContext& context) {
    QString password = account.pop3Password.isEmpty() ? account.sessionPassword : account.pop3Password;
    if (password.isEmpty() && context.askPassword)
        password = context.askPassword(account).value_or(QString());
    if (password.isEmpty()) { // cancelled, or no way to ask: the account is skipped
        AccountOutcome skipped;
        skipped.account = account.accountName;
        return skipped;
    }
    if (context.messages)
        emit context.messages->progress(0);
    return ReceivePop3Account(account, password, context);
}

} // namespace

ReceiveOutcome ReceiveAllAccounts(const ReceiveContext& context) {
    ReceiveOutcome outcome;
    MakePrivatePath(context.dataRoot);
    PassLock lock(context.dataRoot);
    if (!lock.held()) {
        outcome.refused = true;
        return outcome;
    }
    for (const ACCOUNT_INFO& account : context.accounts) {
        if (context.messages)
            emit context.messages->serverChanged(account.accountType == 1 ? account.imapServer
                                                                          : account.pop3Server);
        AccountOutcome done = receivePop3(account, context);
        if (done.error && context.messages)
            emit context.messages->errorBalloon(*done.error);
        outcome.total += done.received;
        outcome.accounts.push_back(std::move(done));
    }
    outcome.resultText =
        outcome.total == 0 ? LoadText(149) : FormatText(150, {QString::number(outcome.total)});
    if (context.messages) {
        emit context.messages->receiveResult(outcome.resultText);
        emit context.messages->receiveDone();
    }
    return outcome;
}

} // namespace quill
