#include "mailkit/ImapSession.h"

#include "mailkit/TcpConnect.h"

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <functional>
#include <libetpan/libetpan.h>
#include <mutex>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <unistd.h>

namespace quill::mailkit {

namespace {

// Messages fetched with one command, at most, and their bytes (one message always goes): bounds
// the memory a batch holds, as the IMAP library keeps a whole answer until it is parsed.
constexpr size_t kFetchBatch = 25;
constexpr int64_t kFetchBatchBytes = 8 << 20;
// No message larger than this is fetched; a server that announces one ends the download.
constexpr int64_t kMaxMessageBytes = int64_t(512) << 20;
// What the answer about one message's size or flags may take, at most.
constexpr int64_t kAnswerBytesPerMessage = 512;

// The UID SEARCH answer is one line of every UID, up to 11 bytes each; the IMAP library keeps a
// list cell for every number, so the line is held to the folder's size and to this cap.
constexpr int64_t kMaxSearchLine = 8 << 20;

// The limits of an answer about each of `messages` (its size or its flags): the IMAP library's
// parsed answer is many times larger than its bytes, so they grow with the messages asked about.
ImapResponseLimits::Limits answerLimits(size_t messages) {
    return {ImapResponseLimits::kLine, ImapResponseLimits::kLiteral,
            ImapResponseLimits::kLine + int64_t(messages) * kAnswerBytesPerMessage};
}

// A literal may be this much larger than the size the server announced for its message: some
// servers announce an estimate.
int64_t withSlack(int64_t announced) {
    return announced + announced / 8 + 64 * 1024;
}

// The limits of the answer to a fetch of `count` message bodies of `bytes` announced in all, the
// largest `largest`.
ImapResponseLimits::Limits bodyLimits(size_t count, int64_t bytes, int64_t largest) {
    return {ImapResponseLimits::kLine, withSlack(largest),
            ImapResponseLimits::kLine + withSlack(bytes) + int64_t(count) * kAnswerBytesPerMessage};
}

void setServerName(mailstream_ssl_context* context, void* host) {
    mailstream_ssl_set_server_name(context, static_cast<char*>(host));
}

// A layer over the connection's own stream, below everything libetpan keeps. libetpan's parser
// reads a literal in a loop that takes a read of 0 bytes (the server closed the connection) as
// "nothing yet" and so spins for ever: the end of the connection is reported as an error here.
// And every byte the server sends passes the session's limits before libetpan buffers it.
struct Guard {
    mailstream_low* inner;
    ImapResponseLimits* limits;
};

Guard* guardOf(mailstream_low* s) {
    return static_cast<Guard*>(s->data);
}

mailstream_low* innerOf(mailstream_low* s) {
    return guardOf(s)->inner;
}

mailstream_low_driver endGuard = {
    [](mailstream_low* s, void* buffer, size_t count) -> ssize_t {
        Guard* guard = guardOf(s);
        if (guard->limits->broken())
            return -1;
        const ssize_t read = mailstream_low_read(guard->inner, buffer, count);
        if (read == 0 && count > 0)
            return -1;
        if (read > 0 && !guard->limits->take(static_cast<const char*>(buffer), size_t(read)))
            return -1;
        return read;
    },
    [](mailstream_low* s, const void* buffer, size_t count) {
        return mailstream_low_write(innerOf(s), buffer, count);
    },
    [](mailstream_low* s) { return mailstream_low_close(innerOf(s)); },
    [](mailstream_low* s) { return mailstream_low_get_fd(innerOf(s)); },
    [](mailstream_low* s) {
        mailstream_low_free(innerOf(s));
        delete guardOf(s);
        free(s);
    },
    [](mailstream_low* s) { mailstream_low_cancel(innerOf(s)); },
    [](mailstream_low* s) { return mailstream_low_get_cancel(innerOf(s)); },
    [](mailstream_low* s) { return mailstream_low_get_certificate_chain(innerOf(s)); },
    [](mailstream_low* s) { return mailstream_low_setup_idle(innerOf(s)); },
    [](mailstream_low* s) { return mailstream_low_unsetup_idle(innerOf(s)); },
    [](mailstream_low* s) { return mailstream_low_interrupt_idle(innerOf(s)); },
};

// Puts the guard over a connection's stream (again after STARTTLS, which replaces it).
void guardStream(mailstream* stream, ImapResponseLimits* limits) {
    if (!stream)
        return;
    mailstream_low* inner = mailstream_get_low(stream);
    if (inner->driver == &endGuard)
        return;
    mailstream_low* guard = mailstream_low_new(new Guard{inner, limits}, &endGuard);
    mailstream_low_set_timeout(guard, mailstream_low_get_timeout(inner));
    mailstream_set_low(stream, guard);
}

// libetpan writes to the socket (and OpenSSL to its connection) without MSG_NOSIGNAL, so a server
// that has closed the connection would end the whole program with SIGPIPE; the write fails instead.
void ignoreBrokenPipes() {
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGPIPE, SIG_IGN); });
}

