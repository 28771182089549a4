#pragma once

#include "accounts/AccountInfo.h"

#include <QStringList>

namespace quill {

// What the Accounts dialog shows of one account. One user name and password serve POP3 and IMAP;
// the separate SMTP credentials are those of the "Advanced" dialog.
struct AccountFields {
    QString displayName;
    QString emailAddress;
    QString replyAddress;
    QString pop3Server;
    QString pop3Port;
    QString imapServer;
    QString imapPort;
    QString smtpServer;
    QString smtpPort;
    bool pop3Ssl = false;
    bool imapSsl = false;
    bool smtpSsl = false;
    bool smtpAuth = false;
    QString userName;
    QString password;
    bool savePassword = false;
    QString smtpUser;
    QString smtpPassword;
    int accountType = 0;
    int pop3AuthMethod = 0;
    int signatureIndex = -1;
    QString templateName;
    bool leaveOnServer = false;
};

// The fields shown for an account: the POP3 login as the one login, its SMTP login as the separate one.
AccountFields ShownFields(const ACCOUNT_INFO& account);

// Stores the fields into the account. Empty separate SMTP credentials fall back to the user name and
// password; without "save password" all three passwords of the account become empty. A stored
// password that could not be read is kept while its field stays empty.
void StoreFields(const AccountFields& fields, ACCOUNT_INFO& account);

// A new account named by the typed name, cleaned as a directory name: POP3, nothing encrypted, no saved
// password, no signature, the template "Extra" (which falls back to the built-in one), ports 110, 143 and 25.
ACCOUNT_INFO NewAccount(const QString& typedName);

} // namespace quill
