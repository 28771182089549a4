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
        return printUsageError(QStringLiteral("no command given"));
    const QString name = words.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h"))
        return print(ProgramHelp());
    if (name == QLatin1String("--version"))
        return print(VersionText());
    if (name == QLatin1String("help")) {
        if (words.isEmpty())
            return print(ProgramHelp());
        const CliCommand* asked = FindCommand(words.first());
        if (words.size() > 1 || !asked)
            return printUsageError(QStringLiteral("no command named %1").arg(words.join(u' ')));
        return print(CommandHelp(*asked));
    }
    const CliCommand* command = FindCommand(name);
    if (!command)
        return printUsageError(QStringLiteral("unknown command: %1").arg(name));
    // Every command takes --help, where it stands as an option rather than as an option's value.
    std::vector<CliOption> options = command->options;
    options.push_back({"--help"});
    ParsedArguments arguments;
    const QString problem = ParseArguments(words, options, command->minimum, command->maximum, arguments);
    if (arguments.has("--help"))
        return print(CommandHelp(*command));
    if (!problem.isEmpty())
        return printUsageError(QStringLiteral("%1: %2").arg(name, problem), name);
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