// CAPABILITY, sent here rather than through libetpan's own call: that copies the server's list
// unchecked, and a "* CAPABILITY" line naming nothing is stored as no list at all, so a server
// that sends one would crash the program. The list is read where the session keeps it.
void requestCapabilities(mailimap* imap) {
    static constexpr char command[] = "CAPABILITY\r\n";
    if (mailimap_send_current_tag(imap) != MAILIMAP_NO_ERROR ||
        mailstream_write(imap->imap_stream, command, sizeof command - 1) < 0 ||
        mailstream_flush(imap->imap_stream) == -1 || !mailimap_read_line(imap))
        return;
    mailimap_response* response = nullptr;
    if (mailimap_parse_response(imap, &response) == MAILIMAP_NO_ERROR)
        mailimap_response_free(response);
}

bool offers(const mailimap* imap, const char* name) {
    const mailimap_connection_info* info = imap->imap_connection_info;
    if (!info || !info->imap_capability || !info->imap_capability->cap_list)
        return false;
    for (clistiter* it = clist_begin(info->imap_capability->cap_list); it; it = clist_next(it)) {
        const auto* capability = static_cast<const struct mailimap_capability*>(clist_content(it));
        if (capability->cap_type == MAILIMAP_CAPABILITY_NAME && capability->cap_data.cap_name &&
            qstricmp(capability->cap_data.cap_name, name) == 0)
            return true;
    }
    return false;
}

bool succeeded(int code) {
    return code == MAILIMAP_NO_ERROR || code == MAILIMAP_NO_ERROR_AUTHENTICATED ||
           code == MAILIMAP_NO_ERROR_NON_AUTHENTICATED;
}

// Runs of consecutive UIDs become ranges, so a command for a whole mailbox stays short.
mailimap_set* uidSet(const std::vector<uint32_t>& uids, size_t from, size_t to) {
    mailimap_set* set = mailimap_set_new_empty();
    to = std::min(to, uids.size());
    for (size_t i = from; i < to;) {
        size_t last = i;
        while (last + 1 < to && uids[last + 1] == uids[last] + 1)
            ++last;
        if (last == i)
            mailimap_set_add_single(set, uids[i]);
        else
            mailimap_set_add_interval(set, uids[i], uids[last]);
        i = last + 1;
    }
    return set;
}

QString flagText(const mailimap_msg_att_dynamic* dynamic) {
    QStringList flags;
    if (!dynamic || !dynamic->att_list)
        return {};
    for (clistiter* it = clist_begin(dynamic->att_list); it; it = clist_next(it)) {
        const auto* fetched = static_cast<const mailimap_flag_fetch*>(clist_content(it));
        if (fetched->fl_type == MAILIMAP_FLAG_FETCH_RECENT) {
            flags << QStringLiteral("\\Recent");
            continue;
        }
        if (fetched->fl_type != MAILIMAP_FLAG_FETCH_OTHER || !fetched->fl_flag)
            continue;
        switch (fetched->fl_flag->fl_type) {
        case MAILIMAP_FLAG_ANSWERED:
            flags << QStringLiteral("\\Answered");
            break;
        case MAILIMAP_FLAG_FLAGGED:
            flags << QStringLiteral("\\Flagged");
            break;
        case MAILIMAP_FLAG_DELETED:
            flags << QStringLiteral("\\Deleted");
            break;
        case MAILIMAP_FLAG_SEEN:
            flags << QStringLiteral("\\Seen");
            break;
        case MAILIMAP_FLAG_DRAFT:
            flags << QStringLiteral("\\Draft");
            break;
        case MAILIMAP_FLAG_KEYWORD:
            flags << QString::fromUtf8(fetched->fl_flag->fl_data.fl_keyword);
            break;
        case MAILIMAP_FLAG_EXTENSION:
            flags << u'\\' + QString::fromUtf8(fetched->fl_flag->fl_data.fl_extension);
            break;
        default:
            break;
        }
    }
    return flags.join(u' ');
}

