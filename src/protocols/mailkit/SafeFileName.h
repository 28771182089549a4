#pragma once

#include <QString>

namespace quill::mailkit {

// A file name taken from a message, made safe to create in any folder: any directory part (up to
// the last / or \) is dropped; the bidirectional marks and overrides are removed; each of
// " : \ ; ? / | < > * and every control character (below U+0020, U+007F to U+009F) becomes a space;
// surrounding white space is trimmed; the name is cut to at most 200 bytes of UTF-8, keeping its extension.
// Empty when nothing usable is left (also for "." and "..").
QString safeFileName(const QString& name);

} // namespace quill::mailkit
