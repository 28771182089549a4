#pragma once

#include "mailkit/CurlSession.h"
#include "mailkit/SmtpUpload.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

namespace quill::mailkit {

// An SMTP session (RFC 5321) over one connection that stays open between messages: implicit TLS
// (smtps) or STARTTLS, AUTH when the endpoint names a user (none without one, whatever the
// password), then one MAIL FROM, RCPT TO and DATA per message. Without a login, a server that
// offers no STARTTLS is used in plain, as mail servers deliver to each other.
class SmtpClient {
public:
    explicit SmtpClient(ServerEndpoint endpoint);

    // Sends one message to every recipient: the envelope sender and recipients are bare addresses
    // (user@domain; angle brackets are optional), the message is sent as read from `message`, which
    // must already be without its Bcc header (curl doubles a leading dot on the wire; a bare LF or
    // CR goes out as CRLF). A recipient the server refuses fails the whole message, which then goes
    // to nobody. False with error() on failure.
    bool Send(const QByteArray& envelopeFrom, const std::vector<QByteArray>& recipients, QIODevice& message);

    // Names the server's reply when it refused something ("550 5.1.1 <x@example.com>: ...").
    QString error() const { return session_.error(); }
    bool loginRefused() const { return session_.loginRefused(); }
    bool tlsMissing() const { return session_.tlsMissing(); }
    // True when the server refused this message (its sender, a recipient or its content) rather
    // than the connection or the login failing: other messages may still go.
    bool messageRefused() const { return !session_.loginRefused() && session_.refusedByServer(); }

private:
    static size_t read(char* buffer, size_t size, size_t count, void* self);

    CurlSession session_;
    QByteArray baseUrl_;
    SmtpUpload* upload_ = nullptr; // the message being sent
    bool readFailed_ = false;
};

} // namespace quill::mailkit
