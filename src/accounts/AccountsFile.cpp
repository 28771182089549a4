/*
 * Loads and saves the list of mail accounts as a version number, a count and one record per
 * account. The fields carry no names or tags, so loadAccounts and saveAccounts must go through
 * them in the same order and with the same widths; a change to one needs the same change in the
 * other. Passwords pass through PasswordProtection both ways. A blob that cannot be unprotected
 * travels along in the account and is written back on saving, unless a new password has taken its
 * place.
 */
#include "accounts/AccountsFile.h"

#include "archive/ArchiveWriter.h"
#include "archive/ListFileLoader.h"

namespace quill {

namespace {

// An empty result has several causes, and only the state tells them apart: no password stored, a
// blob over the limit, or one that did not unprotect. In each case the blob has been consumed, so
// the next field is read from the right place.
QString readPassword(ArchiveReader& in, const PasswordProtection& protection, StoredPassword* state,
                     QByteArray* unreadable) {
    bool tooLarge = false;
    const QByteArray blob = in.readProtected(kMaxProtectedBytes, &tooLarge);
    if (tooLarge) {
        *state = StoredPassword::Unreadable;
        return {};
    }
    if (blob.isEmpty()) { // a zero count stands for an empty password
        *state = StoredPassword::Empty;
        return {};
    }
    // No value means that unprotecting failed, while an empty string is a password that was read
    // and is empty. Only the failure keeps the raw bytes for the next save.
    const std::optional<QString> password = protection.unprotect(blob);
    if (!password) {
        *state = StoredPassword::Unreadable;
        *unreadable = blob;
        return {};
    }
    *state = password->isEmpty() ? StoredPassword::Empty : StoredPassword::Set;
    return *password;
}

// A typed password is protected anew; an empty one that did not unprotect goes back as it was read.
QByteArray storedPassword(const QString& password, const QByteArray& unreadable,
                          const PasswordProtection& protection) {
    // With an empty password and a 40-byte unreadable blob, those 40 bytes are written again
    // unchanged. Once a password is typed it wins, and the old blob is no longer used.
    if (password.isEmpty() && !unreadable.isEmpty())
        return unreadable;
    return protection.protect(password); // a failed protection writes a zero count
}

} // namespace

ListFileResult loadAccounts(const QString& path, std::vector<ACCOUNT_INFO>& accounts,
                            const PasswordProtection& protection,
                            std::vector<AccountPasswordStates>* passwordStates) {
    // Cleared before reading, so states from an earlier load do not mix with the new ones. One
    // entry is then added per record, in file order, which lets a state be matched to its account
    // by position.
    if (passwordStates)
        passwordStates->clear();
    // Smallest record: 13 empty strings, 1 byte, 3 empty blobs, 8 integers.
    constexpr qint64 kMinRecordBytes = 13 * 4 + 1 + 3 * 4 + 8 * 4;
    return loadVersionedList(path, kAccountsFileVersion, kMinRecordBytes, accounts, [&](ArchiveReader& in) {
        ACCOUNT_INFO a;
        AccountPasswordStates states;
        a.accountName = in.readString();
        a.accountName = in.readString(); // the name is stored twice; the second copy counts
        a.emailAddress = in.readString();
        a.replyAddress = in.readString();
        a.pop3Server = in.readString();
        a.pop3Port = in.readString();
        a.imapServer = in.readString();
        a.imapPort = in.readString();
        // This flag takes one byte in the file, while the other SSL flags below are 32-bit
        // numbers. Reading it at another width would shift every field after it.
        a.imapSsl = in.readBool();
        a.smtpServer = in.readString();
        a.smtpPort = in.readString();
        a.pop3User = in.readString();
        a.pop3Password = readPassword(in, protection, &states.pop3, &a.unreadablePop3Password);
        a.imapUser = in.readString();
        a.imapPassword = readPassword(in, protection, &states.imap, &a.unreadableImapPassword);
        a.smtpUser = in.readString();
        a.smtpPassword = readPassword(in, protection, &states.smtp, &a.unreadableSmtpPassword);
        a.smtpSsl = in.readInt32();
        a.pop3Ssl = in.readInt32();
        a.savePassword = in.readInt32();
        a.smtpAuth = in.readInt32();
        a.pop3AuthMethod = in.readInt32();
        a.signatureIndex = in.readInt32();
        a.templateName = in.readString();
        a.accountType = in.readInt32();
        a.displayName = in.readString();
        a.leaveOnServer = in.readInt32();
        // Added only once the whole record has been read, so a record that breaks off with an
        // exception leaves no entry here.
        if (passwordStates)
            passwordStates->push_back(states);
        return a;
    });
}

bool saveAccounts(const QString& path, const std::vector<ACCOUNT_INFO>& accounts,
                  const PasswordProtection& protection) {
    ArchiveWriter out;
    if (!out.open(path))
        return false;
    out.writeInt32(kAccountsFileVersion);
    out.writeInt32(static_cast<int32_t>(accounts.size()));
    for (const ACCOUNT_INFO& a : accounts) {
        // The name has to go out twice because the loader consumes two strings here. With a single
        // copy it would take the e-mail address for the name, and all later fields would slip by
        // one.
        out.writeString(a.accountName);
        out.writeString(a.accountName);
        out.writeString(a.emailAddress);
        out.writeString(a.replyAddress);
        out.writeString(a.pop3Server);
        out.writeString(a.pop3Port);
        out.writeString(a.imapServer);
        out.writeString(a.imapPort);
        out.writeBool(a.imapSsl);
        out.writeString(a.smtpServer);
        out.writeString(a.smtpPort);
        out.writeString(a.pop3User);
        // The blob stands between the user name and the next server's user name, just where
        // readPassword expects it.
        out.writeProtected(storedPassword(a.pop3Password, a.unreadablePop3Password, protection));
        out.writeString(a.imapUser);
        out.writeProtected(storedPassword(a.imapPassword, a.unreadableImapPassword, protection));
        out.writeString(a.smtpUser);
        out.writeProtected(storedPassword(a.smtpPassword, a.unreadableSmtpPassword, protection));
        out.writeInt32(a.smtpSsl);
        out.writeInt32(a.pop3Ssl);
        out.writeInt32(a.savePassword);
        out.writeInt32(a.smtpAuth);
        out.writeInt32(a.pop3AuthMethod);
        out.writeInt32(a.signatureIndex);
        out.writeString(a.templateName);
        out.writeInt32(a.accountType);
        out.writeString(a.displayName);
        out.writeInt32(a.leaveOnServer);
    }
    // The return value is what close() reports, so a caller learns only here whether the save
    // succeeded.
    return out.close();
}

} // namespace quill