// The UID, flags and body section of one FETCH response.
struct FetchedItem {
    uint32_t uid = 0;
    int64_t size = -1; // RFC822.SIZE, when asked for
    QString flags;
    QByteArray body;
    bool hasBody = false;
};

FetchedItem itemOf(const mailimap_msg_att* att) {
    FetchedItem item;
    for (clistiter* it = clist_begin(att->att_list); it; it = clist_next(it)) {
        const auto* part = static_cast<const mailimap_msg_att_item*>(clist_content(it));
        if (part->att_type == MAILIMAP_MSG_ATT_ITEM_DYNAMIC) {
            item.flags = flagText(part->att_data.att_dyn);
        } else if (part->att_type == MAILIMAP_MSG_ATT_ITEM_STATIC) {
            const mailimap_msg_att_static* s = part->att_data.att_static;
            if (s->att_type == MAILIMAP_MSG_ATT_UID) {
                item.uid = s->att_data.att_uid;
            } else if (s->att_type == MAILIMAP_MSG_ATT_RFC822_SIZE) {
                item.size = int64_t(s->att_data.att_rfc822_size);
            } else if (s->att_type == MAILIMAP_MSG_ATT_BODY_SECTION && s->att_data.att_body_section) {
                const mailimap_msg_att_body_section* section = s->att_data.att_body_section;
                if (section->sec_body_part) {
                    item.body = QByteArray(section->sec_body_part, qsizetype(section->sec_length));
                    item.hasBody = true;
                }
            }
        }
    }
    return item;
}

// One UID FETCH of `attribute` (besides the UID) for the given messages, the server held to
// `limits` while it answers; each item of the answer goes to `take` while the IMAP library still
// holds the answer, so that a body is copied once at a time. libetpan's code.
int uidFetch(mailimap* imap, ImapResponseLimits& guard, const std::vector<uint32_t>& uids,
             mailimap_fetch_att* attribute, const ImapResponseLimits::Limits& limits,
             const std::function<void(const FetchedItem&)>& take) {
    mailimap_fetch_type* type = mailimap_fetch_type_new_fetch_att_list_empty();
    mailimap_fetch_type_new_fetch_att_list_add(type, mailimap_fetch_att_new_uid());
    mailimap_fetch_type_new_fetch_att_list_add(type, attribute);
    mailimap_set* set = uidSet(uids, 0, uids.size());
    clist* result = nullptr;
    guard.setLimits(limits);
    const int code = mailimap_uid_fetch(imap, set, type, &result);
    guard.resetLimits();
    mailimap_set_free(set);
    mailimap_fetch_type_free(type);
    if (!succeeded(code))
        return code;
    for (clistiter* it = clist_begin(result); it; it = clist_next(it))
        take(itemOf(static_cast<mailimap_msg_att*>(clist_content(it))));
    mailimap_fetch_list_free(result);
    return code;
}

} // namespace

ImapSession::ImapSession(ServerEndpoint endpoint) : endpoint_(std::move(endpoint)) {}

ImapSession::~ImapSession() {
    Disconnect();
}

bool ImapSession::cancelled() {
    if (cancel_ && *cancel_) {
        error_ = QStringLiteral("cancelled");
        return true;
    }
    return false;
}

bool ImapSession::check(int code, const char* what) {
    if (succeeded(code))
        return true;
    loginRefused_ = code == MAILIMAP_ERROR_LOGIN;
    if (limits_.broken()) {
        // The server passed a limit; the connection is of no further use.
        error_ = QStringLiteral("%1: %2: %3").arg(endpoint_.host, QString::fromLatin1(what), limits_.error());
        connected_ = false;
        return false;
    }
    QString response =
        imap_ && imap_->imap_response ? QString::fromUtf8(imap_->imap_response).trimmed() : QString();
    error_ = QStringLiteral("%1: %2").arg(endpoint_.host, QString::fromLatin1(what));
    if (!response.isEmpty())
        error_ += QStringLiteral(" (%1)").arg(response);
    // A lost connection ends the session; the next operation reconnects.
    if (code == MAILIMAP_ERROR_STREAM || code == MAILIMAP_ERROR_CONNECTION_REFUSED ||
        code == MAILIMAP_ERROR_SSL)
        connected_ = false;
    return false;
}

