#pragma once

#include <QString>

namespace quill::cli {

// `dump FILE`: prints the list file as JSON on standard output. Returns the exit code.
int runDump(const QString& path);

// `load FILE`: writes the list file from the JSON on standard input, or leaves it untouched and
// says why on standard error. Returns the exit code.
int runLoad(const QString& path);

} // namespace quill::cli
