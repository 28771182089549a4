#pragma once

#include "accounts/AccountInfo.h"
#include "app/Settings.h"
#include "archive/KeepAside.h"
#include "compose/SignatureInfo.h"
#include "contacts/ContactStore.h"
#include "filtering/RuleInfo.h"
#include "store/MailFolder.h"
#include "store/MailInfo.h"
#include "tasks/TaskInfo.h"

#include <QSet>
#include <QString>
#include <atomic>
#include <functional>
#include <vector>

namespace quill {

// The data root opened for a run of the window or of the cli, without any widget: the lists read at its
// creation and written back at its close, the mail settings, and the current folder with the
// rows shown (a view of its index, which the store operations keep on disk).
class Session {
public:
    // The data root is fixed when the state is made.
    Session();
    explicit Session(QString dataRoot);

    const QString& dataRoot() const { return dataRoot_; }
    QString dataFile(const QString& name) const;

    // Creation: the mail settings, then contacts, signatures, tasks, rules and accounts in that
    // order. Returns whether accounts.dat could be read.
    bool loadAtCreation();

    // The cli's start: accounts.dat as it stands (nothing is moved aside); false when it cannot
    // be read.
    bool readAccounts();
    // contacts.dat, for a command that shows messages; an unreadable file is moved aside.
    ContactsLoadResult readContacts();
    // Makes the folders of every account, as at every start and after the accounts changed.
    void ensureAccountDirectories() const;

    // Close: the settings, the folder state (metadata.dat of every folder and folders.dat),
    // accounts, contacts, signatures, tasks and rules in that order. A failed write is not
    // reported; the result says whether every write went through.
    bool saveAtClose();
    // Writes signatures.dat now (the signatures dialog), unless it could not be read nor be moved aside.
    bool saveSignatureList() const;
    // Writes accounts.dat now when the accounts differ from what it holds, with the same guard.
    bool saveAccountList();
    // Writes rules.dat now (a rule was deleted), with the same guard.
    bool saveRuleList() const;
    // Writes tasks.dat now (every change of a task), with the same guard.
    bool saveTaskList() const;
    // Removes the files of "Temp" and the folders in which messages were shown.
    void emptyTempFolder() const;
    // The position of the account a folder belongs to; 0 when it belongs to none (Local).
    int accountIndexOf(const MAIL_FOLDER& folder) const;
    // The directory of a folder's account; the Local directory for Local folders and unknown accounts.
    QString accountDirectoryOf(const MAIL_FOLDER* folder) const;

    MailSettings settings;
    std::vector<ACCOUNT_INFO> accounts;
    ContactStore contacts;
    std::vector<SIGNATURE_INO> signatures;
    std::vector<TASK_INFO> tasks;
    std::vector<RULE_INFO> rules;
    std::vector<MAIL_FOLDER> folders;
    QString currentFolderPath; // empty while no folder is open
    std::vector<MAIL_INFO> currentRows;
    std::atomic<bool> cancelRequested{false};
    // List files that could not be read at creation, to be told to the user once: the file's name
    // and where it was moved aside (empty when it could not be moved, and so is not written).
    std::vector<std::pair<QString, QString>> keptAside;

private:
    // Loads one list file; one that exists but did not load is moved aside first (and noted).
    template <class Record, class Load>
    bool loadList(const QString& name, Load load, std::vector<Record>& records);
    void noteSetAside(const QString& name, const SetAsideOutcome& outcome);
    // Writes one list file unless it could not be read nor be moved aside.
    bool saveList(const QString& name, const std::function<bool(const QString&)>& save) const;

    QString dataRoot_;
    // accounts.dat is written back only when it was read or accounts exist, and only when the
    // accounts differ from what it holds.
    bool accountsLoaded_ = false;
    std::vector<ACCOUNT_INFO> storedAccounts_;
    QSet<QString> unwritable_; // list files that could not be read nor be moved aside
};

} // namespace quill
