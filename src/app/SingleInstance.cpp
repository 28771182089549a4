/*
 * Lets one process per user own a local socket and receive the command lines of later ones. A
 * process calls claim() first; if that fails, it calls handOver() to send its command line to the
 * owner. A message is a 4-byte big-endian length followed by that many bytes of UTF-8. In the
 * owner, acceptConnection() gathers each message and emits commandLineReceived, so the owner needs
 * a running event loop.
 */
#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <unistd.h>

namespace quill {

namespace {
// A command line is small; anything bigger is not one of ours.
constexpr quint32 kMaxCommandLineBytes = 64 * 1024;
} // namespace

QString SingleInstance::defaultServerName() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString dir = runtime.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(runtime);
    // The user id keeps users apart when the socket lies in the shared temporary folder.
    return dir + QStringLiteral("/quillmere-%1.sock").arg(::getuid());
}

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    // Each round probes before it listens, because a socket file left by a crash blocks listen()
    // though nobody answers on it. The failed round removes the name and the next one tries again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(1000))
            return false; // a first instance answers
        auto* server = new QLocalServer(this);
        // Must be set before listen(), which creates the socket with these access rights.
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (server->listen(serverName_)) {
            server_ = server;
            connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
            return true;
        }
        delete server;
        // Nobody answered, yet the name is taken: a socket left by a crashed instance.
        QLocalServer::removeServer(serverName_);
    }
    return false;
}

bool SingleInstance::handOver(const QString& commandLine, int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Cut to 65,536 bytes, the longest text that the receiver accepts before it aborts the
    // connection.
    const QByteArray text = commandLine.toUtf8().left(kMaxCommandLineBytes);
    QByteArray message(4, '\0');
    // A text of 11 bytes gets the head 00 00 00 0B.
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), message.data());
    message += text;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    // The close may already be complete, and then there is nothing to wait for. The text has been
    // written by now, so a slow close does not change the result.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void SingleInstance::acceptConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < 4)
                return;
            // Only peeked at: data can arrive in pieces, and each readyRead must find the head
            // still in place until the message is complete.
            QByteArray head = socket->peek(4);
            const quint32 length = qFromBigEndian<quint32>(head.constData());
            if (length > kMaxCommandLineBytes) {
                socket->abort();
                return;
            }
            // For a length of 11 this waits until 15 bytes are there, head included.
            if (socket->bytesAvailable() < 4 + static_cast<qint64>(length))
                return;
            socket->read(4);
            const QString commandLine = QString::fromUtf8(socket->read(length));
            socket->disconnectFromServer();
            emit commandLineReceived(commandLine);
        });
    }
}

} // namespace quill
