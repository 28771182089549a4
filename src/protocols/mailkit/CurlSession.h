#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QTemporaryFile;
typedef void CURL;

namespace quill::mailkit {

// What every connection of the mail kit needs to reach a server safely.
struct ServerEndpoint {
    QString host;
    int port = 0;
    bool implicitTls = false; // TLS from the first byte; otherwise STARTTLS
    // Without implicit TLS a login (or any credential) is sent only over STARTTLS, unless this is
    // set: a server that lacks or refuses STARTTLS then gets the login in plain.
    bool plainLoginAllowed = false;
    QString user;
    QString password;
    QString extraCaFile;            // PEM certificates trusted besides the system's (may be empty)
    int connectTimeoutSeconds = 30; // to reach the server and finish the TLS handshake
    int stallTimeoutSeconds = 60;   // a transfer that moves no byte for this long is given up
};

// The error of a connection that could not be encrypted where a login needed it (no STARTTLS, or
// STARTTLS refused): names the server and says that no password was sent, in the user's language.
QString PlainLoginRefusedText(const QString& host);

// One curl handle whose connection stays open between transfers, so that a login is made once per
// session. The server's certificate is always checked (chain and host name); the reason of a
// failed check is part of the error text.
class CurlSession {
public:
    explicit CurlSession(ServerEndpoint endpoint);
    ~CurlSession();
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    const ServerEndpoint& endpoint() const { return endpoint_; }
    CURL* handle() const { return curl_; }
    // Runs one transfer with the options set on handle(); body bytes go to `sink` (which returns
    // false to stop). False with error() set on failure.
    bool perform(const std::function<bool(const char*, size_t)>& sink);
    QString error() const { return error_; }
    // Records a failure found before any transfer.
    void fail(QString error) {
        error_ = std::move(error);
        loginRefused_ = false;
        refusedByServer_ = false;
        tlsMissing_ = false;
    }
    // True when the last failure was the server refusing the login.
    bool loginRefused() const { return loginRefused_; }
    // True when the last failure was a connection that could not be encrypted (no STARTTLS, or
    // STARTTLS refused) where a login needed it: nothing of the login was sent.
    bool tlsMissing() const { return tlsMissing_; }
    // True when the last failure was the server answering with a refusal (a 4xx or 5xx reply),
    // which keepServerReplies() makes known.
    bool refusedByServer() const { return refusedByServer_; }
    // From now on keeps the server's last reply of each transfer (only what the server sends, never
    // the client's commands, which carry the login); a failure whose last reply is a refusal (4xx,
    // 5xx, -ERR) then names that reply in error(): curl's own text often gives only its code.
    void keepServerReplies();
    // Whether the last transfer had to open a new connection (so the one before it had ended).
    bool reconnected() const;

private:
    static size_t write(char* data, size_t size, size_t count, void* self);
    void replyLineReceived(QByteArray line);

    ServerEndpoint endpoint_;
    CURL* curl_ = nullptr;
    std::unique_ptr<QTemporaryFile> caBundle_; // system certificates plus the extra file, when one is set
    char errorBuffer_[256] = {};
    const std::function<bool(const char*, size_t)>* sink_ = nullptr;
    QString error_;
    bool loginRefused_ = false;
    bool refusedByServer_ = false;
    bool tlsMissing_ = false;
    QString lastReply_;     // the last complete reply
    bool quitting_ = false; // QUIT was sent: the replies after it explain nothing
    QByteArray replyLines_; // the lines so far of a reply of several lines
};

} // namespace quill::mailkit
