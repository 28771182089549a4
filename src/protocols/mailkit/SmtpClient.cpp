#include "mailkit/SmtpClient.h"

#include <QUrl>
#include <algorithm>
#include <curl/curl.h>
#include <memory>

namespace quill::mailkit {

namespace {

// An address goes into a command line of its own: a line end or NUL in it would start another.
bool isSafeAddress(const QByteArray& address) {
    return !address.contains('\r') && !address.contains('\n') && !address.contains('\0');
}

struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

SmtpClient::SmtpClient(ServerEndpoint endpoint) : session_(std::move(endpoint)) {
    QUrl url;
    url.setScheme(session_.endpoint().implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(session_.endpoint().host);
    url.setPort(session_.endpoint().port);
    if (url.isValid() && !url.host().isEmpty())
        baseUrl_ = url.toEncoded();
    CURL* curl = session_.handle();
    if (!curl)
        return;
    // curl logs in whenever a user name is set, even an empty one; without a user the server is
    // used as it is (mail for its own domains needs no login).
    if (session_.endpoint().user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, nullptr);
        curl_easy_setopt(curl, CURLOPT_PASSWORD, nullptr);
    }
    curl_easy_setopt(curl, CURLOPT_SASL_IR, 1L); // AUTH PLAIN with its answer: one round trip less
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &SmtpClient::read);
    curl_easy_setopt(curl, CURLOPT_READDATA, this);
    session_.keepServerReplies();
}

bool SmtpClient::Send(const QByteArray& envelopeFrom, const std::vector<QByteArray>& recipients,
                      QIODevice& message) {
    CURL* curl = session_.handle();
    if (baseUrl_.isEmpty()) {
        session_.fail(QStringLiteral("\"%1\" is no valid server name").arg(session_.endpoint().host));
        return false;
    }
    if (!curl)
        return session_.perform([](const char*, size_t) { return true; }); // reports the failure
    if (recipients.empty()) {
        session_.fail(QStringLiteral("the message has no recipient"));
        return false;
    }
    if (!isSafeAddress(envelopeFrom)) {
        session_.fail(QStringLiteral("invalid sender address"));
        return false;
    }
    std::unique_ptr<curl_slist, SlistFree> rcpt;
    for (const QByteArray& recipient : recipients) {
        if (recipient.trimmed().isEmpty() || !isSafeAddress(recipient)) {
            session_.fail(
                QStringLiteral("invalid recipient address \"%1\"").arg(QString::fromUtf8(recipient)));
            return false;
        }
        curl_slist* head = curl_slist_append(rcpt.get(), recipient.constData());
        if (!head) {
            session_.fail(QStringLiteral("out of memory"));
            return false;
        }
        if (!rcpt)
            rcpt.reset(head); // the first; later ones go on behind it
    }

    curl_easy_setopt(curl, CURLOPT_URL, baseUrl_.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, envelopeFrom.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt.get());
    // No size is given: curl (7.88) ends the upload once it has sent that many bytes, counting the
    // dots it doubled, and would cut off the end of a message with lines that start with a dot.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(-1));
    SmtpUpload upload(message);
    upload_ = &upload;
    readFailed_ = false;
    const bool sent = session_.perform([](const char*, size_t) { return true; });
    upload_ = nullptr;
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, nullptr);
    if (!sent && readFailed_)
        session_.fail(QStringLiteral("cannot read the message: %1").arg(message.errorString()));
    return sent;
}

size_t SmtpClient::read(char* buffer, size_t size, size_t count, void* self) {
    auto* client = static_cast<SmtpClient*>(self);
    if (!client->upload_)
        return 0;
    // curl takes what fits; the rest waits for its next call. 0 ends the message, so it comes only
    // at the real end.
    const qint64 n = client->upload_->read(buffer, size * count);
    if (n < 0) {
        // The message ends unfinished: without its final dot the server keeps nothing of it.
        client->readFailed_ = true;
        return CURL_READFUNC_ABORT;
    }
    return size_t(n);
}

} // namespace quill::mailkit
