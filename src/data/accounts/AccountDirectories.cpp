/*
 * Ties accounts to their directories in the data root: checks and claims names, creates the
 * standard folders, builds the folder tree and deletes accounts. The link is the cleaned account
 * name, which AccountDirectory turns into a path, or into an empty string when the name cannot be
 * a directory. Two accounts may resolve to the same directory, so naming and deleting both ask
 * directoryOfAnother first. Rules for new names are stricter than those for using the directory of
 * an account already in the list.
 */
#include "accounts/AccountDirectories.h"

#include "app/DataRoot.h"
#include "store/FolderTree.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace quill {

// The reserved words are sought anywhere in the typed name, so "Contemporary" is refused because
// it contains "temp". IsUsableAccountDirName compares the whole name instead and would accept it.
bool IsForbiddenAccountName(const QString& typedName) {
    const QString clean = CleanFileName(typedName);
    return clean.isEmpty() || typedName.contains(QLatin1String(kLocalDirName), Qt::CaseInsensitive) ||
           typedName.contains(QLatin1String(kTempDirName), Qt::CaseInsensitive) || clean == u"." ||
           clean == u".." || clean.contains(QDir::separator());
}

NameClaim ClaimAccountName(const std::vector<ACCOUNT_INFO>& accounts, const QString& dataRoot,
                           const QString& typedName) {
    if (IsForbiddenAccountName(typedName))
        return NameClaim::Forbidden;
    // Compares names as typed; two different names that clean to the same directory are caught by
    // the check on disk below.
    for (const ACCOUNT_INFO& a : accounts)
        if (a.accountName.compare(typedName, Qt::CaseInsensitive) == 0)
            return NameClaim::Taken;
    MakePrivatePath(dataRoot);
    const QString clean = CleanFileName(typedName);
    // Accepted has a side effect: the directory now exists, so claiming the same name again gives
    // Taken.
    if (QFileInfo::exists(ResolveEntry(dataRoot, clean)) || !MakePrivateDirectory(JoinPath(dataRoot, clean)))
        return NameClaim::Taken;
    return NameClaim::Accepted;
}

namespace {

// Whether an account other than the one at `except` keeps its mail in `directory`.
bool directoryOfAnother(const std::vector<ACCOUNT_INFO>& accounts, const QString& dataRoot,
                        const QString& directory, std::size_t except) {
    // An account without a usable name has no directory, so two such accounts do not count as
    // sharing one.
    if (directory.isEmpty())
        return false;
    for (std::size_t i = 0; i < accounts.size(); ++i)
        if (i != except && SameFolder(AccountDirectory(dataRoot, accounts[i]), directory))
            return true;
    return false;
}

} // namespace

QString DistinctAccountName(const std::vector<ACCOUNT_INFO>& accounts, const QString& dataRoot,
                            const QString& typedName) {
    ACCOUNT_INFO account;
    account.accountName = typedName;
    // Passing accounts.size() as the exception leaves no account out. If "Work" is in use, the
    // loop tries "Work (2)", then "Work (3)"; the number is added to the typed name, never to the
    // previous try.
    for (int n = 2;
         directoryOfAnother(accounts, dataRoot, AccountDirectory(dataRoot, account), accounts.size()); ++n)
        account.accountName = QStringLiteral("%1 (%2)").arg(typedName).arg(n);
    return account.accountName;
}

QString ForbiddenAccountNameReason(const QString& typedName) {
    // The text for the remaining case is the starting value, so this is meant for names
    // IsForbiddenAccountName has refused. Its tests must stay in step with that function.
    // QT_TRANSLATE_NOOP just marks the texts; the translation happens in the return, under the
    // same context name.
    const char* reason =
        QT_TRANSLATE_NOOP("quill::AccountDirectories", "An account name cannot be \".\", \"..\" or a path.");
    if (CleanFileName(typedName).isEmpty())
        reason = QT_TRANSLATE_NOOP("quill::AccountDirectories", "An account needs a name.");
    else if (typedName.contains(QLatin1String(kLocalDirName), Qt::CaseInsensitive) ||
             typedName.contains(QLatin1String(kTempDirName), Qt::CaseInsensitive))
        reason = QT_TRANSLATE_NOOP("quill::AccountDirectories",
                                   "An account name cannot contain \"Local\" or \"Temp\": the program keeps "
                                   "folders of those names.");
    return QCoreApplication::translate("quill::AccountDirectories", reason);
}

