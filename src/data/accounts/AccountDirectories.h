#pragma once

#include "accounts/AccountInfo.h"
#include "store/FolderTree.h"

#include <QDate>

#include <cstddef>
#include <vector>

namespace quill {

// An account's name is the name of its directory in the data root, which deleting the account
// removes with everything in it. These rules keep that directory a plain child of the data root
// and apart from the store's own "Local" and "Temp".

// Empty (also once cleaned), containing "local" or "temp" in any letter case, or, once cleaned,
// "." or ".." or a path.
bool IsForbiddenAccountName(const QString& typedName);

// Why a typed name may not be an account's (IsForbiddenAccountName), in words for the user.
QString ForbiddenAccountNameReason(const QString& typedName);

enum class NameClaim {
    Forbidden, // nothing was created
    Taken,     // an account bears the name in some letter case, or its directory could not be created
    Accepted,  // the cleaned directory was created
};

// "Insert new account" for a name typed into the name dialog. An entry of the cleaned name that
// exists in any letter case counts as a directory that cannot be created.
NameClaim ClaimAccountName(const std::vector<ACCOUNT_INFO>& accounts, const QString& dataRoot,
                           const QString& typedName);

// The name a new account gets once the user kept a name that "already exists": the typed name,
// or, when another account's folder is the one it would use (the cleaned name in any letter
// case), the name with " (2)", " (3)" ... whose folder no account uses, so every account has a
// folder of its own.
QString DistinctAccountName(const std::vector<ACCOUNT_INFO>& accounts, const QString& dataRoot,
                            const QString& typedName);

// Whether a cleaned account name can be a directory of its own in the data root: not empty, not
// "." or "..", and not one of the store's own directories.
bool IsUsableAccountDirName(const QString& cleanedName);
// The account's directory (cleaned name) in the data root; empty for a name that cannot be one.
QString AccountDirectory(const QString& dataRoot, const ACCOUNT_INFO& account);

// Creates the data root, the account directory and its Outbox, the five standard folders of a POP3
// account, then Temp, Local with its Deleted Items, Outbox, Junk E-mail and the archive of `today`'s
// year. An account whose name cannot be a directory gets none.
void EnsureAccountDirectories(const QString& dataRoot, const ACCOUNT_INFO& account, const QDate& today);

// The Folders tree of the data root: each account's directory, then "Local".
FolderTree BuildFolderTree(const QString& dataRoot, const std::vector<ACCOUNT_INFO>& accounts,
                           uint32_t defaultTextColour);

// Deleting is refused while at most one account exists.
bool CanDeleteAccount(const std::vector<ACCOUNT_INFO>& accounts);

// Moves the account's directory (its cleaned name resolved without regard to letter case) to the
// trash, or deletes it, then removes the account from the list. A directory that another account
// uses too is left alone. Returns false and changes nothing when the directory is missing, is a
// link, or the name is one a new account may not bear.
bool DeleteAccount(std::vector<ACCOUNT_INFO>& accounts, std::size_t index, const QString& dataRoot);

} // namespace quill
