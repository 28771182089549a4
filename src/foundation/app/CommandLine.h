#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace quill {

// Parses a command line of switches "-key:value" or "/key:value" (a value with spaces in double
// quotes). Keys are lower-cased; a key given twice keeps its first value. The whole line is parsed,
// program path included, so stray keys may appear; only the ones a caller asks for matter.
QMap<QString, QString> ParseCommandLine(const QString& commandLine);

// The process's arguments as one command-line text: the program path first, and every argument
// with a space quoted, a switch's value on its own ("-emlfile:\"/a b.eml\""), so that the parser
// above gets each value back whole.
QString JoinCommandLine(const QStringList& arguments);

// What a command line asks of the first instance: a compose window for an address (every
// "mailto:" removed) and/or a message window for a message file. mailto is acted on first.
struct CommandLineActions {
    std::optional<QString> mailto;
    std::optional<QString> emlFile;
    bool isEmpty() const { return !mailto && !emlFile; }
};
CommandLineActions ActionsFromCommandLine(const QString& commandLine);

} // namespace quill
