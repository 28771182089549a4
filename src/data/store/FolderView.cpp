/*
 * Fills a caller-owned vector with a folder's rows and changes the read and flagged values of
 * chosen rows. Both changing functions first drop positions outside the vector. The toggle only
 * works out the new value and leaves the index and the rows to the setter. Nothing is kept between
 * calls.
 */
#include "store/FolderView.h"

#include "app/DataRoot.h"
#include "store/FolderIndex.h"
#include "store/MailIndexFile.h"

#include <QFileInfo>

namespace quill {

namespace {
std::vector<int> validPositions(const std::vector<MAIL_INFO>& rows, const std::vector<int>& positions) {
    std::vector<int> valid;
    for (int i : positions)
        if (i >= 0 && i < static_cast<int>(rows.size()))
            valid.push_back(i);
    return valid;
}
} // namespace

bool OpenShownFolder(const MAIL_FOLDER& folder, std::vector<MAIL_INFO>& rows) {
    // Checked before OpenFolderIndex runs, so the result tells what was found, whatever that call
    // does to the file.
    const bool hadIndex = QFileInfo::exists(JoinPath(folder.path, QString::fromLatin1(kMailIndexFileName)));
    if (folder.isImap && !hadIndex)
        rows.clear();
    else
        OpenFolderIndex(rows, folder.path);
    return hadIndex;
}

bool SetShownRowStates(std::vector<MAIL_INFO>& rows, const QString& folderPath,
                       const std::vector<int>& positions, std::optional<int32_t> read,
                       std::optional<int32_t> flagged) {
    const std::vector<int> valid = validPositions(rows, positions);
    std::vector<RowState> changes;
    changes.reserve(valid.size());
    for (int i : valid)
        changes.push_back({rows[static_cast<size_t>(i)].filePath, read, flagged, std::nullopt,
                           rows[static_cast<size_t>(i)].indexPlace});
    if (!SetRowStates(changes, folderPath))
        return false;
    // An unset value leaves that field of the row as it was.
    for (int i : valid) {
        MAIL_INFO& row = rows[static_cast<size_t>(i)];
        if (read)
            row.read = *read;
        if (flagged)
            row.flagged = *flagged;
    }
    return true;
}

bool ToggleShownRows(std::vector<MAIL_INFO>& rows, const QString& folderPath,
                     const std::vector<int>& positions, int32_t MAIL_INFO::*field) {
    const std::vector<int> valid = validPositions(rows, positions);
    // An empty selection counts as success, and front() below needs an element.
    if (valid.empty())
        return true;
    // Selected values 0, 1, 0 all become 1; a first value of 2 gives 0.
    const int32_t value = rows[static_cast<size_t>(valid.front())].*field ? 0 : 1;
    // Any field other than read is handled as flagged.
    if (field == &MAIL_INFO::read)
        return SetShownRowStates(rows, folderPath, valid, value, std::nullopt);
    return SetShownRowStates(rows, folderPath, valid, std::nullopt, value);
}

} // namespace quill
