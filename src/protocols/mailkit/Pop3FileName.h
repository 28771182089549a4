#pragma once

#include <QDateTime>
#include <QString>

namespace quill::mailkit {

// "e_YYYYMMDD_hhmmss_TTTTTTNNN.eml": the local date and time, the low 24 bits of a millisecond
// monotonic tick count (6 hex digits) and a process-wide counter 0..999 (3 hex digits). Sleeps
// 1 ms after reading the tick count so that two names made in a row differ. Thread-safe.
QString pop3FileName(const QDateTime& localTime);

} // namespace quill::mailkit