bool ImapSession::verifyPeer(mailstream* stream) {
    carray* chain = mailstream_get_certificate_chain(stream);
    if (!chain || carray_count(chain) == 0) {
        if (chain)
            mailstream_certificate_chain_free(chain);
        error_ = QStringLiteral("%1: the server sent no certificate").arg(endpoint_.host);
        return false;
    }
    X509_STORE* store = X509_STORE_new();
    X509_STORE_set_default_paths(store);
    if (!endpoint_.extraCaFile.isEmpty())
        X509_STORE_load_locations(store, QFile::encodeName(endpoint_.extraCaFile).constData(), nullptr);
    STACK_OF(X509)* untrusted = sk_X509_new_null();
    X509* leaf = nullptr;
    for (unsigned int i = 0; i < carray_count(chain); ++i) {
        const auto* der = static_cast<const MMAPString*>(carray_get(chain, i));
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(der->str);
        X509* cert = d2i_X509(nullptr, &bytes, long(der->len));
        if (!cert)
            continue;
        if (!leaf)
            leaf = cert;
        else
            sk_X509_push(untrusted, cert);
    }
    mailstream_certificate_chain_free(chain);
    bool ok = false;
    QString reason = QStringLiteral("unreadable certificate");
    if (leaf) {
        X509_STORE_CTX* context = X509_STORE_CTX_new();
        X509_STORE_CTX_init(context, store, leaf, untrusted);
        X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context);
        X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
        const QByteArray host = endpoint_.host.toUtf8();
        if (QHostAddress(endpoint_.host).isNull())
            X509_VERIFY_PARAM_set1_host(param, host.constData(), size_t(host.size()));
        else
            X509_VERIFY_PARAM_set1_ip_asc(param, host.constData());
        ok = X509_verify_cert(context) == 1;
        if (!ok)
            reason = QString::fromUtf8(X509_verify_cert_error_string(X509_STORE_CTX_get_error(context)));
        X509_STORE_CTX_free(context);
        X509_free(leaf);
    }
    sk_X509_pop_free(untrusted, X509_free);
    X509_STORE_free(store);
    if (!ok)
        error_ = QStringLiteral("%1: server certificate check failed: %2").arg(endpoint_.host, reason);
    return ok;
}

bool ImapSession::Connect() {
    error_.clear();
    loginRefused_ = false;
    tlsMissing_ = false;
    Disconnect();
    ignoreBrokenPipes();
    limits_ = ImapResponseLimits();
    imap_ = mailimap_new(0, nullptr);
    if (!imap_) {
        error_ = QStringLiteral("cannot start a connection");
        return false;
    }
    const time_t timeout = time_t(endpoint_.stallTimeoutSeconds);
    mailimap_set_timeout(imap_, timeout);
    QByteArray host = endpoint_.host.toUtf8();
    QString failure;
    const int fd = ConnectTcp(endpoint_.host, endpoint_.port, endpoint_.connectTimeoutSeconds, &failure);
    if (fd < 0) {
        error_ = QStringLiteral("%1: %2").arg(endpoint_.host, failure);
        return false;
    }
    bool tls = endpoint_.implicitTls;
    mailstream* stream =
        tls ? mailstream_ssl_open_with_callback_timeout(fd, timeout, setServerName, host.data())
            : mailstream_socket_open_timeout(fd, timeout);
    if (!stream) {
        ::close(fd);
        error_ = QStringLiteral("%1: %2").arg(endpoint_.host, tls ? QStringLiteral("TLS handshake failed")
                                                                  : QStringLiteral("cannot connect"));
        return false;
    }
    guardStream(stream, &limits_);
    // Nothing the server says is read before its certificate has passed.
    if (tls && !verifyPeer(stream)) {
        mailstream_close(stream);
        return false;
    }
    if (!check(mailimap_connect(imap_, stream), "cannot connect")) // takes the stream, even on failure
        return false;
    if (!tls) {
        requestCapabilities(imap_);
        if (offers(imap_, "STARTTLS")) {
            const int code = mailimap_socket_starttls_with_callback(imap_, setServerName, host.data());
            if (!check(code, "STARTTLS failed")) {
                if (!endpoint_.plainLoginAllowed && code != MAILIMAP_ERROR_STREAM &&
                    code != MAILIMAP_ERROR_SSL) {
                    tlsMissing_ = true; // refused by the server: no encrypted connection to be had
                    error_ = QStringLiteral("%1 (%2)").arg(PlainLoginRefusedText(endpoint_.host), error_);
                }
                return false;
            }
            guardStream(imap_->imap_stream, &limits_);
            if (!verifyPeer(imap_->imap_stream))
                return false;
        } else if (!endpoint_.plainLoginAllowed) {
            // A server that offers no STARTTLS, or an attacker who took it out of the answer: the
            // password would cross the network readable, so it is not sent.
            tlsMissing_ = true;
            error_ = PlainLoginRefusedText(endpoint_.host);
            return false;
        }
    }
    const int code =
        mailimap_login(imap_, endpoint_.user.toUtf8().constData(), endpoint_.password.toUtf8().constData());
    if (!check(code, "login failed"))
        return false;
    connected_ = true;
    return true;
}

