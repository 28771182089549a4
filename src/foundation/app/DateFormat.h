#pragma once

#include "app/StringTable.h"

#include <QString>
#include <cstdint>

namespace quill {

// Formats a stored time (seconds since 1970 UTC) in local time with a C-library style format
// ("%d. %B %Y %H:%M"), with day and month names of the given language. Supported conversions:
// %a %A %b %B %d %e %H %I %j %m %M %p %S %y %Y %Z %% (others are copied as they stand).
QString FormatLocalTime(const QString& format, int64_t seconds, Language language);
QString FormatLocalTime(const QString& format, int64_t seconds);

// A local calendar date and time to stored seconds, daylight saving decided by the time zone.
int64_t LocalTimeToSeconds(int year, int month, int day, int hour, int minute, int second);

} // namespace quill
