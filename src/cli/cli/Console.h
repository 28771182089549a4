#pragma once

#include <QByteArray>
#include <QString>

namespace quill::cli {

// Exit codes of quillmere-cli.
enum ExitCode : int {
    kExitOk = 0,
    kExitIncomplete = 1, // dump: the file has a foreign version or is damaged; what was read is shown
    kExitFailure = 2,    // usage, unreadable input, invalid JSON or a failed write; nothing was changed
};

// "quillmere-cli: message" (or "quillmere-cli: warning: message") on standard error.
void printError(const QString& message);
void printWarning(const QString& message);
// A usage error: "quillmere-cli: problem" and where to read more (the command's help, or the
// whole help without a command) on standard error; returns kExitFailure.
int printUsageError(const QString& problem, const QString& command = {});
// The bytes as they are on standard output; false when they could not all be written.
bool writeOutput(const QByteArray& bytes);
// A JSON document and a line break on standard output; returns exitCode, or kExitFailure (with a
// message) when the output cannot be written.
int printDocument(const QByteArray& json, int exitCode);
QByteArray readAllInput();

} // namespace quill::cli
