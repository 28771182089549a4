/*
 * Keeps stored passwords out of JSON while letting a dump be loaded back. loadAccountsForDump puts
 * marker texts in place of the passwords; resolvePasswords does the reverse with the help of the
 * file about to be replaced. Both walk kPasswordFields, which ties a JSON name to the password,
 * its unreadable bytes and its load state. passwordsCanBeProtected tells beforehand whether
 * passwords can be saved, and loadUserAccounts reads the accounts of a session and reports a
 * failure.
 */
#include "cli/AccountPasswords.h"

#include "accounts/AccountsFile.h"
#include "app/DataRoot.h"
#include "cli/Console.h"
#include "cli/JsonInput.h"
#include "session/Session.h"
#include "store/StoreLayout.h"

#include <QDate>

#include <optional>

namespace quill::cli {

namespace {

struct PasswordField {
    const char* name;
    QString ACCOUNT_INFO::*password;
    QByteArray ACCOUNT_INFO::*unreadable;
    StoredPassword AccountPasswordStates::*state;
};

// A password member without a row here would go into a dump as it is, without a marker.
constexpr PasswordField kPasswordFields[] = {
    {"pop3Password", &ACCOUNT_INFO::pop3Password, &ACCOUNT_INFO::unreadablePop3Password,
     &AccountPasswordStates::pop3},
    {"imapPassword", &ACCOUNT_INFO::imapPassword, &ACCOUNT_INFO::unreadableImapPassword,
     &AccountPasswordStates::imap},
    {"smtpPassword", &ACCOUNT_INFO::smtpPassword, &ACCOUNT_INFO::unreadableSmtpPassword,
     &AccountPasswordStates::smtp},
};

QString shownPassword(StoredPassword state) {
    switch (state) {
    case StoredPassword::Empty:
        return {};
    case StoredPassword::Set:
        return kProtectedPassword.toString();
    case StoredPassword::Unreadable:
        break;
    }
    return kUnreadablePassword.toString();
}

// The accounts already in the file a load replaces, read only when a password is to be kept.
struct StoredAccounts {
    std::vector<ACCOUNT_INFO> accounts;
    std::vector<AccountPasswordStates> states;

    // The load result is not checked: with nothing read, accounts is empty and match returns -1
    // for every account.
    explicit StoredAccounts(const QString& path) {
        loadAccounts(path, accounts, PasswordProtection(), &states);
    }

    // The stored account that stands for the account at `index` named `name`, or -1.
    qsizetype match(const QString& name, qsizetype index) const {
        // The exact name comes first, so reordered accounts keep their passwords; the position is
        // the fallback for a renamed one. With Home and Work stored, an "Office" at index 1 stands
        // for Work, while one at index 2 gets -1.
        for (size_t i = 0; i < accounts.size(); ++i) {
            if (accounts[i].accountName == name)
                return static_cast<qsizetype>(i);
        }
        return index < static_cast<qsizetype>(accounts.size()) ? index : -1;
    }
};

} // namespace

ListFileResult loadAccountsForDump(const QString& path, std::vector<ACCOUNT_INFO>& accounts) {
    std::vector<AccountPasswordStates> states;
    const ListFileResult result = loadAccounts(path, accounts, PasswordProtection(), &states);
    // Runs whatever the load result, so accounts left by an incomplete load get their markers too.
    for (size_t i = 0; i < accounts.size(); ++i) {
        for (const PasswordField& field : kPasswordFields)
            accounts[i].*field.password = shownPassword(states[i].*field.state);
    }
    return result;
}

void resolvePasswords(std::vector<ACCOUNT_INFO>& accounts, const QString& path, QStringList& warnings) {
    // Filled at the first marker met and then reused, so input without markers never causes the
    // old file to be read.
    std::optional<StoredAccounts> stored;
    for (size_t i = 0; i < accounts.size(); ++i) {
        ACCOUNT_INFO& account = accounts[i];
        for (const PasswordField& field : kPasswordFields) {
            QString& password = account.*field.password;
            const QString where = QStringLiteral("records[%1].%2").arg(i).arg(QLatin1StringView(field.name));
            // Any other text is a new password and stays as given.
            if (password != kUnreadablePassword && password != kProtectedPassword)
                continue;
            if (!stored)
                stored.emplace(path);
            const qsizetype from = stored->match(account.accountName, static_cast<qsizetype>(i));
            if (password == kUnreadablePassword) {
                // Cleared first, so that the marker itself is not saved as a password.
                password.clear();
                // The stored bytes go back as they are, to open once the right key is there.
                if (from >= 0)
                    account.*field.unreadable = stored->accounts[static_cast<size_t>(from)].*field.unreadable;
                if ((account.*field.unreadable).isEmpty())
                    warnings << QStringLiteral("%1 of account \"%2\" was unreadable; it is saved empty")
                                    .arg(where, account.accountName);
            } else {
                // Only Set means there is a readable password to keep. Throwing here stops the
                // load instead of saving the marker or an empty text in its place.
                if (from < 0 || stored->states[static_cast<size_t>(from)].*field.state != StoredPassword::Set)
                    throw JsonInputError{
                        QStringLiteral("%1: account \"%2\" has no stored %3 to keep in %4")
                            .arg(where, account.accountName, QLatin1StringView(field.name), path)};
                password = stored->accounts[static_cast<size_t>(from)].*field.password;
            }
        }
    }
}

bool passwordsCanBeProtected(const std::vector<ACCOUNT_INFO>& accounts) {
    for (const ACCOUNT_INFO& account : accounts) {
        for (const PasswordField& field : kPasswordFields) {
            // One non-empty password is enough to ask, as the answer depends on the protection and
            // not on the account. With none there is nothing to protect, and the answer is true.
            if (!(account.*field.password).isEmpty())
                return !PasswordProtection().protect(QString()).isEmpty();
        }
    }
    return true;
}

bool loadUserAccounts(Session& session) {
    if (session.readAccounts()) {
        // As the window does at start: a data root only the cli has touched gets its folders too.
        session.ensureAccountDirectories();
        return true;
    }
    printError(
        QStringLiteral("%1: cannot read the accounts").arg(session.dataFile(QStringLiteral("accounts.dat"))));
    return false;
}

} // namespace quill::cli
