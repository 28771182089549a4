#pragma once

#include <QString>

namespace quill {

// Signature files and templates larger than this are not read.
inline constexpr qint64 kTextFileLimit = 1024 * 1024;

// A user's text file (a signature, a template): UTF-8, or UTF-16 with its byte-order mark, and
// Windows-1252 for older files that are not valid UTF-8; up to the first zero character. Empty
// when the file cannot be read or is kTextFileLimit bytes or larger.
QString ReadTextFile(const QString& path);

} // namespace quill
