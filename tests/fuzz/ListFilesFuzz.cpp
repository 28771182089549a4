// Every list-file loader on any bytes: the first byte picks the file kind, the rest is the file.
// No crash; what loads whole is written again and reads back as the same records. Allocations are
// bounded by libFuzzer's -malloc_limit_mb (see tests/fuzz/README.md).
#include "FuzzSupport.h"
#include "accounts/AccountsFile.h"
#include "accounts/PasswordProtection.h"
#include "compose/SignaturesFile.h"
#include "contacts/ContactsFile.h"
#include "filtering/RulesFile.h"
#include "store/FolderFiles.h"
#include "store/MailIndexFile.h"
#include "tasks/TasksFile.h"

using namespace quill;

namespace {

// Loads the file; when it loaded whole, saves what was read and checks that it reads back the same.
template <class Records, class Load, class Save>
void roundTrip(const char* name, const QString& path, Load load, Save save) {
    Records first{};
    if (!load(path, first).loaded())
        return;
    const QString again = fuzz::scratchFolder() + "/again-" + QLatin1String(name);
    FUZZ_CHECK(save(again, first), QLatin1String(name));
    Records second{};
    FUZZ_CHECK(load(again, second).loaded(), QLatin1String(name));
    FUZZ_CHECK(first == second, QLatin1String(name));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QString path = fuzz::scratchFile("list.dat", bytes);
    static const PasswordProtection protection(fuzz::scratchFolder() + "/key");
    switch (data[0] % 8) {
    case 0:
        roundTrip<std::vector<ACCOUNT_INFO>>(
            "accounts", path, [](const QString& p, auto& r) { return loadAccounts(p, r, protection); },
            [](const QString& p, const auto& r) { return saveAccounts(p, r, protection); });
        break;
    case 1:
        roundTrip<std::vector<MAIL_INFO>>("maildb", path, readMailIndexFile, writeMailIndexFile);
        break;
    case 2:
        roundTrip<FOLDER_METADATA>("metadata", path, readFolderMetadataFile, writeFolderMetadataFile);
        break;
    case 3:
        roundTrip<std::vector<FOLDER_SUMMARY>>("folders", path, readFoldersFile, writeFoldersFile);
        break;
    case 4:
        roundTrip<std::vector<CONTACT_INFO>>("contacts", path, loadContacts, saveContacts);
        break;
    case 5:
        roundTrip<std::vector<SIGNATURE_INO>>("signatures", path, loadSignatures, saveSignatures);
        break;
    case 6:
        roundTrip<std::vector<TASK_INFO>>("tasks", path, loadTasks, saveTasks);
        break;
    default:
        roundTrip<std::vector<RULE_INFO>>("rules", path, loadRules, saveRules);
        break;
    }
    return 0;
}
