/*
 * Speaks POP3 through libcurl. The public methods go through run(), which sets URL, command and
 * body mode on the session's curl handle and passes the reply to a sink. List() joins two listings
 * by message number, Retrieve() streams a message into a device and then checks that it arrived
 * whole, and Delete() needs no more than the server's status.
 */
#include "mailkit/Pop3Client.h"

#include <QUrl>
#include <curl/curl.h>
#include <map>

namespace quill::mailkit {

namespace {

// "n value" lines of a multi-line listing.
std::map<int, QByteArray> listingLines(const QByteArray& body) {
    std::map<int, QByteArray> lines;
    for (const QByteArray& line : body.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        const qsizetype space = trimmed.indexOf(' ');
        // Lines without a number in front of a space are skipped. "2 1500" gives entry 2 with
        // "1500", while a lone "." gives nothing.
        if (space <= 0)
            continue;
        bool ok = false;
        const int number = trimmed.left(space).toInt(&ok);
        if (ok && number > 0)
            lines[number] = trimmed.mid(space + 1).trimmed();
    }
    return lines;
}

} // namespace

Pop3Client::Pop3Client(ServerEndpoint endpoint, bool apop) : session_(std::move(endpoint)) {
    QUrl url;
    url.setScheme(session_.endpoint().implicitTls ? QStringLiteral("pop3s") : QStringLiteral("pop3"));
    url.setHost(session_.endpoint().host);
    url.setPort(session_.endpoint().port);
    // An unusable host leaves baseUrl_ empty, which run() reports as an error at the first
    // command.
    if (url.isValid() && !url.host().isEmpty())
        baseUrl_ = url.toEncoded();
    if (CURL* curl = session_.handle())
        curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, apop ? "AUTH=+APOP" : "AUTH=*");
}

bool Pop3Client::run(const QString& path, const char* command, bool noBody,
                     const std::function<bool(const char*, size_t)>& sink) {
    CURL* curl = session_.handle();
    if (baseUrl_.isEmpty()) {
        session_.fail(QStringLiteral("\"%1\" is no valid server name").arg(session_.endpoint().host));
        return false;
    }
    if (!curl)
        return session_.perform(sink); // reports that no connection could be started
    const QByteArray url = baseUrl_ + "/" + path.toLatin1();
    // Options persist on the handle, so all three are set anew for each command. A null command
    // brings back curl's default: LIST for an empty path, RETR for a message number.
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command);
    curl_easy_setopt(curl, CURLOPT_NOBODY, noBody ? 1L : 0L);
    return session_.perform(sink);
}

bool Pop3Client::List(std::vector<Pop3Listing>& messages) {
    messages.clear();
    QByteArray sizes;
    if (!run(QString(), nullptr, false, [&](const char* data, size_t n) {
            sizes.append(data, qsizetype(n));
            return true;
        }))
        return false;
    // The map yields ascending message numbers; an unreadable size becomes 0.
    for (const auto& [number, size] : listingLines(sizes))
        messages.push_back({number, {}, size.toLongLong()});
    QByteArray uidls;
    // A server without UIDL still lists its messages; they then carry no unique id.
    if (run(QString(), "UIDL", false, [&](const char* data, size_t n) {
            uidls.append(data, qsizetype(n));
            return true;
        })) {
        const std::map<int, QByteArray> ids = listingLines(uidls);
        for (Pop3Listing& m : messages)
            if (auto it = ids.find(m.number); it != ids.end())
                m.uidl = it->second;
    }
    return true;
}

// Data goes into the device as it arrives, so after a failure the device may hold part of the
// message.
bool Pop3Client::Retrieve(int number, QIODevice& into, const std::function<void(qint64)>& progress) {
    bool written = true;
    qint64 received = 0;
    const bool ok = run(QString::number(number), nullptr, false, [&](const char* data, size_t n) {
        // A short write counts as failure and is handed back to the session as the sink's result.
        written = into.write(data, qint64(n)) == qint64(n);
        received += qint64(n);
        if (progress)
            progress(received);
        return written;
    });
    if (!ok || !written)
        return false;
    // The end of a message is its line "."; curl takes the connection closing as an end as well,
    // so a message cut off there would pass as whole. A NOOP on the same connection tells them apart.
    if (!run(QString(), "NOOP", true, [](const char*, size_t) { return true; }) || session_.reconnected()) {
        session_.fail(QStringLiteral("the connection ended during message %1").arg(number));
        return false;
    }
    return true;
}

// DELE only marks the message; under POP3 the server removes it when the session ends with QUIT.
bool Pop3Client::Delete(int number) {
    return run(QString::number(number), "DELE", true, [](const char*, size_t) { return true; });
}

} // namespace quill::mailkit
