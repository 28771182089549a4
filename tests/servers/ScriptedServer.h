#pragma once

// A loopback server that plays a script: it sends a greeting, then answers each line the client
// sends with the next answer of the script; "$TAG" in an answer becomes the tag that began the
// client's line. When the script is used up it can flood the client with one piece of bytes, sent
// again and again until the client hangs up (a hostile server); otherwise it closes the connection,
// as it does when the client says nothing for a moment, so no client waits for its time-outs. The
// protocol fuzz targets and the tests of what a client refuses to do use it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <thread>

namespace quill::test {

class ScriptedServer {
public:
    struct Options {
        QByteArray flood;                              // sent without end once the answers are used up
        QString address = QStringLiteral("127.0.0.1"); // an IPv4 address of this machine to listen on
        int quietMs = 50;                              // a client silent this long is done
    };

    // Listens on a free port of the address and serves one connection at a time until destroyed.
    ScriptedServer(QByteArray greeting, QList<QByteArray> answers, Options options);
    ScriptedServer(QByteArray greeting, QList<QByteArray> answers)
        : ScriptedServer(std::move(greeting), std::move(answers), Options()) {}
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    int port() const { return port_; }
    // Stops serving (waiting for the connection under way to end).
    void stop();
    // Each client line received and the answer sent to it, in order; read after stop().
    struct Exchange {
        QByteArray command;
        QByteArray answer;
    };
    const QList<Exchange>& exchanges() const { return exchanges_; }
    // Every byte the clients sent, lines or not; read after stop().
    const QByteArray& received() const { return received_; }
    // The bytes of flood sent; read after stop().
    qint64 flooded() const { return flooded_; }

private:
    void serve();
    QByteArray readLine(int socket, QByteArray& pending);

    QByteArray greeting_;
    QList<QByteArray> answers_;
    Options options_;
    QList<Exchange> exchanges_;
    QByteArray received_;
    qint64 flooded_ = 0;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

} // namespace quill::test
