#pragma once

#include "store/MailInfo.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace quill {

// A folder to search: its directory and, for the folder on screen, the rows the window holds
// (changes not yet on disk included), which are searched instead of its index file.
struct SearchFolder {
    QString path;
    std::optional<std::vector<MAIL_INFO>> shownRows;
};

// Receives the matching rows of one folder (its position in the list searched), in index order.
using FolderHits = std::function<void(size_t folder, std::vector<MAIL_INFO> rows)>;

// Searches the folders in order for rows whose subject, sender or receivers contain the text (see
// SearchText); an empty text finds nothing. `found` is called for each folder with hits, in folder
// order, as soon as that folder is done, so results show while the search goes on. A folder whose
// index cannot be loaded contributes nothing. The folders are read on several threads; `found` runs
// on the calling thread, `cancelled` on any (so it must be safe to call from any). Returns false
// when `cancelled` stopped the search.
bool SearchFolders(const std::vector<SearchFolder>& folders, const QString& text, const FolderHits& found,
                   const std::function<bool()>& cancelled = {});

} // namespace quill
