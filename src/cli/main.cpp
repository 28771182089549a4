// quillmere-cli: shows the list files, folder indexes and messages of a Quillmere data folder as
// JSON, and writes a list file back from JSON.
#include "app/DataRoot.h"
#include "archive/FileRights.h"
#include "cli/Commands.h"
#include "cli/Console.h"

#include <QCoreApplication>
#include <QFile>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

const char kUsage[] = "usage: quillmere-cli dump FILE\n"
                      "       quillmere-cli load FILE < JSON\n"
                      "       quillmere-cli index FOLDER [--rebuild]\n"
                      "       quillmere-cli search TEXT [--folder DIR]\n"
                      "       quillmere-cli show EMLFILE\n"
                      "       quillmere-cli render EMLFILE [--load]\n"
                      "       quillmere-cli receive [--account NAME]...\n"
                      "       quillmere-cli sync ACCOUNT FOLDER [--full]\n"
                      "       quillmere-cli compose --account NAME --to ADDRESSES [--cc ADDRESSES]\n"
                      "                     [--bcc ADDRESSES] --subject TEXT (--text FILE | --html FILE)\n"
                      "                     [--attach FILE]... [--priority 1..5] [--draft]\n"
                      "       quillmere-cli send\n"
                      "       quillmere-cli move FOLDER DESTINATION [FILE]...\n"
                      "\n"
                      "dump prints the list file FILE as JSON; load writes FILE from the JSON on standard\n"
                      "input (the form dump prints). The kind of file comes from its name: accounts.dat,\n"
                      "maildb.dat, metadata.dat, folders.dat, contacts.dat, signatures.dat, tasks.dat or\n"
                      "rules.dat. Passwords are shown as \"(protected)\"; loading \"(protected)\" keeps the\n"
                      "password already stored in FILE, any other text is stored as the new password.\n"
                      "A password the key at hand cannot open is shown as \"(unreadable)\"; loading that\n"
                      "keeps its stored form, which opens again once the right key is back.\n"
                      "\n"
                      "index opens a mail folder's index as the client does (rebuilding it from the\n"
                      "folder's .eml files when it is missing or unreadable, or with --rebuild) and prints\n"
                      "its rows as dump does. search prints, in the same form, the rows of every folder\n"
                      "(or of DIR) whose subject, sender or receivers contain TEXT, without regard to\n"
                      "case, as the client's Search pane finds them. show prints what the client reads\n"
                      "from one message.\n"
                      "\n"
                      "render shows a message as the preview does: it writes the page and the saved\n"
                      "attachments and inline parts into the message's own folder under Temp, adds the\n"
                      "sender to contacts.dat, and prints their paths. With --load it also loads the\n"
                      "page offscreen as the preview does and lists every address the page asked for,\n"
                      "with whether it was allowed.\n"
                      "\n"
                      "receive fetches new mail of every account (or of the named ones) into the data\n"
                      "folder as the client's receive command does, and prints the result text and what\n"
                      "became of each account. Passwords come from accounts.dat, or are asked for on the\n"
                      "terminal. sync brings one folder of an IMAP account up to date as opening it in\n"
                      "the client does (--full also removes what the server no longer has).\n"
                      "\n"
                      "compose writes a message into the account's Outbox (or its drafts folder with\n"
                      "--draft) as the client's compose window does and prints its file; priority 1 is\n"
                      "the highest, the others go out as normal. send delivers every account's Outbox\n"
                      "over SMTP as the client does and prints how many messages went and which failed.\n"
                      "\n"
                      "move moves the messages of a local mail folder (all, or the FILE names given, bare\n"
                      "or as paths inside FOLDER) into DESTINATION as the client's Move command does; a\n"
                      "file already there is never overwritten. It prints how many moved and which could\n"
                      "not, a name that is no message of FOLDER among them.\n"
                      "\n"
                      "Exit status: 0 done, 1 dump of a damaged file or foreign version, a page or an\n"
                      "index that could not be written, an account that could not be received or a\n"
                      "message that could not be moved, 2 error.\n";

