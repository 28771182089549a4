/*
 * Reads and writes the list of mail accounts through a table of stored fields, with the three
 * passwords handled by callbacks. For each password, slotOf finds where its unreadable bytes and
 * its state belong. Bytes that fail to unprotect travel with the account from loadAccounts to
 * saveAccounts, which writes them back unless a password has been set since. Loading never creates
 * a key file, whereas saving may, since protect makes a missing key.
 */
#include "accounts/AccountsFile.h"

namespace quill {

namespace {

QString readPassword(ArchiveReader& in, const PasswordProtection& protection, StoredPassword* state,
                     QByteArray* unreadable) {
    bool tooLarge = false;
    const QByteArray blob = in.readProtected(kMaxProtectedBytes, &tooLarge);
    // The bytes of an oversized blob are not kept, so a later save protects an empty password in
    // its place.
    if (tooLarge) {
        *state = StoredPassword::Unreadable;
        return {};
    }
    if (blob.isEmpty()) { // a zero count stands for an empty password
        *state = StoredPassword::Empty;
        return {};
    }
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
    if (password.isEmpty() && !unreadable.isEmpty())
        return unreadable;
    // An empty password is protected like any other and takes 1 + 12 + 0 + 16 = 29 bytes; it loads
    // again as Empty.
    return protection.protect(password); // a failed protection writes a zero count
}

// Where the unreadable blob and the state of each stored password are kept.
struct PasswordSlot {
    QByteArray ACCOUNT_INFO::*unreadable;
    StoredPassword AccountPasswordStates::*state;
};

// Maps a password member to its companions by comparing member pointers. The SMTP slot is the
// answer for whatever is left, so a fourth protected member needs its own branch, or it would
// overwrite the SMTP blob and state.
PasswordSlot slotOf(QString ACCOUNT_INFO::*password) {
    if (password == &ACCOUNT_INFO::pop3Password)
        return {&ACCOUNT_INFO::unreadablePop3Password, &AccountPasswordStates::pop3};
    if (password == &ACCOUNT_INFO::imapPassword)
        return {&ACCOUNT_INFO::unreadableImapPassword, &AccountPasswordStates::imap};
    return {&ACCOUNT_INFO::unreadableSmtpPassword, &AccountPasswordStates::smtp};
}

} // namespace

template <> std::span<const RecordField<ACCOUNT_INFO>> storedFields() {
    using A = ACCOUNT_INFO;
    // Static because the returned span only points at the array. The unreadable blobs have no row
    // of their own: they are written in the place of their password.
    static const RecordField<A> fields[] = {
        {"accountName", &A::accountName, Stored::Twice},
        {"emailAddress", &A::emailAddress},
        {"replyAddress", &A::replyAddress},
        {"pop3Server", &A::pop3Server},
        {"pop3Port", &A::pop3Port},
        {"imapServer", &A::imapServer},
        {"imapPort", &A::imapPort},
        {"imapSsl", &A::imapSsl},
        {"smtpServer", &A::smtpServer},
        {"smtpPort", &A::smtpPort},
        {"pop3User", &A::pop3User},
        {"pop3Password", &A::pop3Password, Stored::Protected},
        {"imapUser", &A::imapUser},
        {"imapPassword", &A::imapPassword, Stored::Protected},
        {"smtpUser", &A::smtpUser},
        {"smtpPassword", &A::smtpPassword, Stored::Protected},
        {"smtpSsl", &A::smtpSsl},
        {"pop3Ssl", &A::pop3Ssl},
        {"savePassword", &A::savePassword},
        {"smtpAuth", &A::smtpAuth},
        {"pop3AuthMethod", &A::pop3AuthMethod},
        {"signatureIndex", &A::signatureIndex},
        {"templateName", &A::templateName},
        {"accountType", &A::accountType},
        {"displayName", &A::displayName},
        {"leaveOnServer", &A::leaveOnServer},
    };
    return fields;
}

ListFileResult loadAccounts(const QString& path, std::vector<ACCOUNT_INFO>& accounts,
                            const PasswordProtection& protection,
                            std::vector<AccountPasswordStates>* passwordStates) {
    if (passwordStates)
        passwordStates->clear();
    // Shared by both callbacks: the password one fills it while readStoredRecord runs, and the
    // record one copies it out afterwards.
    AccountPasswordStates states;
    const ProtectedTexts<ACCOUNT_INFO> passwords{
        [&](ArchiveReader& in, ACCOUNT_INFO& a, QString ACCOUNT_INFO::*member) {
            const PasswordSlot slot = slotOf(member);
            return readPassword(in, protection, &(states.*slot.state), &(a.*slot.unreadable));
        },
        {}};
    return loadVersionedList(path, kAccountsFileVersion, minStoredBytes<ACCOUNT_INFO>(), accounts,
                             [&](ArchiveReader& in) {
                                 ACCOUNT_INFO a;
                                 // Reset for each account, so a password that is not reached
                                 // reports Empty and not the previous account's state.
                                 states = {};
                                 readStoredRecord(in, a, &passwords);
                                 if (passwordStates)
                                     passwordStates->push_back(states);
                                 return a;
                             });
}

bool saveAccounts(const QString& path, const std::vector<ACCOUNT_INFO>& accounts,
                  const PasswordProtection& protection) {
    // Only the writing callback is filled in, just as loadAccounts gives only the reading one.
    const ProtectedTexts<ACCOUNT_INFO> passwords{
        {}, [&](const ACCOUNT_INFO& a, QString ACCOUNT_INFO::*member) {
            return storedPassword(a.*member, a.*slotOf(member).unreadable, protection);
        }};
    return saveStoredList(path, kAccountsFileVersion, accounts, &passwords);
}

} // namespace quill
