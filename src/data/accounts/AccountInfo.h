#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace quill {

// One mail account. Flags are 0/1 integers as the account file stores them; ports are kept as typed.
struct ACCOUNT_INFO {
    QString accountName;
    QString displayName;
    QString emailAddress;
    QString replyAddress;
    QString pop3Server;
    QString pop3Port;
    QString imapServer;
    QString imapPort;
    QString smtpServer;
    QString smtpPort;
    QString pop3User;
    QString pop3Password;
    QString imapUser;
    QString imapPassword;
    QString smtpUser;
    QString smtpPassword;
    int32_t smtpSsl = 0;
    int32_t pop3Ssl = 0;
    bool imapSsl = false;
    int32_t savePassword = 1;
    int32_t smtpAuth = 0;
    int32_t accountType = 0;    // 0 POP3, 1 IMAP
    int32_t pop3AuthMethod = 0; // 0 plain USER/PASS, 1 APOP
    int32_t signatureIndex = -1;
    QString sessionPassword; // typed during this run; never stored
    // The stored bytes of a password that did not unprotect when the file was read (no key, the
    // key of another machine). While that password stays empty they are saved again as they are,
    // so it opens once the right key is back. Empty for a password that was read.
    QByteArray unreadablePop3Password;
    QByteArray unreadableImapPassword;
    QByteArray unreadableSmtpPassword;
    QString templateName;
    int32_t leaveOnServer = 0;

    bool operator==(const ACCOUNT_INFO&) const = default;
};

} // namespace quill
