#pragma once

#include "accounts/AccountsFile.h"
#include "cli/AccountPasswords.h"
#include "compose/SignaturesFile.h"
#include "contacts/ContactsFile.h"
#include "filtering/RulesFile.h"
#include "store/FolderFiles.h"
#include "store/MailIndexFile.h"
#include "tasks/TasksFile.h"

#include <QFileInfo>
#include <QString>
#include <optional>
#include <vector>

namespace quill::cli {

// How the tool reads and writes one kind of list file, with its records as a list.
template <class Record> struct ListFileType {
    QString name;                   // the "file" member of the JSON: the file name without .dat
    std::optional<int32_t> version; // none for metadata.dat, which is unversioned and holds one record
    // Fills the records as `dump` shows them (account passwords replaced by their stand-ins).
    ListFileResult (*load)(const QString& path, std::vector<Record>& records);
    bool (*save)(const QString& path, const std::vector<Record>& records);
};

// What to say when visitListFileType does not know the file name of path.
inline QString unknownListFileMessage(const QString& path) {
    return QStringLiteral("%1: not a list file; the name must be one of accounts.dat, maildb.dat, "
                          "metadata.dat, folders.dat, contacts.dat, signatures.dat, tasks.dat or rules.dat")
        .arg(path);
}

// Calls visit(type) with the ListFileType that the file name of path stands for (compared
// case-insensitively) and returns what it returns; nothing when the name is none of the list files.
template <class Visit> std::optional<int> visitListFileType(const QString& path, Visit&& visit) {
    const QString name = QFileInfo(path).fileName();
    auto is = [&](QStringView fileName) { return name.compare(fileName, Qt::CaseInsensitive) == 0; };
    if (is(u"accounts.dat"))
        return visit(ListFileType<ACCOUNT_INFO>{
            "accounts", kAccountsFileVersion, &loadAccountsForDump,
            [](const QString& p, const std::vector<ACCOUNT_INFO>& v) { return saveAccounts(p, v); }});
    if (is(u"maildb.dat"))
        return visit(
            ListFileType<MAIL_INFO>{"maildb", kMailIndexVersion, &readMailIndexFile, &writeMailIndexFile});
    if (is(u"metadata.dat"))
        return visit(ListFileType<FOLDER_METADATA>{
            "metadata", std::nullopt,
            [](const QString& p, std::vector<FOLDER_METADATA>& v) {
                v.clear();
                FOLDER_METADATA metadata;
                const ListFileResult result = readFolderMetadataFile(p, metadata);
                if (result.loaded())
                    v.push_back(metadata);
                return result;
            },
            [](const QString& p, const std::vector<FOLDER_METADATA>& v) {
                return v.size() == 1 && writeFolderMetadataFile(p, v.front());
            }});
    if (is(u"folders.dat"))
        return visit(ListFileType<FOLDER_SUMMARY>{"folders", kFoldersFileVersion, &readFoldersFile,
                                                  &writeFoldersFile});
    if (is(u"contacts.dat"))
        return visit(
            ListFileType<CONTACT_INFO>{"contacts", kContactsFileVersion, &loadContacts, &saveContacts});
    if (is(u"signatures.dat"))
        return visit(ListFileType<SIGNATURE_INO>{"signatures", kSignaturesFileVersion, &loadSignatures,
                                                 &saveSignatures});
    if (is(u"tasks.dat"))
        return visit(ListFileType<TASK_INFO>{"tasks", kTasksFileVersion, &loadTasks, &saveTasks});
    if (is(u"rules.dat"))
        return visit(ListFileType<RULE_INFO>{"rules", kRulesFileVersion, &loadRules, &saveRules});
    return std::nullopt;
}

} // namespace quill::cli
