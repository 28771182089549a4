/*
 * Copies bytes between one client and the real server on a worker thread, counting only what the
 * server sends, and ends the connection when the count reaches the limit. The constructor opens
 * the listening socket and learns its port before it starts the thread, so port() is valid at
 * once. The destructor sets stop_, which the worker's loops check, and then joins the thread.
 */
#include "CuttingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quill::test {

namespace {
sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}
} // namespace

CuttingRelay::CuttingRelay(int serverPort, int64_t cutAfter, bool hang)
    : serverPort_(serverPort), cutAfter_(cutAfter), hang_(hang) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free port; getsockname() below reads back which one.
    sockaddr_in address = loopback(0);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { run(); });
}

CuttingRelay::~CuttingRelay() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
}

void CuttingRelay::run() {
    while (!stop_) {
        // The 100 ms limit lets the loop look at stop_ again when no client comes.
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 100) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = loopback(serverPort_);
        int64_t fromServer = 0;
        if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            char buffer[4096];
            bool open = true;
            while (open && !stop_) {
                pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
                if (::poll(ends, 2, 100) <= 0)
                    continue;
                for (int i = 0; i < 2 && open; ++i) {
                    // A hang-up or error counts as readable too: the read then returns 0 or less,
                    // which ends the connection.
                    if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    const int from = i == 0 ? client : server;
                    const int to = i == 0 ? server : client;
                    ssize_t n = ::read(from, buffer, sizeof buffer);
                    if (n <= 0) {
                        open = false;
                        break;
                    }
                    if (i == 1) {
                        // With cutAfter_ 5000 and two reads of 4096 bytes, the first passes whole
                        // and the second is cut to 904, so the client gets exactly 5000.
                        if (fromServer + n > cutAfter_)
                            n = ssize_t(cutAfter_ - fromServer);
                        fromServer += n;
                    }
                    if (n > 0 && ::write(to, buffer, size_t(n)) != n)
                        open = false;
                    if (i == 1 && fromServer >= cutAfter_) {
                        // The network fails here: at once, or by going silent until the end.
                        while (hang_ && !stop_)
                            ::usleep(20000);
                        open = false;
                    }
                }
            }
        }
        ::close(server);
        ::close(client);
    }
}

} // namespace quill::test
