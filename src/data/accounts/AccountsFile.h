#pragma once

#include "accounts/AccountInfo.h"
#include "accounts/PasswordProtection.h"
#include "archive/ListFileResult.h"
#include "archive/RecordTable.h"

#include <array>
#include <vector>

namespace quill {

constexpr int32_t kAccountsFileVersion = 261;

// The passwords are plain members here; the file keeps them protected.
template <> std::span<const RecordField<ACCOUNT_INFO>> storedFields();
// Blobs of this size or more are skipped on loading (the password loads as empty).
constexpr int32_t kMaxProtectedBytes = 4096;

// How each stored password of an account came back: for tools that show a file without
// revealing passwords.
enum class StoredPassword { Empty, Set, Unreadable };
struct AccountPasswordStates {
    StoredPassword pop3 = StoredPassword::Empty;
    StoredPassword imap = StoredPassword::Empty;
    StoredPassword smtp = StoredPassword::Empty;
};

// accounts.dat: version 261, a count, then each account with its three passwords protected.
// The accounts read before a damage stay in the list; a password that does not unprotect loads empty,
// with its stored bytes kept in the account so that saving it again does not lose it.
ListFileResult loadAccounts(const QString& path, std::vector<ACCOUNT_INFO>& accounts,
                            const PasswordProtection& protection = PasswordProtection(),
                            std::vector<AccountPasswordStates>* passwordStates = nullptr);
bool saveAccounts(const QString& path, const std::vector<ACCOUNT_INFO>& accounts,
                  const PasswordProtection& protection = PasswordProtection());

} // namespace quill
