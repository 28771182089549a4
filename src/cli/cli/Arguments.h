#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace quill::cli {

// One option a command takes: "--name", alone or followed by a value ("--name VALUE" or
// "--name=VALUE"); only a repeatable one may be given more than once.
struct CliOption {
    const char* name;
    bool takesValue = false;
    bool repeatable = false;
};

// A command's words after its name, options taken out wherever they stood.
struct ParsedArguments {
    QStringList positionals;
    std::map<QString, QStringList> options; // an option without a value holds one empty text

    bool has(const char* name) const;
    QString value(const char* name) const; // the last value given, or an empty text
    QStringList values(const char* name) const;
};

// Splits `words` by `options`; "--" ends the options, so a later word that starts with "-" is
// taken as it stands. The count of the other words must lie within minimum..maximum (-1: any).
// Returns an empty text, or what is wrong in a few words.
QString ParseArguments(const QStringList& words, const std::vector<CliOption>& options, int minimum,
                       int maximum, ParsedArguments& parsed);

} // namespace quill::cli
