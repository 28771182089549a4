#pragma once

#include "mailkit/CurlSession.h"
#include "mailkit/ImapResponseLimits.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct mailimap;
struct _mailstream;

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

    // Connects (implicit TLS, or STARTTLS), checks the certificate before anything the server says
    // is read on it, and logs in; false with error() on failure, loginRefused() telling a refused
    // login. Without TLS the login is made only where the endpoint allows it in plain; a server
    // that lacks or refuses STARTTLS gets no credential (tlsMissing()).
    bool Connect();
    bool IsConnected() const { return connected_; }
    // Ends the session politely (LOGOUT).
    void Disconnect();

    // Selects a mailbox; its UIDVALIDITY goes to *uidValidity.
    bool SelectMailbox(const QString& name, uint32_t* uidValidity = nullptr);
    // UIDs of the selected mailbox's messages: all of them, or those above `above` (the messages
    // that arrived after the one of that UID).
    bool Search(std::optional<uint32_t> above, std::vector<uint32_t>& uids);
    // The flags of the given messages (one command for all of them).
    bool FetchFlags(const std::vector<uint32_t>& uids, std::vector<ImapFlags>& flags);
    // Fetches whole messages without marking them seen, a few at a time (by count and by the sizes
    // the server announces), handing each to `take` (which returns false to stop). Messages the
    // server does not return are skipped. A message announced larger than 512 MiB, or sent larger
    // than announced, ends the download with an error.
    bool FetchMessages(const std::vector<uint32_t>& uids,
                       const std::function<bool(uint32_t uid, const QByteArray& message)>& take);
    // UIDs of the selected mailbox's messages whose Message-ID is `messageId` (with its brackets).
    bool SearchMessageId(const QByteArray& messageId, std::vector<uint32_t>& uids);
    bool SetDeleted(const std::vector<uint32_t>& uids);
    // Removes the given messages marked deleted. Where the server has UIDPLUS only those go (UID
    // EXPUNGE); elsewhere EXPUNGE removes every message marked deleted, as there is no other way.
    bool Expunge(const std::vector<uint32_t>& uids);
    bool Copy(const std::vector<uint32_t>& uids, const QString& mailbox);
    bool CreateMailbox(const QString& name);
    bool DeleteMailbox(const QString& name);
    // Every mailbox name the server lists (LIST "" "*"), decoded; *sentMailbox, when asked for, is
    // the first of them that the server marks \Sent (RFC 6154), or empty.
    bool ListMailboxes(std::vector<QString>& names, QString* sentMailbox = nullptr);
    bool AppendMessage(const QString& mailbox, const QByteArray& message);

    QString error() const { return error_; }
    bool loginRefused() const { return loginRefused_; }
    // True when the last Connect() sent no login because the connection could not be encrypted.
    bool tlsMissing() const { return tlsMissing_; }

private:
    bool check(int code, const char* what);
    bool cancelled();
    bool verifyPeer(_mailstream* stream);
    // The RFC822.SIZE of each message the server still has, in the order of `uids`.
    bool fetchSizes(const std::vector<uint32_t>& uids, std::vector<std::pair<uint32_t, int64_t>>& sizes);

    ServerEndpoint endpoint_;
    mailimap* imap_ = nullptr;
    bool connected_ = false;
    const std::atomic<bool>* cancel_ = nullptr;
    QString error_;
    bool loginRefused_ = false;
    bool tlsMissing_ = false;
    ImapResponseLimits limits_;           // what the server may send; the connection's guard reads it
    bool capabilitiesAfterLogin_ = false; // asked for again once logged in (they may differ)
};

// IMAP's modified UTF-7 for mailbox names (RFC 3501, 5.1.3).
QString DecodeMailboxName(const QByteArray& wire);
QByteArray EncodeMailboxName(const QString& name);

} // namespace quill::mailkit
