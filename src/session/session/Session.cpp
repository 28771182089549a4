/*
 * Reads the list files of the data root into memory and writes them back, with guards against
 * overwriting data that was never read. Loading must come before saving, because it sets those
 * guards: noteSetAside records names that must not be written, and saveList refuses them. Accounts
 * have a further guard, a copy of the list as last read or written, against which saveAccountList
 * compares.
 */
#include "session/Session.h"

#include "accounts/AccountDirectories.h"
#include "accounts/AccountsFile.h"
#include "app/DataRoot.h"
#include "archive/KeepAside.h"
#include "compose/SignaturesFile.h"
#include "display/PrivateFiles.h"
#include "filtering/RulesFile.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"
#include "store/MailIndexFile.h"
#include "store/StoreLayout.h"
#include "tasks/TasksFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace quill {

Session::Session() : Session(DataRoot()) {}

Session::Session(QString dataRoot) : dataRoot_(std::move(dataRoot)) {}

QString Session::dataFile(const QString& name) const {
    return JoinPath(dataRoot_, name);
}

bool Session::loadAtCreation() {
    settings = MailSettings::read();
    // The contact store deals with its unreadable file itself, so its outcome is only noted here
    // instead of going through loadList.
    noteSetAside(QStringLiteral("contacts.dat"),
                 contacts.load(dataFile(QStringLiteral("contacts.dat"))).setAside);
    loadList(QStringLiteral("signatures.dat"), loadSignatures, signatures);
    loadList(QStringLiteral("tasks.dat"), loadTasks, tasks);
    loadList(QStringLiteral("rules.dat"), loadRules, rules);
    accountsLoaded_ = loadList(
        QStringLiteral("accounts.dat"),
        [](const QString& path, std::vector<ACCOUNT_INFO>& read) { return loadAccounts(path, read); },
        accounts);
    // The snapshot is what later saves compare with, so it has to follow the load directly, before
    // anything edits the accounts.
    storedAccounts_ = accounts;
    return accountsLoaded_;
}

bool Session::readAccounts() {
    accountsLoaded_ = loadAccounts(dataFile(QStringLiteral("accounts.dat")), accounts).loaded();
    storedAccounts_ = accounts;
    return accountsLoaded_;
}

// The outcome goes to the caller alone; keptAside and the names barred from writing are not
// touched.
ContactsLoadResult Session::readContacts() {
    return contacts.load(dataFile(QStringLiteral("contacts.dat")));
}

void Session::ensureAccountDirectories() const {
    for (const ACCOUNT_INFO& account : accounts)
        EnsureAccountDirectories(dataRoot_, account, QDate::currentDate());
}

template <class Record, class Load>
bool Session::loadList(const QString& name, Load load, std::vector<Record>& records) {
    const QString path = dataFile(name);
    const ListFileResult result = load(path, records);
    // Moving aside comes after the load, since the load's result tells whether the file was
    // unreadable.
    noteSetAside(name, SetAsideUnreadable(path, result));
    return result.loaded();
}

// Every unreadable file is listed for the user, but only one whose outcome refuses saving is
// barred from being written for the rest of the run.
void Session::noteSetAside(const QString& name, const SetAsideOutcome& outcome) {
    if (!outcome.unreadable())
        return;
    keptAside.emplace_back(name, outcome.keptAsidePath);
    if (outcome.saveRefused)
        unwritable_.insert(name);
}

// A barred name gives false without calling `save`, so it counts as a failed write.
bool Session::saveList(const QString& name, const std::function<bool(const QString&)>& save) const {
    return !unwritable_.contains(name) && save(dataFile(name));
}

bool Session::saveAtClose() {
    settings.write();
    MakePrivatePath(dataRoot_);
    bool ok = true;
    SaveFolderState(dataRoot_, folders);
    // The &= operator does not short-circuit, so the remaining lists are still written after one
    // of them fails.
    ok &= saveAccountList();
    ok &= contacts.save();
    ok &= saveSignatureList();
    ok &= saveTaskList();
    ok &= saveRuleList();
    return ok;
}

void Session::emptyTempFolder() const {
    const QString temp = dataFile(QString::fromLatin1(kTempDirName));
    // Without the Subdirectories flag this visits only files directly in the folder; Hidden and
    // System bring in dot files and special entries too. Message folders are left to the call
    // below.
    QDirIterator it(temp, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext())
        QFile::remove(it.next());
    RemoveMessageFolders(temp);
}

// An empty list is not written when accounts.dat did not load, so that the unread accounts are not
// replaced by nothing.
bool Session::saveAccountList() {
    // Passwords are protected afresh at every write, so unchanged accounts are not written: the
    // file keeps its bytes (and a password that could not be read keeps its stored form).
    if ((!accountsLoaded_ && accounts.empty()) || accounts == storedAccounts_)
        return true;
    const bool saved = saveList(QStringLiteral("accounts.dat"),
                                [this](const QString& path) { return saveAccounts(path, accounts); });
    // Updated only after a successful write; otherwise the lists would compare equal and the next
    // save would skip the changes that failed.
    if (saved)
        storedAccounts_ = accounts;
    return saved;
}

bool Session::saveSignatureList() const {
    return saveList(QStringLiteral("signatures.dat"),
                    [this](const QString& path) { return saveSignatures(path, signatures); });
}

bool Session::saveTaskList() const {
    return saveList(QStringLiteral("tasks.dat"),
                    [this](const QString& path) { return saveTasks(path, tasks); });
}

bool Session::saveRuleList() const {
    return saveList(QStringLiteral("rules.dat"),
                    [this](const QString& path) { return saveRules(path, rules); });
}

// The first account with the name wins. Since 0 is also returned for an empty list, check that
// accounts exist before using it as an index.
int Session::accountIndexOf(const MAIL_FOLDER& folder) const {
    for (size_t i = 0; i < accounts.size(); ++i)
        if (accounts[i].accountName == folder.account)
            return static_cast<int>(i);
    return 0;
}

// A null folder leads to the Local directory, and so does an account whose own directory comes
// back empty.
QString Session::accountDirectoryOf(const MAIL_FOLDER* folder) const {
    if (folder && folder->account != QLatin1String(kLocalDirName))
        for (const ACCOUNT_INFO& account : accounts)
            if (account.accountName == folder->account && !AccountDirectory(dataRoot_, account).isEmpty())
                return AccountDirectory(dataRoot_, account);
    return ResolveEntry(dataRoot_, QString::fromLatin1(kLocalDirName));
}

} // namespace quill
