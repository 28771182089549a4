#pragma once

#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace quill::test {

// A loopback HTTP listener that answers every request with an empty picture and keeps the paths
// asked for: it counts what a page reaches outside its folder.
class RequestListener : public QTcpServer {
public:
    RequestListener() {
        EXPECT_TRUE(listen(QHostAddress::LocalHost));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    paths << QString::fromLatin1(socket->readAll().split(' ').value(1));
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: 0\r\n\r\n");
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    int connections = 0;
    QStringList paths;
};

} // namespace quill::test
