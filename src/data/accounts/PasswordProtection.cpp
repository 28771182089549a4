#include "accounts/PasswordProtection.h"

#include "app/DataRoot.h"
#include "archive/KeepAside.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quill {

namespace {
constexpr char kFormat = 1;
constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// Holds plaintext or key bytes and wipes them when it goes.
struct SecretBytes {
    QByteArray bytes;
    ~SecretBytes() {
        if (!bytes.isEmpty())
            OPENSSL_cleanse(bytes.data(), static_cast<size_t>(bytes.size()));
    }
};

bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes a new random key durably: into a temporary file of mode 0600 that is flushed to the disk,
// then linked to its name, so a crash never leaves a short key. When two processes race, the link
// of the loser fails and it keeps the winner's key.
bool writeNewKey(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    SecretBytes key;
    key.bytes.resize(kKeyBytes);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.bytes.data()), kKeyBytes) != 1)
        return false;
    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new-XXXXXX"));
    const int fd = ::mkstemp(temporary.data()); // mode 0600
    if (fd < 0)
        return false;
    const bool written = ::write(fd, key.bytes.constData(), kKeyBytes) == kKeyBytes && ::fsync(fd) == 0;
    ::close(fd);
    const bool linked = written && ::link(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    const bool lostRace = written && !linked && errno == EEXIST;
    ::unlink(temporary.constData());
    return (linked && syncFolder(folder)) || lostRace;
}

} // namespace

QString PasswordProtection::defaultKeyPath() {
    return JoinPath(SettingsFolder(), QStringLiteral("protection.key"));
}

PasswordProtection::PasswordProtection(QString keyPath) : keyPath_(std::move(keyPath)) {}

PasswordProtection::KeyRead PasswordProtection::readKey(QByteArray& key) const {
    const int fd = ::open(QFile::encodeName(keyPath_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? KeyRead::Missing : KeyRead::Failed;
    key.resize(kKeyBytes + 1); // one more, to tell a long key from a whole one
    qsizetype got = 0;
    bool failed = false;
    while (got < key.size()) {
        const ssize_t n = ::read(fd, key.data() + got, size_t(key.size() - got));
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            failed = true;
            break;
        }
        got += n;
    }
    ::close(fd);
    const KeyRead read = failed ? KeyRead::Failed : got == kKeyBytes ? KeyRead::Whole : KeyRead::Damaged;
    if (read != KeyRead::Whole) {
        OPENSSL_cleanse(key.data(), static_cast<size_t>(key.size()));
        key.clear();
    } else {
        key.truncate(kKeyBytes);
    }
    return read;
}

QByteArray PasswordProtection::loadKey(bool create) const {
    QByteArray key;
    const KeyRead read = readKey(key);
    if (read == KeyRead::Whole || !create)
        return key;
    // A key that could not be opened or read may be whole (a folder without rights, a failing disk):
    // it is left alone, and nothing is protected until it reads again.
    if (read == KeyRead::Failed)
        return {};
    // A damaged key (what it protected is lost either way) is moved aside, and a new key is made
    // for the passwords saved from now on.
    if (read == KeyRead::Damaged && KeepAside(keyPath_).isEmpty())
        return {};
    return writeNewKey(keyPath_) && readKey(key) == KeyRead::Whole ? key : QByteArray();
}

QByteArray PasswordProtection::protect(const QString& password) const {
    SecretBytes key{loadKey(true)};
    if (key.bytes.isEmpty())
        return {};
    SecretBytes plain;
    plain.bytes.resize(password.size() * 2);
    qToLittleEndian<char16_t>(password.utf16(), password.size(), plain.bytes.data());

    QByteArray blob(1 + kNonceBytes + plain.bytes.size() + kTagBytes, Qt::Uninitialized);
    auto* out = reinterpret_cast<unsigned char*>(blob.data());
    out[0] = kFormat;
    unsigned char* nonce = out + 1;
    unsigned char* cipher = nonce + kNonceBytes;
    unsigned char* tag = cipher + plain.bytes.size();
    if (RAND_bytes(nonce, kNonceBytes) != 1)
        return {};

    CipherContext c;
    int len = 0;
    const auto* keyData = reinterpret_cast<const unsigned char*>(key.bytes.constData());
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, keyData, nonce) != 1 ||
        EVP_EncryptUpdate(c.ctx, nullptr, &len, out, 1) != 1 || // the format byte is authenticated too
        EVP_EncryptUpdate(c.ctx, cipher, &len,
                          reinterpret_cast<const unsigned char*>(plain.bytes.constData()),
                          static_cast<int>(plain.bytes.size())) != 1 ||
        EVP_EncryptFinal_ex(c.ctx, cipher + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) != 1)
        return {};
    return blob;
}

std::optional<QString> PasswordProtection::unprotect(const QByteArray& blob) const {
    if (blob.size() < 1 + kNonceBytes + kTagBytes || blob[0] != kFormat)
        return std::nullopt;
    SecretBytes key{loadKey(false)};
    if (key.bytes.isEmpty())
        return std::nullopt;
    const auto* in = reinterpret_cast<const unsigned char*>(blob.constData());
    const unsigned char* nonce = in + 1;
    const unsigned char* cipher = nonce + kNonceBytes;
    const int cipherBytes = static_cast<int>(blob.size()) - 1 - kNonceBytes - kTagBytes;
    if (cipherBytes % 2 != 0)
        return std::nullopt;
    QByteArray tag(reinterpret_cast<const char*>(cipher + cipherBytes), kTagBytes);

    SecretBytes plain;
    plain.bytes.resize(cipherBytes);
    CipherContext c;
    int len = 0;
    const auto* keyData = reinterpret_cast<const unsigned char*>(key.bytes.constData());
    auto* plainData = reinterpret_cast<unsigned char*>(plain.bytes.data());
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, keyData, nonce) != 1 ||
        EVP_DecryptUpdate(c.ctx, nullptr, &len, in, 1) != 1 ||
        EVP_DecryptUpdate(c.ctx, plainData, &len, cipher, cipherBytes) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, plainData + len, &len) != 1)
        return std::nullopt;
    QString password(cipherBytes / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(plain.bytes.constData(), cipherBytes / 2, password.data());
    return password;
}

} // namespace quill
