/*
 * Sets the read or flagged state of the named messages and prints what changed as JSON. The files
 * are grouped by folder first, so each folder's index is opened and updated once however many of
 * its messages are named. For each folder, names are matched to rows, the rows that differ are
 * passed to SetShownRowStates, and the result is written to the output. Failures are collected
 * across all folders and listed at the end.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "store/FolderIndex.h"
#include "store/FolderView.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

namespace quill::cli {

namespace {

// The files named, by the folder that holds them, folders and files in the order given.
std::vector<std::pair<QString, QStringList>> filesByFolder(const QStringList& files) {
    // A list of pairs searched in order, not a map, because a map would sort the folders and lose
    // the order given.
    std::vector<std::pair<QString, QStringList>> byFolder;
    for (const QString& file : files) {
        const QFileInfo info(file);
        // Made absolute and cleaned so that different spellings meet in one group: inbox/1.eml and
        // inbox/../inbox/2.eml both give the folder inbox.
        const QString folder = QDir::cleanPath(info.absolutePath());
        auto it =
            std::find_if(byFolder.begin(), byFolder.end(), [&](const auto& f) { return f.first == folder; });
        if (it == byFolder.end())
            it = byFolder.insert(byFolder.end(), {folder, {}});
        it->second << info.fileName();
    }
    return byFolder;
}

} // namespace

int runMark(const QStringList& files, std::optional<int32_t> read, std::optional<int32_t> flagged) {
    JsonWriter out;
    out.beginObject();
    out.key(u"changed");
    out.beginArray();
    QStringList failed;
    for (const auto& [folder, names] : filesByFolder(files)) {
        // As the window: the folder opened as it opens it, then the rows chosen changed, each
        // where its record stands.
        std::vector<MAIL_INFO> rows;
        OpenFolderIndex(rows, folder);
        std::vector<int> changing;
        for (const QString& name : names) {
            const QString path = QDir(folder).filePath(name);
            int position = -1;
            // The first row whose file name matches wins, and the search stops there; -1 means no
            // match.
            for (size_t i = 0; i < rows.size() && position < 0; ++i)
                if (QFileInfo(rows[i].filePath).fileName().compare(name, Qt::CaseInsensitive) == 0)
                    position = static_cast<int>(i);
            if (position < 0) {
                failed << path; // no message of its folder
                continue;
            }
            const MAIL_INFO& row = rows[static_cast<size_t>(position)];
            // A state that was not asked for does not count as a difference. A message that
            // already has the wanted state appears in neither list, and one named twice is changed
            // once.
            const bool differs = (read && row.read != *read) || (flagged && row.flagged != *flagged);
            if (differs && std::find(changing.begin(), changing.end(), position) == changing.end())
                changing.push_back(position);
        }
        // The folder succeeds or fails as a whole: on failure each row that was to change is
        // reported, and the next folder is still tried.
        if (!SetShownRowStates(rows, folder, changing, read, flagged)) {
            for (int i : changing)
                failed << rows[static_cast<size_t>(i)].filePath;
            continue;
        }
        for (int i : changing) {
            const MAIL_INFO& row = rows[static_cast<size_t>(i)];
            out.beginObject();
            out.key(u"file");
            out.value(row.filePath);
            // Only the states asked for are printed, taken from the row after the update.
            if (read) {
                out.key(u"read");
                out.value(int64_t{row.read});
            }
            if (flagged) {
                out.key(u"flagged");
                out.value(int64_t{row.flagged});
            }
            out.endObject();
        }
    }
    out.endArray();
    out.key(u"failed");
    out.beginArray();
    for (const QString& file : failed)
        out.value(file);
    out.endArray();
    out.endObject();
    return printDocument(out.bytes(), failed.isEmpty() ? kExitOk : kExitIncomplete);
}

} // namespace quill::cli
