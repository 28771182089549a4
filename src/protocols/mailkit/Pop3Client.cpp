#include "mailkit/Pop3Client.h"

#include <QUrl>
#include <algorithm>
#include <curl/curl.h>

namespace quill::mailkit {

namespace {

// What a LIST or UIDL answer may take, at most, and how many messages a mailbox may list: a
// hostile server costs an error, not memory. (Some 300,000 messages.)
constexpr qint64 kMaxListing = 16 << 20;
constexpr size_t kMaxMessages = 300000;
constexpr qsizetype kMaxLine = 1024;

// Reads the "n value" lines of a multi-line answer as they arrive, without keeping the answer.
class ListingReader {
public:
    explicit ListingReader(std::function<bool(int, const QByteArray&)> entry) : entry_(std::move(entry)) {}

    // False when the answer is too long or an entry refused; the reason in error().
    bool take(const char* data, size_t n) {
        total_ += qint64(n);
        if (total_ > kMaxListing)
            return fail(
                QStringLiteral("the server's list of messages is longer than %1 bytes").arg(kMaxListing));
        for (size_t i = 0; i < n; ++i) {
            if (data[i] != '\n') {
                if (line_.size() < kMaxLine)
                    line_ += data[i];
                continue;
            }
            if (!lineEnded())
                return false;
        }
        return true;
    }
    bool finish() { return line_.isEmpty() || lineEnded(); }
    QString error() const { return error_; }

private:
    bool lineEnded() {
        const QByteArray trimmed = line_.trimmed();
        line_.clear();
        const qsizetype space = trimmed.indexOf(' ');
        if (space <= 0)
            return true;
        bool ok = false;
        const int number = trimmed.left(space).toInt(&ok);
        if (ok && number > 0 && !entry_(number, trimmed.mid(space + 1).trimmed()))
            return fail(QStringLiteral("the server lists more than %1 messages").arg(kMaxMessages));
        return true;
    }
    bool fail(QString error) {
        error_ = std::move(error);
        return false;
    }

    std::function<bool(int, const QByteArray&)> entry_;
    QByteArray line_;
    qint64 total_ = 0;
    QString error_;
};

} // namespace

Pop3Client::Pop3Client(ServerEndpoint endpoint, bool apop) : session_(std::move(endpoint)) {
    QUrl url;
    url.setScheme(session_.endpoint().implicitTls ? QStringLiteral("pop3s") : QStringLiteral("pop3"));
    url.setHost(session_.endpoint().host);
    url.setPort(session_.endpoint().port);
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
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, command);
    curl_easy_setopt(curl, CURLOPT_NOBODY, noBody ? 1L : 0L);
    return session_.perform(sink);
}

bool Pop3Client::List(std::vector<Pop3Listing>& messages) {
    messages.clear();
    const auto read = [this](ListingReader& reader, const char* command) {
        const bool ok = run(QString(), command, false,
                            [&reader](const char* data, size_t n) { return reader.take(data, n); });
        if (reader.error().isEmpty() && ok && reader.finish())
            return true;
        if (!reader.error().isEmpty())
            session_.fail(reader.error());
        return false;
    };
    ListingReader sizes([&messages](int number, const QByteArray& size) {
        if (messages.size() >= kMaxMessages)
            return false;
        // A size no mailbox has is bounded, so that sums of sizes cannot overflow.
        messages.push_back({number, {}, std::clamp(size.toLongLong(), qint64(0), qint64(1) << 40)});
        return true;
    });
    if (!read(sizes, nullptr))
        return false;
    const auto byNumber = [](const Pop3Listing& a, const Pop3Listing& b) { return a.number < b.number; };
    std::sort(messages.begin(), messages.end(), byNumber);
    messages.erase(
        std::unique(messages.begin(), messages.end(),
                    [](const Pop3Listing& a, const Pop3Listing& b) { return a.number == b.number; }),
        messages.end());
    // A server without UIDL still lists its messages; they then carry no unique id. Ids of
    // messages the LIST did not name are dropped.
    ListingReader ids([&messages, &byNumber](int number, const QByteArray& uidl) {
        const auto it =
            std::lower_bound(messages.begin(), messages.end(), Pop3Listing{number, {}, 0}, byNumber);
        if (it != messages.end() && it->number == number)
            it->uidl = uidl;
        return true;
    });
    if (!read(ids, "UIDL")) {
        if (!ids.error().isEmpty())
            return false;
        for (Pop3Listing& m : messages)
            m.uidl.clear();
    }
    return true;
}

bool Pop3Client::Retrieve(int number, QIODevice& into, const std::function<void(qint64)>& progress) {
    bool written = true;
    qint64 received = 0;
    const bool ok = run(QString::number(number), nullptr, false, [&](const char* data, size_t n) {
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

bool Pop3Client::Delete(int number) {
    return run(QString::number(number), "DELE", true, [](const char*, size_t) { return true; });
}

} // namespace quill::mailkit
