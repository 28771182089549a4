/*
 * Moves messages from one folder to another and prints the count moved and the file names that
 * failed. OpenFolderIndex fills the rows, the requested names become row numbers, and
 * TransferMessages works on those rows and numbers together.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "store/FolderIndex.h"
#include "store/MessageOperations.h"

#include <QFileInfo>

namespace quill::cli {

int runMove(const QString& folderArgument, const QString& destinationArgument, const QStringList& fileNames) {
    const QString folder = QFileInfo(folderArgument).absoluteFilePath();
    const QString destination = QFileInfo(destinationArgument).absoluteFilePath();
    for (const QString& dir : {folder, destination})
        if (!QFileInfo(dir).isDir()) {
            printError(QStringLiteral("%1: no such folder").arg(dir));
            return kExitFailure;
        }
    // As the window: the folder opened as it opens it, then the chosen rows moved with Move...
    std::vector<MAIL_INFO> rows;
    OpenFolderIndex(rows, folder);
    std::vector<int> selection;
    // With no names given, every row is chosen. Names are compared without their directory and
    // without regard to case. The selection holds positions in rows, so rows must not be reordered
    // before the transfer.
    for (size_t i = 0; i < rows.size(); ++i)
        if (fileNames.isEmpty() ||
            fileNames.contains(QFileInfo(rows[i].filePath).fileName(), Qt::CaseInsensitive))
            selection.push_back(static_cast<int>(i));
    const TransferOutcome outcome = TransferMessages(rows, folder, selection, destination, false);

    JsonWriter out;
    out.beginObject();
    out.key(u"moved");
    out.value(int64_t{outcome.transferred});
    out.key(u"failed");
    out.beginArray();
    for (const QString& name : outcome.failedFileNames)
        out.value(name);
    out.endArray();
    out.endObject();
    // A partial failure still prints the whole document; the exit code tells it apart.
    return printDocument(out.bytes(), outcome.failedFileNames.isEmpty() ? kExitOk : kExitIncomplete);
}

} // namespace quill::cli
