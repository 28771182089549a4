// quillmere-cli: shows the list files, folder indexes and messages of a Quillmere data folder as
// JSON, and writes a list file back from JSON.
#include "app/DataRoot.h"
#include "archive/FileRights.h"
#include "cli/CommandList.h"
#include "cli/Console.h"

#include <QCoreApplication>
#include <QFile>
#include <clocale>
#include <cstdio>
#include <optional>

namespace {

// Qt's own diagnostics (the runtime folder it made up, the web engine's graphics backend) are not
// the cli's messages: standard error keeps to those. QUILLMERE_QT_MESSAGES=1 lets them through.
void dropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "quillmere-cli: %s\n", message.toLocal8Bit().constData());
}

// One line that says what is wrong, and where the help is.
int usageError(const QString& problem, const QString& command = {}) {
    const QString help = command.isEmpty() ? QStringLiteral("quillmere-cli --help")
                                           : QStringLiteral("quillmere-cli help %1").arg(command);
    std::fprintf(stderr, "quillmere-cli: %s\nTry '%s' for more.\n", problem.toLocal8Bit().constData(),
                 help.toLocal8Bit().constData());
    return quill::cli::kExitFailure;
}

int print(const QString& text) {
    return quill::cli::writeOutput(text.toLocal8Bit()) ? quill::cli::kExitOk : quill::cli::kExitFailure;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace quill::cli;
    // What the client keeps private, the cli keeps private too.
    quill::KeepNewFilesPrivate();
    if (!qEnvironmentVariableIsSet("QUILLMERE_QT_MESSAGES"))
        qInstallMessageHandler(dropQtMessage);
    QStringList words;
    for (int i = 1; i < argc; ++i)
        words << QFile::decodeName(argv[i]);
    if (words.isEmpty())
        return usageError(QStringLiteral("no command given"));
    const QString name = words.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h"))
        return print(ProgramHelp());
    if (name == QLatin1String("--version"))
        return print(VersionText());
    if (name == QLatin1String("help")) {
        if (words.isEmpty())
            return print(ProgramHelp());
        const CommandSpec* asked = FindCommand(words.first());
        if (words.size() > 1 || !asked)
            return usageError(QStringLiteral("no command named %1").arg(words.join(u' ')));
        return print(CommandHelp(*asked));
    }
    const CommandSpec* command = FindCommand(name);
    if (!command)
        return usageError(QStringLiteral("unknown command: %1").arg(name));
    const qsizetype helpAt = words.indexOf(QLatin1String("--help"));
    const qsizetype optionsEnd = words.indexOf(QLatin1String("--"));
    if (helpAt >= 0 && (optionsEnd < 0 || helpAt < optionsEnd))
        return print(CommandHelp(*command));
    ParsedArguments arguments;
    if (const QString problem =
            ParseArguments(words, command->options, command->minimum, command->maximum, arguments);
        !problem.isEmpty())
        return usageError(QStringLiteral("%1: %2").arg(name, problem), name);
    // Qt's own lookups (the program's folder, the locale) need an application object; render
    // --load makes its own, with windows.
    std::optional<QCoreApplication> app;
    if (!(name == QLatin1String("render") && arguments.has("--load"))) {
        app.emplace(argc, argv);
        std::setlocale(LC_NUMERIC, "C"); // Qt set the user's locale; numbers are written as C writes them
    }
    quill::MakeUserFoldersPrivate();
    return command->run(arguments);
}
