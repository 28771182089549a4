#pragma once

#include "cli/Arguments.h"

#include <QString>
#include <vector>

namespace quill::cli {

// One command of quillmere-cli: what it takes, what its help says, and what runs it.
struct CliCommand {
    const char* name;
    const char* synopsis;    // the words after the command's name, as the usage line shows them
    const char* description; // what it does, in lines of at most 88 characters
    std::vector<CliOption> options;
    int minimum = 0; // how many words besides the options
    int maximum = 0; // -1: any number
    int (*run)(const ParsedArguments&) = nullptr;
};

// Every command, in the order the help lists them.
const std::vector<CliCommand>& CliCommands();
// The command of that name, or null.
const CliCommand* FindCommand(const QString& name);

// What --help prints: every usage line, then what each command does, the exit status.
QString ProgramHelp();
// What `help COMMAND` and `COMMAND --help` print.
QString CommandHelp(const CliCommand& command);
// "quillmere-cli VERSION".
QString VersionText();

} // namespace quill::cli
