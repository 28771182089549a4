#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/RecordJson.h"
#include "store/FolderIndex.h"

#include <QFileInfo>

namespace quill::cli {

int runIndex(const QString& folderArgument, bool rebuild) {
    // Rows carry full paths, as the client's do.
    const QString folder = QFileInfo(folderArgument).absoluteFilePath();
    if (!QFileInfo(folder).isDir()) {
        printError(QStringLiteral("%1: no such folder").arg(folder));
        return kExitFailure;
    }
    // As the window opens a folder: load the index or rebuild it, and write it back.
    std::vector<MAIL_INFO> rows;
    if (rebuild)
        rows = RebuildIndex(folder);
    else
        OpenFolderIndex(rows, folder);
    if (!SaveIndex(rows, folder)) {
        printError(QStringLiteral("%1: cannot write the index").arg(folder));
        return kExitFailure;
    }

    return printDocument(indexDocument(rows), kExitOk);
}

} // namespace quill::cli
