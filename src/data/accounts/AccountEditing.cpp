/*
 * Moves the settings of one account between its stored record and the fields a dialog edits, and
 * makes the record a new account starts from. ShownFields takes the login from the POP3 members,
 * and StoreFields writes that single login back to both POP3 and IMAP, so after a round trip the
 * two are equal. StoreFields changes a record in place and leaves accountName and sessionPassword
 * as they were, so it needs the account being edited, not a blank one.
 */
#include "accounts/AccountEditing.h"

#include "store/StoreLayout.h"

#include <utility>

namespace quill {

AccountFields ShownFields(const ACCOUNT_INFO& account) {
    AccountFields f;
    f.displayName = account.displayName;
    f.emailAddress = account.emailAddress;
    f.replyAddress = account.replyAddress;
    f.pop3Server = account.pop3Server;
    f.pop3Port = account.pop3Port;
    f.imapServer = account.imapServer;
    f.imapPort = account.imapPort;
    f.smtpServer = account.smtpServer;
    f.smtpPort = account.smtpPort;
    // Any nonzero flag counts as set, and StoreFields writes it back as 1: a stored 2 is shown as
    // true and becomes 1.
    f.pop3Ssl = account.pop3Ssl != 0;
    f.imapSsl = account.imapSsl;
    f.smtpSsl = account.smtpSsl != 0;
    f.smtpAuth = account.smtpAuth != 0;
    f.userName = account.pop3User;
    f.password = account.pop3Password;
    f.savePassword = account.savePassword != 0;
    f.smtpUser = account.smtpUser;
    f.smtpPassword = account.smtpPassword;
    f.accountType = account.accountType;
    f.pop3AuthMethod = account.pop3AuthMethod;
    f.signatureIndex = account.signatureIndex;
    f.templateName = account.templateName;
    f.leaveOnServer = account.leaveOnServer != 0;
    return f;
}

void StoreFields(const AccountFields& f, ACCOUNT_INFO& account) {
    account.displayName = f.displayName;
    account.emailAddress = f.emailAddress;
    account.replyAddress = f.replyAddress;
    account.pop3Server = f.pop3Server;
    account.pop3Port = f.pop3Port;
    account.imapServer = f.imapServer;
    account.imapPort = f.imapPort;
    account.smtpServer = f.smtpServer;
    account.smtpPort = f.smtpPort;
    account.imapSsl = f.imapSsl;
    account.smtpSsl = f.smtpSsl;
    account.pop3Ssl = f.pop3Ssl;
    account.smtpAuth = f.smtpAuth;
    account.savePassword = f.savePassword;
    account.leaveOnServer = f.leaveOnServer;

    account.pop3User = f.userName;
    account.imapUser = f.userName;
    // The fallback is stored, not worked out later: user name "anna" with no SMTP user saves
    // "anna", which ShownFields then returns as smtpUser.
    account.smtpUser = f.smtpUser.isEmpty() ? f.userName : f.smtpUser;

    const QString password = f.savePassword ? f.password : QString();
    const QString smtpPassword = f.savePassword ? f.smtpPassword : QString();
    account.pop3Password = password;
    account.imapPassword = password;
    // Must come before the loop below, which tests the values just stored, this fallback included.
    account.smtpPassword = smtpPassword.isEmpty() ? password : smtpPassword;
    // A stored password that could not be read stays while its field is left empty; a typed
    // password replaces it, and without "save password" none is kept.
    for (auto [typed, unreadable] : {std::pair{&account.pop3Password, &account.unreadablePop3Password},
                                     std::pair{&account.imapPassword, &account.unreadableImapPassword},
                                     std::pair{&account.smtpPassword, &account.unreadableSmtpPassword}}) {
        // Without the first test, switching off saving would leave the blob in place, since the
        // emptied password looks the same as one left blank.
        if (!f.savePassword || !typed->isEmpty())
            unreadable->clear();
    }

    account.accountType = f.accountType;
    account.signatureIndex = f.signatureIndex;
    account.pop3AuthMethod = f.pop3AuthMethod;
    account.templateName = f.templateName;
}

ACCOUNT_INFO NewAccount(const QString& typedName) {
    ACCOUNT_INFO a;
    a.accountName = CleanFileName(typedName);
    // Set explicitly because ACCOUNT_INFO starts with savePassword at 1.
    a.savePassword = 0;
    a.templateName = QStringLiteral("Extra");
    a.pop3Port = QStringLiteral("110");
    a.imapPort = QStringLiteral("143");
    a.smtpPort = QStringLiteral("25");
    return a;
}

} // namespace quill
