/*
 * Sorts a command's words into plain words and options, then answers lookups on the result.
 * ParseArguments fills a ParsedArguments, and has, value and values read it by option name, dashes
 * included. Parsing stops at the first mistake and returns its text, so parsed may be half filled
 * and is meant for use only after an empty return.
 */
#include "cli/Arguments.h"

#include <algorithm>

namespace quill::cli {

bool ParsedArguments::has(const char* name) const {
    return options.count(QLatin1String(name)) > 0;
}

QString ParsedArguments::value(const char* name) const {
    const QStringList given = values(name);
    return given.isEmpty() ? QString() : given.last();
}

QStringList ParsedArguments::values(const char* name) const {
    const auto found = options.find(QLatin1String(name));
    return found == options.end() ? QStringList() : found->second;
}

QString ParseArguments(const QStringList& words, const std::vector<CliOption>& options, int minimum,
                       int maximum, ParsedArguments& parsed) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // A lone "-" names no option, so it is kept as a plain word.
        if (optionsEnded || !word.startsWith(u'-') || word == QLatin1String("-")) {
            parsed.positionals << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // The first "=" splits the word: "--subject=a=b" gives the name "--subject" and the value
        // "a=b".
        const qsizetype equals = word.indexOf(u'=');
        const QString name = equals < 0 ? word : word.left(equals);
        const auto known = std::find_if(options.begin(), options.end(),
                                        [&](const CliOption& o) { return name == QLatin1String(o.name); });
        if (known == options.end())
            return QStringLiteral("unknown option %1").arg(name);
        if (!known->repeatable && parsed.options.count(name))
            return QStringLiteral("%1 is given twice").arg(name);
        QString value;
        if (known->takesValue) {
            // The next word becomes the value even when it starts with "-"; ++i keeps the loop
            // from reading it a second time.
            if (equals >= 0)
                value = word.mid(equals + 1);
            else if (i + 1 < words.size())
                value = words[++i];
            else
                return QStringLiteral("%1 needs a value").arg(name);
        } else if (equals >= 0) {
            return QStringLiteral("%1 takes no value").arg(name);
        }
        // Runs for options without a value too: has looks for the key, so the entry must exist.
        parsed.options[name] << value;
    }
    const int count = int(parsed.positionals.size());
    if (count < minimum)
        return count == 0 ? QStringLiteral("arguments are missing") : QStringLiteral("too few arguments");
    if (maximum >= 0 && count > maximum)
        return QStringLiteral("unexpected argument %1").arg(parsed.positionals[maximum]);
    return {};
}

} // namespace quill::cli
