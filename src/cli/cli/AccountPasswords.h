#pragma once

#include "accounts/AccountInfo.h"
#include "archive/ListFileResult.h"

#include <QStringList>
#include <QStringView>
#include <vector>

namespace quill {
class Session;
}

namespace quill::cli {

// What JSON shows in place of a stored password; the password itself never leaves the file.
inline constexpr QStringView kProtectedPassword = u"(protected)";
inline constexpr QStringView kUnreadablePassword = u"(unreadable)";

// accounts.dat with each password replaced by "" (none stored), "(protected)" or "(unreadable)"
// (stored under another key, or damaged).
ListFileResult loadAccountsForDump(const QString& path, std::vector<ACCOUNT_INFO>& accounts);

// Turns the stand-ins in accounts read from JSON into the passwords to save at path:
// "(protected)" keeps the password stored in that file for the account of the same name (else the
// one at the same position); "(unreadable)" keeps the bytes stored there when they could not be
// read there either, and becomes empty otherwise, with a warning added to warnings.
// Throws JsonInputError naming the account and field when there is no stored password to keep.
void resolvePasswords(std::vector<ACCOUNT_INFO>& accounts, const QString& path, QStringList& warnings);

// The accounts of the data root as the client reads them (passwords readable), each with its
// folders made as at the client's start; false, with the reason on standard error, when
// accounts.dat cannot be read.
bool loadUserAccounts(Session& session);

// True when every password can be protected before saving (a user key exists or can be made).
// Without a key the core would store the passwords as empty.
bool passwordsCanBeProtected(const std::vector<ACCOUNT_INFO>& accounts);

} // namespace quill::cli