// Qt's own diagnostics (the runtime folder it made up, the web engine's graphics backend) are not
// the cli's messages: standard error keeps to those. QUILLMERE_QT_MESSAGES=1 lets them through.
void dropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg)
        std::fprintf(stderr, "quillmere-cli: %s\n", message.toLocal8Bit().constData());
}

int usageError(const char* problem, const char* detail = "") {
    std::fprintf(stderr, "quillmere-cli: %s%s\n%s", problem, detail, kUsage);
    return quill::cli::kExitFailure;
}

} // namespace

int main(int argc, char* argv[]) {
    // What the client keeps private, the cli keeps private too.
    quill::KeepNewFilesPrivate();
    if (!qEnvironmentVariableIsSet("QUILLMERE_QT_MESSAGES"))
        qInstallMessageHandler(dropQtMessage);
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return quill::cli::kExitOk;
    }
    if (argc < 2)
        return usageError("no command given");
    const std::string command = argv[1];
    // Qt's own lookups (the program's folder, the locale) need an application object; render
    // --load makes its own, with windows.
    std::optional<QCoreApplication> app;
    if (!(command == "render" && argc == 4 && std::strcmp(argv[3], "--load") == 0)) {
        app.emplace(argc, argv);
        std::setlocale(LC_NUMERIC, "C"); // Qt set the user's locale; numbers are written as C writes them
    }
    quill::MakeUserFoldersPrivate();
    if (command == "index") {
        const bool rebuild = argc == 4 && std::strcmp(argv[3], "--rebuild") == 0;
        if (argc != 3 && !rebuild)
            return usageError("expected FOLDER and optionally --rebuild");
        return quill::cli::runIndex(QFile::decodeName(argv[2]), rebuild);
    }
    if (command == "search") {
        const bool folder = argc == 5 && std::strcmp(argv[3], "--folder") == 0;
        if (argc != 3 && !folder)
            return usageError("expected TEXT and optionally --folder DIR");
        return quill::cli::runSearch(QString::fromLocal8Bit(argv[2]),
                                     folder ? QFile::decodeName(argv[4]) : QString());
    }
    if (command == "receive") {
        QStringList accounts;
        for (int i = 2; i < argc; i += 2) {
            if (std::strcmp(argv[i], "--account") != 0 || i + 1 >= argc)
                return usageError("expected --account NAME");
            accounts << QString::fromLocal8Bit(argv[i + 1]);
        }
        return quill::cli::runReceive(accounts);
    }
    if (command == "sync") {
        const bool full = argc == 5 && std::strcmp(argv[4], "--full") == 0;
        if (argc != 4 && !full)
            return usageError("expected ACCOUNT FOLDER and optionally --full");
        return quill::cli::runSync(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), full);
    }
    if (command == "compose") {
        QStringList arguments;
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        return quill::cli::runCompose(arguments);
    }
    if (command == "send") {
        if (argc != 2)
            return usageError("send takes no arguments");
        return quill::cli::runSend();
    }
    if (command == "move") {
        if (argc < 4)
            return usageError("expected FOLDER DESTINATION and optionally FILE...");
        QStringList files;
        for (int i = 4; i < argc; ++i)
            files << QFile::decodeName(argv[i]);
        return quill::cli::runMove(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), files);
    }
    if (command == "render") {
        const bool load = argc == 4 && std::strcmp(argv[3], "--load") == 0;
        if (argc != 3 && !load)
            return usageError("expected EMLFILE and optionally --load");
        return quill::cli::runRender(QFile::decodeName(argv[2]), load);
    }
    if (command != "dump" && command != "load" && command != "show")
        return usageError("unknown command: ", argv[1]);
    if (argc != 3)
        return usageError("expected exactly one FILE");
    const QString path = QFile::decodeName(argv[2]);
    if (command == "show")
        return quill::cli::runShow(path);
    return command == "dump" ? quill::cli::runDump(path) : quill::cli::runLoad(path);
}
