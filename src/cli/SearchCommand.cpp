/*
 * Searches one folder, or each folder of the data root, and prints the matching rows in the same
 * document form as indexDocument. SearchFolders passes its finds to a callback that writes them
 * into one records array, so rows of different folders follow each other and are told apart by
 * their file path.
 */
#include "app/DataRoot.h"
#include "cli/AccountPasswords.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "cli/RecordJson.h"
#include "search/MailSearch.h"
#include "store/FolderTree.h"
#include "store/MailIndexFile.h"

#include <QFileInfo>

namespace quill::cli {

int runSearch(const QString& text, const QString& folderArgument) {
    std::vector<SearchFolder> folders;
    if (!folderArgument.isEmpty()) {
        const QString folder = QFileInfo(folderArgument).absoluteFilePath();
        if (!QFileInfo(folder).isDir()) {
            printError(QStringLiteral("%1: no such folder").arg(folder));
            return kExitFailure;
        }
        folders.push_back({folder, std::nullopt});
    } else {
        // Every folder of the data root, in the order of the window's folder list.
        const QString root = DataRoot();
        std::vector<ACCOUNT_INFO> accounts;
        if (!loadUserAccounts(root, accounts))
            return kExitFailure;
        for (const MAIL_FOLDER& folder : BuildFolderTree(root, accounts, 0).folders)
            folders.push_back({folder.path, std::nullopt});
    }

    JsonWriter out;
    out.beginObject();
    out.key(u"file");
    out.value(QStringLiteral("maildb"));
    out.key(u"version");
    out.value(int64_t{kMailIndexVersion});
    out.key(u"records");
    out.beginArray();
    // The callback writes to out by reference and the array is closed right after, so each batch
    // has to arrive before SearchFolders returns.
    SearchFolders(folders, text, [&out](size_t, std::vector<MAIL_INFO> rows) {
        for (const MAIL_INFO& row : rows)
            writeRecord(out, row);
    });
    out.endArray();
    out.endObject();
    return printDocument(out.bytes(), kExitOk);
}

} // namespace quill::cli
