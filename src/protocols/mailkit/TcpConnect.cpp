/*
 * Resolves the host, then tries its addresses one after another until a socket connects. Each
 * attempt starts non-blocking so that poll can limit the wait, and a failed one hands back its
 * errno, from which the caller's error text is made.
 */
#include "mailkit/TcpConnect.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quill::mailkit {

namespace {

// Connects one socket to one address within the time; the errno of the failure otherwise.
int connectWithin(const addrinfo* address, int timeoutSeconds, int* failure) {
    const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                            address->ai_protocol);
    if (fd < 0) {
        *failure = errno;
        return -1;
    }
    int result = ::connect(fd, address->ai_addr, address->ai_addrlen);
    // EINPROGRESS means the attempt goes on in the background; success at once or another error
    // skips the wait.
    if (result != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        do
            result = ::poll(&p, 1, timeoutSeconds * 1000);
        while (result < 0 && errno == EINTR);
        if (result == 0) {
            errno = ETIMEDOUT;
            result = -1;
        } else if (result > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            // poll also wakes for a refused connection, so SO_ERROR has to tell success (0) from
            // failure. It delivers the code as a value, which is copied to errno for the shared
            // failure exit below.
            result = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0 ? 0 : -1;
            if (error != 0)
                errno = error;
        }
    }
    if (result != 0) {
        *failure = errno;
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

int ConnectTcp(const QString& host, int port, int timeoutSeconds, QString* error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const int lookup =
        ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &addresses);
    if (lookup != 0) {
        *error = QStringLiteral("cannot find the server (%1)").arg(QString::fromUtf8(::gai_strerror(lookup)));
        return -1;
    }
    int failure = 0;
    int fd = -1;
    // The waits add up: three silent addresses at 10 seconds each take about 30. When all fail,
    // the last one's reason is reported.
    for (const addrinfo* a = addresses; a && fd < 0; a = a->ai_next)
        fd = connectWithin(a, timeoutSeconds, &failure);
    ::freeaddrinfo(addresses);
    if (fd < 0)
        *error = QStringLiteral("cannot connect (%1)").arg(QString::fromLocal8Bit(std::strerror(failure)));
    return fd;
}

} // namespace quill::mailkit
