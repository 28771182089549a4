#pragma once

#include "mailkit/CurlSession.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct mailimap;

namespace quill::mailkit {

// The flags the server holds for one message, as text ("\Seen \Flagged").
struct ImapFlags {
    uint32_t uid = 0;
    QString flags;
};

// An IMAP session (RFC 3501) over one connection, addressing messages by UID. Mailbox names are
// given and returned decoded; on the wire they travel in IMAP's modified UTF-7. The server's
// certificate chain and host name are checked with OpenSSL against the system's authorities and
// the endpoint's extra file (the IMAP library does not check them). Work stops at the next
// response once the cancel flag is set.
class ImapSession {
public:
    explicit ImapSession(ServerEndpoint endpoint);
    ~ImapSession(); // logs out when still connected
    ImapSession(const ImapSession&) = delete;
    ImapSession& operator=(const ImapSession&) = delete;

    void setCancel(const std::atomic<bool>* cancel) { cancel_ = cancel; }

    // Connects (implicit TLS, or STARTTLS when the server offers it), checks the certificate and
    // logs in; false with error() on failure, loginRefused() telling a refused login.
    bool Connect();
    bool IsConnected() const { return connected_; }
    // Ends the session politely (LOGOUT).
    void Disconnect();

    // Selects a mailbox; its UIDVALIDITY goes to *uidValidity.
    bool SelectMailbox(const QString& name, uint32_t* uidValidity = nullptr);
    // UIDs of the selected mailbox's messages: all of them, or those whose internal date is on or
    // after `since`.
    bool Search(std::optional<QDate> since, std::vector<uint32_t>& uids);
    // The flags of the given messages (one command for all of them).
    bool FetchFlags(const std::vector<uint32_t>& uids, std::vector<ImapFlags>& flags);
    // Fetches whole messages without marking them seen, a few at a time, handing each to `take`
    // (which returns false to stop). Messages the server does not return are skipped.
    bool FetchMessages(const std::vector<uint32_t>& uids,
                       const std::function<bool(uint32_t uid, const QByteArray& message)>& take);
    bool SetDeleted(const std::vector<uint32_t>& uids);
    bool Expunge();
    bool Copy(const std::vector<uint32_t>& uids, const QString& mailbox);
    bool CreateMailbox(const QString& name);
    bool DeleteMailbox(const QString& name);
    // Every mailbox name the server lists (LIST "" "*"), decoded.
    bool ListMailboxes(std::vector<QString>& names);
    bool AppendMessage(const QString& mailbox, const QByteArray& message);

    QString error() const { return error_; }
    bool loginRefused() const { return loginRefused_; }

private:
    bool check(int code, const char* what);
    bool cancelled();
    bool verifyPeer();

    ServerEndpoint endpoint_;
    mailimap* imap_ = nullptr;
    bool connected_ = false;
    const std::atomic<bool>* cancel_ = nullptr;
    QString error_;
    bool loginRefused_ = false;
};

// IMAP's modified UTF-7 for mailbox names (RFC 3501, 5.1.3).
QString DecodeMailboxName(const QByteArray& wire);
QByteArray EncodeMailboxName(const QString& name);

} // namespace quill::mailkit