void ImapSession::Disconnect() {
    if (!imap_)
        return;
    if (connected_)
        mailimap_logout(imap_);
    mailimap_free(imap_);
    imap_ = nullptr;
    connected_ = false;
}

bool ImapSession::SelectMailbox(const QString& name, uint32_t* uidValidity) {
    if (!connected_ || cancelled())
        return connected_ ? false : check(MAILIMAP_ERROR_STREAM, "not connected");
    if (!check(mailimap_select(imap_, EncodeMailboxName(name).constData()), "cannot select the mailbox"))
        return false;
    if (uidValidity)
        *uidValidity = imap_->imap_selection_info ? imap_->imap_selection_info->sel_uidvalidity : 0;
    return true;
}

bool ImapSession::Search(std::optional<uint32_t> above, std::vector<uint32_t>& uids) {
    uids.clear();
    if (!connected_ || cancelled())
        return false;
    if (above && *above == UINT32_MAX)
        return true; // no UID comes after it
    // "UID n:*" also names the newest message when its UID is below n; it is dropped below.
    mailimap_search_key* key = above ? mailimap_search_key_new_uid(mailimap_set_new_interval(*above + 1, 0))
                                     : mailimap_search_key_new_all();
    clist* result = nullptr;
    const int64_t exists = imap_->imap_selection_info ? imap_->imap_selection_info->sel_exists : 0;
    const int64_t line = std::clamp(11 * exists + 64 * 1024, ImapResponseLimits::kLine, kMaxSearchLine);
    limits_.setLimits({line, ImapResponseLimits::kLiteral, ImapResponseLimits::kLine + line});
    const int code = mailimap_uid_search(imap_, nullptr, key, &result);
    limits_.resetLimits();
    mailimap_search_key_free(key);
    if (!check(code, "search failed"))
        return false;
    for (clistiter* it = clist_begin(result); it; it = clist_next(it)) {
        const uint32_t uid = *static_cast<uint32_t*>(clist_content(it));
        if (!above || uid > *above)
            uids.push_back(uid);
    }
    mailimap_search_result_free(result);
    return true;
}

bool ImapSession::FetchFlags(const std::vector<uint32_t>& uids, std::vector<ImapFlags>& flags) {
    flags.clear();
    if (uids.empty())
        return true;
    if (!connected_ || cancelled())
        return false;
    const int code = uidFetch(imap_, limits_, uids, mailimap_fetch_att_new_flags(), answerLimits(uids.size()),
                              [&flags](const FetchedItem& item) {
                                  if (item.uid != 0)
                                      flags.push_back({item.uid, item.flags});
                              });
    if (!check(code, "cannot fetch the flags")) {
        flags.clear();
        return false;
    }
    return true;
}

bool ImapSession::fetchSizes(const std::vector<uint32_t>& uids,
                             std::vector<std::pair<uint32_t, int64_t>>& sizes) {
    sizes.clear();
    QHash<uint32_t, int64_t> sizeOf;
    const int code = uidFetch(imap_, limits_, uids, mailimap_fetch_att_new_rfc822_size(),
                              answerLimits(uids.size()), [&sizeOf](const FetchedItem& item) {
                                  if (item.uid != 0 && item.size >= 0)
                                      sizeOf.insert(item.uid, item.size);
                              });
    if (!check(code, "cannot fetch the message sizes"))
        return false;
    for (const uint32_t uid : uids) // in the order asked for; a message the server no longer has is left out
        if (const auto it = sizeOf.constFind(uid); it != sizeOf.constEnd())
            sizes.emplace_back(uid, *it);
    return true;
}

