/*
 * Searches one folder, or the folders of the whole data root, and prints the matching index rows
 * as a single JSON document. Both branches of runSearch end in the same list of SearchFolder
 * entries, which SearchFolders walks while a callback gathers the rows. A folder named by the user
 * is checked and given an index first; an empty folder argument selects the whole data root.
 */
#include "accounts/AccountDirectories.h"
#include "cli/AccountPasswords.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/RecordJson.h"
#include "search/MailSearch.h"
#include "session/Session.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"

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
        // As the window opens a folder: one without an index gets it from its messages.
        if (std::vector<MAIL_INFO> rows; !LoadIndex(rows, folder)) {
            // The rows gathered here are thrown away; the second LoadIndex proves that an index
            // can now be read from the folder itself.
            OpenFolderIndex(rows, folder);
            if (!LoadIndex(rows, folder)) {
                printError(
                    QStringLiteral("%1: the folder has no index, and none could be written").arg(folder));
                return kExitIncomplete;
            }
        }
        folders.push_back({folder, std::nullopt});
    } else {
        // Every folder of the data root, in the order of the window's folder list.
        Session session;
        if (!loadUserAccounts(session))
            return kExitFailure;
        // The text colour 0 has no effect here, since just the path of each folder is used.
        for (const MAIL_FOLDER& folder : BuildFolderTree(session.dataRoot(), session.accounts, 0).folders)
            folders.push_back({folder.path, std::nullopt});
    }

    std::vector<MAIL_INFO> found;
    // Rows are appended in the order the callback receives them, and the folder number is ignored.
    SearchFolders(folders, text, [&found](size_t, std::vector<MAIL_INFO> rows) {
        found.insert(found.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    });
    return printDocument(indexDocument(found), kExitOk);
}

} // namespace quill::cli
