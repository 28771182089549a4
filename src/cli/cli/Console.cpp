/*
 * Carries the program's traffic with the three standard streams: messages go to standard error,
 * documents to standard output, and input is read whole. Keeping messages off standard output
 * leaves the JSON there fit for another program to read.
 */
#include "cli/Console.h"

#include <QFile>
#include <cstdio>

namespace quill::cli {

namespace {
void writeError(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}
} // namespace

void printError(const QString& message) {
    writeError(QStringLiteral("quillmere-cli: %1\n").arg(message));
}

void printWarning(const QString& message) {
    writeError(QStringLiteral("quillmere-cli: warning: %1\n").arg(message));
}

int printUsageError(const QString& problem, const QString& command) {
    const QString help = command.isEmpty() ? QStringLiteral("quillmere-cli --help")
                                           : QStringLiteral("quillmere-cli help %1").arg(command);
    writeError(QStringLiteral("quillmere-cli: %1\nTry '%2' for more.\n").arg(problem, help));
    return kExitFailure;
}

bool writeOutput(const QByteArray& bytes) {
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // fwrite may only fill a buffer, so a full disk can show up first at fflush; both results are
    // needed to report success.
    return std::fflush(stdout) == 0 && written == static_cast<size_t>(bytes.size());
}

QByteArray readAllInput() {
    QFile in;
    // Input that cannot be opened gives the same empty array as input with no bytes.
    if (!in.open(stdin, QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

int printDocument(const QByteArray& json, int exitCode) {
    if (writeOutput(json + '\n'))
        return exitCode;
    printError(QStringLiteral("cannot write to standard output"));
    return kExitFailure;
}

} // namespace quill::cli