bool ImapSession::FetchMessages(const std::vector<uint32_t>& uids,
                                const std::function<bool(uint32_t, const QByteArray&)>& take) {
    if (uids.empty())
        return true;
    if (!connected_ || cancelled())
        return false;
    // The sizes first: a batch is bounded by bytes as well as by count, and no literal may be much
    // larger than the message the server announced.
    std::vector<std::pair<uint32_t, int64_t>> sizes;
    if (!fetchSizes(uids, sizes))
        return false;
    for (size_t from = 0; from < sizes.size();) {
        if (!connected_ || cancelled())
            return false;
        std::vector<uint32_t> batch;
        int64_t batchBytes = 0;
        int64_t largest = 0;
        for (size_t i = from; i < sizes.size() && batch.size() < kFetchBatch; ++i) {
            const auto [uid, size] = sizes[i];
            if (size > kMaxMessageBytes) {
                error_ = QStringLiteral("%1: message %2 is %3 bytes, more than the %4 a message may have")
                             .arg(endpoint_.host)
                             .arg(uid)
                             .arg(size)
                             .arg(kMaxMessageBytes);
                return false;
            }
            if (!batch.empty() && batchBytes + size > kFetchBatchBytes)
                break;
            batch.push_back(uid);
            batchBytes += size;
            largest = std::max(largest, size);
        }
        from += batch.size();
        bool goOn = true;
        const int code = uidFetch(
            imap_, limits_, batch, mailimap_fetch_att_new_body_peek_section(mailimap_section_new(nullptr)),
            bodyLimits(batch.size(), batchBytes, largest), [&](const FetchedItem& item) {
                if (goOn && item.uid != 0 && item.hasBody)
                    goOn = take(item.uid, item.body);
            });
        if (!check(code, "cannot fetch messages") || !goOn)
            return false;
    }
    return true;
}

bool ImapSession::SetDeleted(const std::vector<uint32_t>& uids) {
    if (uids.empty())
        return true;
    if (!connected_ || cancelled())
        return false;
    mailimap_flag_list* flags = mailimap_flag_list_new_empty();
    mailimap_flag_list_add(flags, mailimap_flag_new_deleted());
    mailimap_store_att_flags* store = mailimap_store_att_flags_new_add_flags_silent(flags);
    mailimap_set* set = uidSet(uids, 0, uids.size());
    const int code = mailimap_uid_store(imap_, set, store);
    mailimap_set_free(set);
    mailimap_store_att_flags_free(store);
    return check(code, "cannot mark messages deleted");
}

bool ImapSession::SearchMessageId(const QByteArray& messageId, std::vector<uint32_t>& uids) {
    uids.clear();
    if (!connected_ || cancelled())
        return false;
    // The key owns its strings and frees them with it.
    mailimap_search_key* key =
        mailimap_search_key_new_header(::strdup("Message-ID"), ::strdup(messageId.constData()));
    clist* result = nullptr;
    const int code = mailimap_uid_search(imap_, nullptr, key, &result);
    mailimap_search_key_free(key);
    if (!check(code, "search failed"))
        return false;
    for (clistiter* it = clist_begin(result); it; it = clist_next(it))
        uids.push_back(*static_cast<uint32_t*>(clist_content(it)));
    mailimap_search_result_free(result);
    return true;
}

bool ImapSession::Expunge(const std::vector<uint32_t>& uids) {
    if (uids.empty())
        return true;
    if (!connected_ || cancelled())
        return false;
    if (!capabilitiesAfterLogin_) {
        requestCapabilities(imap_);
        capabilitiesAfterLogin_ = true;
    }
    if (!offers(imap_, "UIDPLUS"))
        return check(mailimap_expunge(imap_), "cannot expunge");
    mailimap_set* set = uidSet(uids, 0, uids.size());
    const int code = mailimap_uid_expunge(imap_, set);
    mailimap_set_free(set);
    return check(code, "cannot expunge");
}

