#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace quill {

// Where a row's record starts in its folder's index file, as that file was loaded: lets one row's
// state change in place. A hint only, checked before use; not part of the row's value.
struct IndexPlace {
    int64_t recordStart = -1;
    bool operator==(const IndexPlace&) const { return true; }
};

// One message row of a folder index.
struct MAIL_INFO {
    QString filePath; // the row's identity
    QString from;
    QString to;
    QString subject;
    int64_t date = 0; // seconds since 1970 UTC; 0 means no date
    int32_t priority = 3;
    int32_t hasAttachments = 0;
    int32_t flagged = 0;
    std::array<uint8_t, 8> reserved{}; // kept as loaded, never interpreted
    int32_t read = 0;
    int32_t pendingRemoval = 0; // run-time mark while rows are moved; never stored
    int32_t imapUid = -1;
    IndexPlace indexPlace; // run-time; never stored

    bool operator==(const MAIL_INFO&) const = default;
};

} // namespace quill
