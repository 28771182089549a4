/*
 * Moves the main window's state between memory and the files under dataRoot_. loadAtCreation()
 * reads the settings and the data files, and saveAtClose() writes them back together with the
 * current folder's message index and the folder state. accountsLoaded_ links the two, since it
 * decides whether the accounts file may be rewritten. emptyTempFolder() clears the Temp folder
 * under the same root.
 */
#include "mainwindow/MainFrameState.h"

#include "accounts/AccountsFile.h"
#include "app/DataRoot.h"
#include "compose/SignaturesFile.h"
#include "display/PrivateFiles.h"
#include "filtering/RulesFile.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"
#include "store/MailIndexFile.h"
#include "tasks/TasksFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace quill {

MainFrameState::MainFrameState() : MainFrameState(DataRoot()) {}

MainFrameState::MainFrameState(QString dataRoot) : dataRoot_(std::move(dataRoot)) {
    currentRows.reserve(1000);
}

QString MainFrameState::dataFile(const QString& name) const {
    return JoinPath(dataRoot_, name);
}

bool MainFrameState::loadAtCreation() {
    settings = MailSettings::read();
    const ContactsLoadResult contactsRead = contacts.load(dataFile(QStringLiteral("contacts.dat")));
    // A refused save is recorded as well, even when there is no path of a kept file.
    if (!contactsRead.keptAsidePath.isEmpty() || contactsRead.saveRefused)
        keptAside.emplace_back(QStringLiteral("contacts.dat"), contactsRead.keptAsidePath);
    loadSignatures(dataFile(QStringLiteral("signatures.dat")), signatures);
    loadTasks(dataFile(QStringLiteral("tasks.dat")), tasks);
    loadRules(dataFile(QStringLiteral("rules.dat")), rules);
    accountsLoaded_ = loadAccounts(dataFile(QStringLiteral("accounts.dat")), accounts).loaded();
    return accountsLoaded_;
}

bool MainFrameState::saveAtClose() {
    settings.write();
    QDir().mkpath(dataRoot_);
    // The &= operator does not short-circuit, so one failed save does not keep the later files
    // from being written.
    bool ok = true;
    if (!currentFolderPath.isEmpty())
        ok &= writeMailIndexFile(JoinPath(currentFolderPath, QString::fromLatin1(kMailIndexFileName)),
                                 currentRows);
    SaveFolderState(dataRoot_, folders);
    // After a failed load an empty list is not written, which would replace the file's accounts
    // with nothing; a list that has gained accounts is.
    if (accountsLoaded_ || !accounts.empty())
        ok &= saveAccounts(dataFile(QStringLiteral("accounts.dat")), accounts);
    ok &= contacts.save();
    ok &= saveSignatures(dataFile(QStringLiteral("signatures.dat")), signatures);
    ok &= saveTasks(dataFile(QStringLiteral("tasks.dat")), tasks);
    ok &= saveRules(dataFile(QStringLiteral("rules.dat")), rules);
    return ok;
}

void MainFrameState::emptyTempFolder() const {
    const QString temp = dataFile(QStringLiteral("Temp"));
    // Without the Subdirectories flag this finds just the files directly in Temp.
    QDirIterator it(temp, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext())
        QFile::remove(it.next());
    RemoveMessageFolders(temp);
}

} // namespace quill
