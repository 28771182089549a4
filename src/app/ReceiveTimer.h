#pragma once

#include <climits>
#include <cstdint>

namespace quill {

// The period of the automatic receive timer for an interval in minutes. Like the platform timer it
// stands in for, it never fires more often than every 10 ms, and an interval too long for the
// timer (or negative, which the platform read as a huge unsigned value) runs at the longest period.
inline int ReceiveTimerPeriodMs(int32_t minutes) {
    constexpr int kMinimumPeriodMs = 10;
    const int64_t ms = static_cast<int64_t>(minutes) * 60000;
    if (ms < 0 || ms > INT_MAX)
        return INT_MAX;
    return ms < kMinimumPeriodMs ? kMinimumPeriodMs : static_cast<int>(ms);
}

} // namespace quill
