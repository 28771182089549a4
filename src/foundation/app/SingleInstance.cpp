#include "app/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <unistd.h>

namespace quill {

namespace {
// A command line is small; anything bigger is not one of ours and is refused whole.
constexpr quint32 kMaxCommandLineBytes = 64 * 1024;
} // namespace

QString SingleInstance::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::SingleInstance(QString directory, QObject* parent)
    : QObject(parent), directory_(std::move(directory)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName() const {
    return directory_ + QStringLiteral("/quillmere-%1.sock").arg(::getuid());
}

bool SingleInstance::claim() {
    QDir().mkpath(directory_);
    lock_ = std::make_unique<QLockFile>(directory_ + QStringLiteral("/quillmere-%1.lock").arg(::getuid()));
    lock_->setStaleLockTime(0); // stale only when its process is gone
    if (!lock_->tryLock(0) && lock_->error() == QLockFile::LockFailedError)
        return false; // a running first instance holds it
    // First instance (also when the lock file cannot be made at all: then no hand-over reaches it).
    QLocalServer::removeServer(serverName()); // a socket left by a crashed instance
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(serverName())) {
        delete server;
        return true;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    return true;
}

bool SingleInstance::handOver(const QString& commandLine, int timeoutMs) const {
    const QByteArray text = commandLine.toUtf8();
    if (text.size() > static_cast<qsizetype>(kMaxCommandLineBytes))
        return false;
    QLocalSocket socket;
    QElapsedTimer clock;
    clock.start();
    // The first instance may still be starting up: try until it listens.
    for (;;) {
        socket.connectToServer(serverName());
        if (socket.waitForConnected(qMax(1, timeoutMs - static_cast<int>(clock.elapsed()))))
            break;
        if (clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    QByteArray message(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), message.data());
    message += text;
    socket.write(message);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void SingleInstance::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < 4)
                return;
            const QByteArray head = socket->peek(4);
            const quint32 length = qFromBigEndian<quint32>(head.constData());
            if (length > kMaxCommandLineBytes) {
                socket->abort();
                return;
            }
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
