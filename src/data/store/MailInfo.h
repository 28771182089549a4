#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace quill {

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

    bool operator==(const MAIL_INFO&) const = default;
};

} // namespace quill
