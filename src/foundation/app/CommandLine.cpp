/*
 * Joins process arguments into one text, parses such a text into switches and picks out the
 * actions asked for. JoinCommandLine has to quote in just the way ParseCommandLine reads, or
 * values with spaces would be cut short.
 */
#include "app/CommandLine.h"

namespace quill {

namespace {
void record(QMap<QString, QString>& keys, const QString& key, const QString& value) {
    if (!key.isEmpty() && !keys.contains(key.toLower()))
        keys.insert(key.toLower(), value);
}

qsizetype firstOf(const QString& text, qsizetype from, QChar a, QChar b) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (text[i] == a || text[i] == b)
            return i;
    return -1;
}
} // namespace

QMap<QString, QString> ParseCommandLine(const QString& commandLine) {
    QMap<QString, QString> keys;
    qsizetype pos = 0;
    while (pos < commandLine.size()) {
        // A dash or slash anywhere starts a key, so "/usr/bin/quill -x:1" first yields the key
        // "usr/bin/quill". Those inside a value are skipped, because the search resumes after the
        // value.
        const qsizetype dash = firstOf(commandLine, pos, u'-', u'/');
        if (dash < 0 || dash + 1 >= commandLine.size())
            break;
        const qsizetype keyStart = dash + 1;
        const qsizetype stop = firstOf(commandLine, keyStart, u' ', u':');
        if (stop < 0) {
            record(keys, commandLine.mid(keyStart), QString());
            break;
        }
        const QString key = commandLine.mid(keyStart, stop - keyStart);
        if (commandLine[stop] == u' ' || stop + 1 == commandLine.size()) {
            record(keys, key, QString());
            pos = stop + 1;
            continue;
        }
        const qsizetype valueStart = stop + 1;
        const bool quoted = commandLine[valueStart] == u'"';
        const qsizetype from = quoted ? valueStart + 1 : valueStart;
        const qsizetype end = commandLine.indexOf(quoted ? u'"' : u' ', from);
        // No closing quote or space: the rest of the line is the value.
        if (end < 0) {
            record(keys, key, commandLine.mid(from));
            break;
        }
        record(keys, key, commandLine.mid(from, end - from));
        pos = end + 1;
    }
    return keys;
}

QString JoinCommandLine(const QStringList& arguments) {
    QStringList parts;
    for (const QString& arg : arguments) {
        // The parser knows no escape for a quote, so an argument that contains one is passed on as
        // it is.
        if (!arg.contains(u' ') || arg.contains(u'"')) {
            parts << arg;
            continue;
        }
        const qsizetype colon = arg.indexOf(u':');
        // Quoting all of "-emlfile:/a b.eml" would put the quote before the dash, and the parser
        // would end the value at the space, giving "/a". The colon must follow a key of at least
        // one character without spaces.
        const bool isSwitch =
            (arg.startsWith(u'-') || arg.startsWith(u'/')) && colon > 1 && !arg.left(colon).contains(u' ');
        parts << (isSwitch ? arg.left(colon + 1) + u'"' + arg.mid(colon + 1) + u'"' : u'"' + arg + u'"');
    }
    return parts.join(u' ');
}

CommandLineActions ActionsFromCommandLine(const QString& commandLine) {
    const QMap<QString, QString> keys = ParseCommandLine(commandLine);
    CommandLineActions actions;
    // A switch given without a value still sets the action, to an empty text, so isEmpty() is then
    // false.
    if (keys.contains(QStringLiteral("mailto")))
        actions.mailto = QString(keys.value(QStringLiteral("mailto"))).remove(QStringLiteral("mailto:"));
    if (keys.contains(QStringLiteral("emlfile")))
        actions.emlFile = keys.value(QStringLiteral("emlfile"));
    return actions;
}

} // namespace quill
