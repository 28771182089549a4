#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quill {

// Per-user protection of stored passwords: AES-256-GCM under a random key kept in a file that only
// the user can read, in the user's Quillmere settings folder. A blob is a format byte, a 12-byte
// random nonce, the ciphertext of the UTF-16LE password and the 16-byte tag, so protecting the
// same password twice gives different bytes, and an empty password still gives a non-empty blob.
class PasswordProtection {
public:
    // The key file of the current user (honours XDG_CONFIG_HOME).
    static QString defaultKeyPath();

    explicit PasswordProtection(QString keyPath = defaultKeyPath());

    // Creates the key on first use, durably, and a new one in place of a damaged key (which is
    // kept aside). Empty when no key can be made, the key exists but cannot be read (it is left
    // as it is), or the cipher fails.
    QByteArray protect(const QString& password) const;
    // The password, or nothing when the blob does not authenticate under this user's key (also
    // when the key is missing or damaged: such a password is unreadable, never empty).
    std::optional<QString> unprotect(const QByteArray& blob) const;

private:
    enum class KeyRead { Whole, Missing, Damaged, Failed };
    // Damaged: the file was read and is not a key; Failed: it could not be opened or read.
    KeyRead readKey(QByteArray& key) const;
    QByteArray loadKey(bool create) const;

    QString keyPath_;
};

} // namespace quill
