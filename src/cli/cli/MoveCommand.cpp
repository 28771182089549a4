#include "accounts/AccountDirectories.h"
#include "accounts/AccountsFile.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "session/Session.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"
#include "store/MessageOperations.h"
#include "store/StoreLayout.h"

#include <QFileInfo>
#include <optional>

namespace quill::cli {

namespace {

// The first of the folders that mirrors a mailbox of an IMAP account. Its messages move on the
// server, as the window moves them; files moved here would come back with the next
// synchronisation, and the destination's would go.
std::optional<MAIL_FOLDER> imapFolderAmong(const QStringList& paths) {
    Session session;
    if (!session.readAccounts())
        return std::nullopt; // no accounts, no IMAP folders
    const std::vector<MAIL_FOLDER> folders = BuildFolderTree(session.dataRoot(), session.accounts, 0).folders;
    for (const QString& path : paths)
        if (const MAIL_FOLDER folder = FindFolderByPath(folders, path); folder.level >= 0 && folder.isImap)
            return folder;
    return std::nullopt;
}

} // namespace

int runMove(const QString& folderArgument, const QString& destinationArgument, const QStringList& fileNames) {
    const QString folder = QFileInfo(folderArgument).absoluteFilePath();
    const QString destination = QFileInfo(destinationArgument).absoluteFilePath();
    for (const QString& dir : {folder, destination})
        if (!QFileInfo(dir).isDir()) {
            printError(QStringLiteral("%1: no such folder").arg(dir));
            return kExitFailure;
        }
    if (const std::optional<MAIL_FOLDER> imap = imapFolderAmong({folder, destination})) {
        printError(QStringLiteral("%1 is a folder of the IMAP account \"%2\": its messages move on the "
                                  "server, with Move in the program")
                       .arg(imap->path, imap->account));
        return kExitFailure;
    }
    if (SameFolder(folder, destination)) {
        printError(QStringLiteral("%1: the folder and the destination are the same").arg(folder));
        return kExitFailure;
    }
    // As the window: the folder opened as it opens it, then the chosen rows moved with Move...
    std::vector<MAIL_INFO> rows;
    OpenFolderIndex(rows, folder);
    // A file is named bare or by a path inside the folder; a name that is no message of the
    // folder fails as a message that could not be moved does.
    QStringList unknown;
    std::vector<int> selection;
    std::vector<bool> chosen(rows.size(), fileNames.isEmpty());
    for (const QString& name : fileNames) {
        const QFileInfo info(name);
        const bool inFolder = !name.contains(u'/') || SameFolder(info.absolutePath(), folder);
        bool found = false;
        for (size_t i = 0; inFolder && i < rows.size(); ++i)
            if (QFileInfo(rows[i].filePath).fileName().compare(info.fileName(), Qt::CaseInsensitive) == 0)
                found = chosen[i] = true;
        if (!found)
            unknown << name;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (chosen[i])
            selection.push_back(static_cast<int>(i));
    TransferOutcome outcome = TransferMessages(rows, folder, selection, destination, false);
    outcome.failedFileNames << unknown;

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
    return printDocument(out.bytes(), outcome.failedFileNames.isEmpty() ? kExitOk : kExitIncomplete);
}

} // namespace quill::cli
