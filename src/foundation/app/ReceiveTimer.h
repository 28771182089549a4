#pragma once

#include <climits>
#include <cstdint>

namespace quill {

// The shortest interval of the automatic check: a smaller one (0, or a negative number from a
// hand-edited setting) would poll the server without pause.
inline constexpr int32_t kMinimumCheckMinutes = 1;

inline int32_t CheckIntervalMinutes(int32_t minutes) {
    return minutes < kMinimumCheckMinutes ? kMinimumCheckMinutes : minutes;
}

// The period of the automatic receive timer for an interval in minutes (below one minute, one
// minute); an interval too long for the timer runs at the longest period.
inline int ReceiveTimerPeriodMs(int32_t minutes) {
    const int64_t ms = static_cast<int64_t>(CheckIntervalMinutes(minutes)) * 60000;
    return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

} // namespace quill
