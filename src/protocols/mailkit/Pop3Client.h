#pragma once

#include "mailkit/CurlSession.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

namespace quill::mailkit {

// One message waiting on a POP3 server: its number in this session, its unique id (UIDL; empty
// when the server has none) and its size in bytes.
struct Pop3Listing {
    int number = 0;
    QByteArray uidl;
    qint64 size = 0;
};

// A POP3 session (RFC 1939) over one connection: login (USER/PASS or APOP, over implicit TLS or
// STLS), the listing, RETR streamed into a device, DELE. Messages marked with DELE are
// removed by the server only when the session ends with QUIT, which the destructor sends.
class Pop3Client {
public:
    Pop3Client(ServerEndpoint endpoint, bool apop);

    // Logs in when needed and lists the messages; false with error() on failure.
    bool List(std::vector<Pop3Listing>& messages);
    // Writes message `number` into `into` as it arrives; progress gets the bytes received so far.
    bool Retrieve(int number, QIODevice& into, const std::function<void(qint64)>& progress = {});
    // Marks message `number` for deletion at the end of the session.
    bool Delete(int number);

    QString error() const { return session_.error(); }
    bool loginRefused() const { return session_.loginRefused(); }
    bool tlsMissing() const { return session_.tlsMissing(); }

private:
    bool run(const QString& path, const char* command, bool noBody,
             const std::function<bool(const char*, size_t)>& sink);

    CurlSession session_;
    QByteArray baseUrl_;
};

} // namespace quill::mailkit
