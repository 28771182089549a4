#pragma once

#include "store/FolderFiles.h"

#include <QString>
#include <cstdint>

namespace quill {

// One folder directory of the store, as the folder list and the Folders tree hold it.
struct MAIL_FOLDER {
    QString dirName;
    QString title;
    QString path;
    QString account; // the owning accountName, or "Local"
    int32_t level = 1;
    int32_t unreadCount = 0;
    int32_t expanded = 1;
    uint32_t textColour = 0; // 0x00BBGGRR
    bool isImap = false;
    int64_t lastSync = 0;

    FOLDER_SUMMARY summary() const {
        return {account, dirName, title, path, level, 0, unreadCount, expanded, textColour};
    }
};

} // namespace quill
