#pragma once

// A loopback server for the protocol fuzz targets: it sends a greeting, then answers each line the
// client sends with the next answer of a script (bytes chosen by the fuzzer); "$TAG" in an answer
// becomes the tag that began the client's line. When the script is used up, or the client says
// nothing for a moment, it closes the connection, so no client waits for its time-outs.

#include <QByteArray>
#include <QList>
#include <thread>

namespace quill::fuzz {

class ScriptedServer {
public:
    // Listens on a free port of 127.0.0.1 and serves one connection at a time until destroyed.
    ScriptedServer(QByteArray greeting, QList<QByteArray> answers);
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

private:
    void serve();

    QByteArray greeting_;
    QList<QByteArray> answers_;
    QList<Exchange> exchanges_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

} // namespace quill::fuzz
