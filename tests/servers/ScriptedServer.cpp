/*
 * Plays the script on a thread of its own, which accepts clients one after another and pairs each
 * line read with the next answer. The records of lines, bytes and flood are written by that thread
 * without a lock, so they may be read only after stop() has joined it.
 */
#include "ScriptedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quill::test {

namespace {

bool sendAll(int socket, const QByteArray& bytes) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a client's hang-up into an error return instead of a SIGPIPE that
        // would end the test process. One send() may take only part of the bytes, hence the loop.
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace

// The next line from the client (with its line end); empty when it closed or stayed quiet.
QByteArray ScriptedServer::readLine(int socket, QByteArray& pending) {
    while (!pending.contains('\n')) {
        pollfd p{socket, POLLIN, 0};
        if (::poll(&p, 1, options_.quietMs) <= 0)
            return {};
        char buffer[4096];
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        pending.append(buffer, n);
        received_.append(buffer, n);
    }
    // Bytes after the line stay in pending for the next call: from "a1 NOOP\r\na2 " the first 9
    // are returned and "a2 " is kept.
    const qsizetype end = pending.indexOf('\n') + 1;
    const QByteArray line = pending.left(end);
    pending.remove(0, end);
    return line;
}

ScriptedServer::ScriptedServer(QByteArray greeting, QList<QByteArray> answers, Options options)
    : greeting_(std::move(greeting)), answers_(std::move(answers)), options_(std::move(options)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (::inet_pton(AF_INET, options_.address.toLatin1().constData(), &address.sin_addr) != 1)
        std::abort();
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
}

ScriptedServer::~ScriptedServer() {
    stop();
}

void ScriptedServer::stop() {
    // A second call, such as the destructor's after an explicit stop(), finds the thread joined
    // and does nothing.
    if (!thread_.joinable())
        return;
    ::shutdown(listener_, SHUT_RDWR);
    // The shutdown wakes the thread from accept4(). The descriptor is closed only after the join,
    // so its number can't be reused while the thread still works with it.
    thread_.join();
    ::close(listener_);
}

void ScriptedServer::serve() {
    // Counts across connections: a client that connects again gets the greeting again, but the
    // script goes on where it stopped.
    qsizetype next = 0;
    while (true) {
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return; // the listener was closed
        // A client that stops reading without hanging up ends the flood too.
        const timeval sendLimit{30, 0};
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
        QByteArray pending;
        if (sendAll(client, greeting_)) {
            while (next < answers_.size()) {
                const QByteArray command = readLine(client, pending);
                if (command.isEmpty())
                    break;
                QByteArray answer = answers_[next++];
                // For "a1 LOGIN x" the space is at 2 and "$TAG" becomes "a1"; a line without a
                // space leaves the answer as written.
                const qsizetype space = command.indexOf(' ');
                if (space > 0)
                    answer.replace("$TAG", command.left(space));
                exchanges_.append({command, answer});
                if (!sendAll(client, answer))
                    break;
            }
            // With an empty script the flood follows the greeting directly. Only pieces sent whole
            // are counted.
            if (next == answers_.size() && !options_.flood.isEmpty())
                while (sendAll(client, options_.flood))
                    flooded_ += options_.flood.size();
        }
        ::close(client);
    }
}

} // namespace quill::test