bool ImapSession::Copy(const std::vector<uint32_t>& uids, const QString& mailbox) {
    if (uids.empty())
        return true;
    if (!connected_ || cancelled())
        return false;
    mailimap_set* set = uidSet(uids, 0, uids.size());
    const int code = mailimap_uid_copy(imap_, set, EncodeMailboxName(mailbox).constData());
    mailimap_set_free(set);
    return check(code, "cannot copy messages");
}

bool ImapSession::CreateMailbox(const QString& name) {
    if (!connected_)
        return false;
    return check(mailimap_create(imap_, EncodeMailboxName(name).constData()), "cannot create the mailbox");
}

bool ImapSession::DeleteMailbox(const QString& name) {
    if (!connected_)
        return false;
    return check(mailimap_delete(imap_, EncodeMailboxName(name).constData()), "cannot delete the mailbox");
}

namespace {
// Whether the listed mailbox carries the special-use attribute \Sent (its backslash may be kept).
bool markedSent(const mailimap_mailbox_list* entry) {
    if (!entry->mb_flag || !entry->mb_flag->mbf_oflags)
        return false;
    for (clistiter* it = clist_begin(entry->mb_flag->mbf_oflags); it; it = clist_next(it)) {
        const auto* flag = static_cast<const mailimap_mbx_list_oflag*>(clist_content(it));
        if (flag->of_type != MAILIMAP_MBX_LIST_OFLAG_FLAG_EXT || !flag->of_flag_ext)
            continue;
        const char* name = flag->of_flag_ext[0] == '\\' ? flag->of_flag_ext + 1 : flag->of_flag_ext;
        if (qstricmp(name, "Sent") == 0)
            return true;
    }
    return false;
}
} // namespace

bool ImapSession::ListMailboxes(std::vector<QString>& names, QString* sentMailbox) {
    names.clear();
    if (sentMailbox)
        sentMailbox->clear();
    if (!connected_)
        return false;
    clist* result = nullptr;
    if (!check(mailimap_list(imap_, "", "*", &result), "cannot list the mailboxes"))
        return false;
    for (clistiter* it = clist_begin(result); it; it = clist_next(it)) {
        const auto* entry = static_cast<const mailimap_mailbox_list*>(clist_content(it));
        if (!entry->mb_name)
            continue;
        names.push_back(DecodeMailboxName(entry->mb_name));
        if (sentMailbox && sentMailbox->isEmpty() && markedSent(entry))
            *sentMailbox = names.back();
    }
    mailimap_list_result_free(result);
    return true;
}

bool ImapSession::AppendMessage(const QString& mailbox, const QByteArray& message) {
    if (!connected_)
        return false;
    return check(mailimap_append(imap_, EncodeMailboxName(mailbox).constData(), nullptr, nullptr,
                                 message.constData(), size_t(message.size())),
                 "cannot append the message");
}

QString DecodeMailboxName(const QByteArray& wire) {
    QString name;
    for (qsizetype i = 0; i < wire.size(); ++i) {
        if (wire[i] != '&') {
            name += QChar::fromLatin1(wire[i]);
            continue;
        }
        const qsizetype end = wire.indexOf('-', i + 1);
        if (end < 0) { // not well formed: kept as it stands
            name += QString::fromLatin1(wire.mid(i));
            break;
        }
        if (end == i + 1) {
            name += u'&';
        } else {
            QByteArray base64 = wire.mid(i + 1, end - i - 1).replace(',', '/');
            const QByteArray utf16 = QByteArray::fromBase64(base64);
            for (qsizetype k = 0; k + 1 < utf16.size(); k += 2)
                name += QChar(char16_t((uchar(utf16[k]) << 8) | uchar(utf16[k + 1])));
        }
        i = end;
    }
    return name;
}

QByteArray EncodeMailboxName(const QString& name) {
    QByteArray wire;
    QByteArray pending; // UTF-16 big-endian bytes of the characters outside printable ASCII
    const auto flush = [&] {
        if (pending.isEmpty())
            return;
        QByteArray base64 = pending.toBase64(QByteArray::OmitTrailingEquals);
        wire += '&' + base64.replace('/', ',') + '-';
        pending.clear();
    };
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u <= 0x7e) {
            flush();
            wire += u == u'&' ? QByteArray("&-") : QByteArray(1, char(u));
        } else {
            pending += char(u >> 8);
            pending += char(u & 0xff);
        }
    }
    flush();
    return wire;
}

} // namespace quill::mailkit