// DeleteAccount does not count the accounts itself, so a caller that keeps this rule asks here
// first.
bool CanDeleteAccount(const std::vector<ACCOUNT_INFO>& accounts) {
    return accounts.size() > 1;
}

bool DeleteAccount(std::vector<ACCOUNT_INFO>& accounts, std::size_t index, const QString& dataRoot) {
    if (index >= accounts.size() || IsForbiddenAccountName(accounts[index].accountName))
        return false;
    const QString directory = AccountDirectory(dataRoot, accounts[index]);
    // The directory goes first and the list entry after it, so a failed deletion leaves the
    // account in place. A directory shared with another account skips both tests, and just the
    // entry is removed.
    if (!directoryOfAnother(accounts, dataRoot, directory, index) &&
        (QFileInfo(directory).isSymLink() || !DeleteFolder(directory)))
        return false;
    // Later accounts move down by one, so an index held by the caller now names the next account
    // or the end.
    accounts.erase(accounts.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// Trimming is for the comparison, so a reserved name padded with spaces is still refused.
bool IsUsableAccountDirName(const QString& cleanedName) {
    const QString trimmed = cleanedName.trimmed();
    return !trimmed.isEmpty() && trimmed != u"." && trimmed != u".." &&
           trimmed.compare(QLatin1String(kLocalDirName), Qt::CaseInsensitive) != 0 &&
           trimmed.compare(QLatin1String(kTempDirName), Qt::CaseInsensitive) != 0;
}

QString AccountDirectory(const QString& dataRoot, const ACCOUNT_INFO& account) {
    const QString name = CleanFileName(account.accountName);
    return IsUsableAccountDirName(name) ? ResolveEntry(dataRoot, name) : QString();
}

void EnsureAccountDirectories(const QString& dataRoot, const ACCOUNT_INFO& account, const QDate& today) {
    MakePrivatePath(dataRoot);
    const QString name = CleanFileName(account.accountName);
    if (IsUsableAccountDirName(name)) {
        // Parents come before children: the returned path is where the account's folders are made.
        const QString accountDir = EnsureDirectory(dataRoot, name);
        EnsureDirectory(accountDir, QString::fromLatin1(kOutboxDirName));
        // Accounts of type 1 get the Outbox alone; BuildFolderTree passes the same test on to the
        // tree scan.
        if (account.accountType != 1) {
            for (const char* standard :
                 {kDeletedItemsDirName, kDraftsDirName, kInboxDirName, kJunkDirName, kSentItemsDirName})
                EnsureDirectory(accountDir, QString::fromLatin1(standard));
        }
    }
    // Outside the test on the name, so Temp and Local are made even when the account gets no
    // directory.
    EnsureDirectory(dataRoot, QString::fromLatin1(kTempDirName));
    const QString local = EnsureDirectory(dataRoot, QString::fromLatin1(kLocalDirName));
    for (const char* name : {kDeletedItemsDirName, kOutboxDirName, kJunkDirName})
        EnsureDirectory(local, QString::fromLatin1(name));
    EnsureDirectory(local, ArchiveDirName(today));
}

FolderTree BuildFolderTree(const QString& dataRoot, const std::vector<ACCOUNT_INFO>& accounts,
                           uint32_t defaultTextColour) {
    // One root per account, in list order; its label adds the mail address in brackets when there
    // is one.
    std::vector<FolderTreeRoot> roots;
    roots.reserve(accounts.size());
    for (const ACCOUNT_INFO& account : accounts)
        roots.push_back({account.accountName,
                         account.emailAddress.isEmpty()
                             ? account.accountName
                             : QStringLiteral("%1 (%2)").arg(account.accountName, account.emailAddress),
                         AccountDirectory(dataRoot, account), account.accountType == 1});
    return ScanFolderTree(dataRoot, roots, defaultTextColour);
}

} // namespace quill
