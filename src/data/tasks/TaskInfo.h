#pragma once

#include <QString>
#include <cstdint>

namespace quill {

// One task of the appointment book. Times are seconds since 1970 UTC.
struct TASK_INFO {
    QString category;
    QString subject;
    QString location;
    int64_t start = 0;
    int64_t end = 0;
    int32_t reservedNumber = 0;
    QString description;
    QString reservedText;
    uint32_t colour = 0; // red in the low byte, then green, then blue

    bool operator==(const TASK_INFO&) const = default;
};

} // namespace quill
