#include "mailkit/CurlSession.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>
#include <cctype>
#include <curl/curl.h>
#include <mutex>

namespace quill::mailkit {

namespace {

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The system's certificate authorities as curl finds them by default, followed by the extra file:
// curl takes one bundle, and the extra authorities are trusted besides the system's, not instead.
QByteArray caBundleWith(CURL* curl, const QString& extraCaFile) {
    QByteArray bundle;
    char* systemFile = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile) {
        QFile system(QFile::decodeName(systemFile));
        if (system.open(QIODevice::ReadOnly))
            bundle = system.readAll();
    }
    QFile extra(extraCaFile);
    if (extra.open(QIODevice::ReadOnly))
        bundle += "\n" + extra.readAll();
    return bundle;
}

// What is kept of a reply of several lines.
constexpr qsizetype kMaxReplyBytes = 8192;

// The text of a server's reply for an error message: its lines joined, control characters gone,
// cut to a length a message box can show.
QString replyText(const QByteArray& lines) {
    QString text;
    for (const QByteArray& line : lines.split('\n')) {
        QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (text.isEmpty()) {
            if (trimmed.size() > 3 && trimmed[3] == '-')
                trimmed[3] = ' '; // "550-5.7.1 ..." opens a reply of several lines
        } else if (trimmed.size() >= 4 && std::isdigit(uchar(trimmed[0])) &&
                   std::isdigit(uchar(trimmed[1])) && std::isdigit(uchar(trimmed[2])) &&
                   (trimmed[3] == '-' || trimmed[3] == ' ')) {
            trimmed = trimmed.mid(4); // the code again on each further line
        }
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromUtf8(trimmed);
    }
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    constexpr int maximum = 400;
    return text.size() > maximum ? text.left(maximum) + QStringLiteral("...") : text;
}

bool isRefusal(const QString& reply) {
    return reply.startsWith(u'4') || reply.startsWith(u'5') || reply.startsWith(QStringLiteral("-ERR"));
}

} // namespace

QString PlainLoginRefusedText(const QString& host) {
    return QCoreApplication::translate(
               "quill::Connection", "%1 offers no encrypted connection (STARTTLS is missing or was refused), "
                                    "so the password was not sent. Turn on SSL for this server in the "
                                    "account, or ask the provider for its encrypted port.")
        .arg(host);
}

CurlSession::CurlSession(ServerEndpoint endpoint) : endpoint_(std::move(endpoint)) {
    initialiseCurlOnce();
    curl_ = curl_easy_init();
    if (!curl_)
        return;
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(curl_, CURLOPT_USERNAME, endpoint_.user.toUtf8().constData());
    curl_easy_setopt(curl_, CURLOPT_PASSWORD, endpoint_.password.toUtf8().constData());
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, long(endpoint_.connectTimeoutSeconds));
    curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(endpoint_.stallTimeoutSeconds));
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, long(endpoint_.stallTimeoutSeconds));
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl_, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!endpoint_.implicitTls) {
        // STARTTLS is required before any credential goes out; where none is sent (SMTP without
        // authentication) or the endpoint allows a plain login, it is used when offered.
        const bool credentials = !endpoint_.user.isEmpty() || !endpoint_.password.isEmpty();
        curl_easy_setopt(curl_, CURLOPT_USE_SSL,
                         long(credentials && !endpoint_.plainLoginAllowed ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    }
    if (!endpoint_.extraCaFile.isEmpty()) {
        // Every TLS back end of curl reads a bundle file; this one lives as long as the session.
        caBundle_ = std::make_unique<QTemporaryFile>();
        if (caBundle_->open()) {
            caBundle_->write(caBundleWith(curl_, endpoint_.extraCaFile));
            caBundle_->flush();
            curl_easy_setopt(curl_, CURLOPT_CAINFO, QFile::encodeName(caBundle_->fileName()).constData());
        }
    }
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlSession::write);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
}

CurlSession::~CurlSession() {
    if (curl_)
        curl_easy_cleanup(curl_); // ends the session politely (QUIT, LOGOUT) when it is still up
}

bool CurlSession::perform(const std::function<bool(const char*, size_t)>& sink) {
    error_.clear();
    loginRefused_ = false;
    refusedByServer_ = false;
    tlsMissing_ = false;
    if (!curl_) {
        error_ = QStringLiteral("cannot start a connection");
        return false;
    }
    errorBuffer_[0] = 0;
    lastReply_.clear();
    replyLines_.clear();
    quitting_ = false;
    sink_ = &sink;
    const CURLcode code = curl_easy_perform(curl_);
    sink_ = nullptr;
    if (code == CURLE_OK)
        return true;
    loginRefused_ = code == CURLE_LOGIN_DENIED;
    tlsMissing_ = code == CURLE_USE_SSL_FAILED;
    const QString detail = QString::fromUtf8(errorBuffer_).trimmed();
    error_ = detail.isEmpty() ? QString::fromUtf8(curl_easy_strerror(code)) : detail;
    if (tlsMissing_) {
        error_ = QStringLiteral("%1 (%2)").arg(PlainLoginRefusedText(endpoint_.host), error_);
        return false;
    }
    refusedByServer_ = isRefusal(lastReply_);
    if (refusedByServer_)
        error_ = QStringLiteral("%1 (%2)").arg(lastReply_, error_);
    return false;
}

bool CurlSession::reconnected() const {
    long connects = 0;
    return curl_ && curl_easy_getinfo(curl_, CURLINFO_NUM_CONNECTS, &connects) == CURLE_OK && connects > 0;
}

void CurlSession::keepServerReplies() {
    if (!curl_)
        return;
    // curl hands what it sends and receives to the debug function only when verbose; nothing of it
    // is printed. Only the server's lines are kept: the client's (CURLINFO_HEADER_OUT) carry the
    // password. After a refusal curl closes the connection with QUIT, whose answer must not hide
    // the refusal.
    curl_debug_callback debug = [](CURL*, curl_infotype type, char* data, size_t size, void* self) {
        auto* session = static_cast<CurlSession*>(self);
        if (type == CURLINFO_HEADER_OUT && size >= 4 && qstrnicmp(data, "QUIT", 4) == 0)
            session->quitting_ = true;
        else if (type == CURLINFO_HEADER_IN && !session->quitting_)
            session->replyLineReceived(QByteArray(data, qsizetype(size)));
        return 0;
    };
    curl_easy_setopt(curl_, CURLOPT_DEBUGFUNCTION, debug);
    curl_easy_setopt(curl_, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl_, CURLOPT_VERBOSE, 1L);
}

void CurlSession::replyLineReceived(QByteArray line) {
    line = line.trimmed();
    // Only the start of a reply is shown; a server that sends lines without end costs no memory.
    if (replyLines_.size() < kMaxReplyBytes)
        replyLines_ += line.left(kMaxReplyBytes) + '\n';
    // "250-..." is followed by more lines of the same reply; "250 ..." (or a line of another form,
    // as POP3's) ends it.
    const bool more = line.size() > 3 && line[3] == '-' && std::isdigit(uchar(line[0]));
    if (!more) {
        lastReply_ = replyText(replyLines_);
        replyLines_.clear();
    }
}

size_t CurlSession::write(char* data, size_t size, size_t count, void* self) {
    auto* session = static_cast<CurlSession*>(self);
    const size_t bytes = size * count;
    if (session->sink_ && !(*session->sink_)(data, bytes))
        return 0; // stops the transfer
    return bytes;
}

} // namespace quill::mailkit
