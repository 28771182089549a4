#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "cli/RecordJson.h"
#include "store/FolderIndex.h"
#include "store/MailIndexFile.h"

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

    JsonWriter out;
    out.beginObject();
    out.key(u"file");
    out.value(QStringLiteral("maildb"));
    out.key(u"version");
    out.value(int64_t{kMailIndexVersion});
    out.key(u"records");
    out.beginArray();
    for (const MAIL_INFO& row : rows)
        writeRecord(out, row);
    out.endArray();
    out.endObject();
    return printDocument(out.bytes(), kExitOk);
}

} // namespace quill::cli
