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
    // The rows are shown even when they cannot be kept: they are what the folder holds.
    const bool saved = SaveIndex(rows, folder);
    if (!saved)
        printError(QStringLiteral("%1: the index could not be saved").arg(folder));
    return printDocument(indexDocument(rows), saved ? kExitOk : kExitIncomplete);
}

} // namespace quill::cli
