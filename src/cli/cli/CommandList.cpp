/*
 * Keeps one table of commands that serves lookup, running and help alike. An entry carries the
 * options and word counts ParseArguments needs next to the function that runs the command, and
 * small lambdas pick the positionals and options that function takes. FindCommand searches the
 * table by name, while ProgramHelp and CommandHelp build their text from the same entries, so a
 * new entry appears in the help by itself. Word counts have to be checked before run is called,
 * because the lambdas index positionals directly.
 */
#include "cli/CommandList.h"

#include "cli/Commands.h"
#include "cli/Console.h"

#include <algorithm>

namespace quill::cli {

namespace {

// Closes both the program's help and the help of a single command, so a change in what the exit
// codes mean has to be made here as well as in ExitCode.
const char kExitStatus[] = "Exit status: 0 done, 1 dump of a damaged file or foreign version, a page or an\n"
                           "index that could not be written, an account that could not be received or a\n"
                           "message that could not be moved or marked, 2 error (a usage error among them).\n";

const char kGeneral[] =
    "Every command takes --help. Options may stand anywhere among the other words; after\n"
    "\"--\" every word is taken as it stands.\n";

// Turns the four state options into the two optional values runMark takes. The counts in the table
// cannot express that exactly one of the four is needed, so that rule is checked here.
int runMarkCommand(const ParsedArguments& a) {
    // The bools add up as 0 or 1: "--read --flag" gives 2 and no option gives 0, and both are
    // refused below.
    const int given = a.has("--read") + a.has("--unread") + a.has("--flag") + a.has("--unflag");
    if (given != 1)
        return printUsageError(QStringLiteral("mark: give one of --read, --unread, --flag and --unflag"),
                               QStringLiteral("mark"));
    // One of the two is set and the other stays empty. Empty differs from 0: "--unread" gives read
    // = 0 and leaves flagged without a value.
    std::optional<int32_t> read;
    std::optional<int32_t> flagged;
    // Since exactly one option was given, the absence of --read means --unread here, and in the
    // else branch the absence of --flag means --unflag.
    if (a.has("--read") || a.has("--unread"))
        read = a.has("--read") ? 1 : 0;
    else
        flagged = a.has("--flag") ? 1 : 0;
    return runMark(a.positionals, read, flagged);
}

} // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// pointers to its entries stay valid.
const std::vector<CliCommand>& CliCommands() {
    // The values follow the field order of CliCommand: name, synopsis, description, options,
    // minimum, maximum, run. In an option the first true means it takes a value and the second
    // that it may be repeated, so {"--account", true, true} is both. The lambdas capture nothing,
    // which is what lets them convert to the plain function pointer run. A lambda may read
    // positionals[n] only when minimum is above n; options that were left out arrive as false or
    // as an empty text or list.
    static const std::vector<CliCommand> commands = {
        {"dump",
         "FILE",
         "dump prints the list file FILE as JSON. The kind of file comes from its name:\n"
         "accounts.dat, maildb.dat, metadata.dat, folders.dat, contacts.dat, signatures.dat,\n"
         "tasks.dat or rules.dat. Passwords are shown as \"(protected)\"; a password the key at\n"
         "hand cannot open is shown as \"(unreadable)\".\n",
         {},
         1,
         1,
         [](const ParsedArguments& a) { return runDump(a.positionals[0]); }},
        {"load",
         "FILE < JSON",
         "load writes FILE from the JSON on standard input (the form dump prints), or leaves\n"
         "it untouched and says why. Loading \"(protected)\" keeps the password already stored\n"
         "in FILE, any other text is stored as the new password; \"(unreadable)\" keeps its\n"
         "stored form, which opens again once the right key is back.\n",
         {},
         1,
         1,
         [](const ParsedArguments& a) { return runLoad(a.positionals[0]); }},
        {"index",
         "FOLDER [--rebuild]",
         "index opens a mail folder's index as the client does (rebuilding it from the\n"
         "folder's .eml files when it is missing or unreadable, or with --rebuild) and prints\n"
         "its rows as dump does.\n",
         {{"--rebuild"}},
         1,
         1,
         [](const ParsedArguments& a) { return runIndex(a.positionals[0], a.has("--rebuild")); }},
        {"search",
         "TEXT [--folder DIR]",
         "search prints, as index does, the rows of every folder (or of DIR) whose subject,\n"
         "sender or receivers contain TEXT, without regard to case, as the client's Search\n"
         "pane finds them.\n",
         {{"--folder", true}},
         1,
         1,
         [](const ParsedArguments& a) { return runSearch(a.positionals[0], a.value("--folder")); }},
        {"show",
         "EMLFILE",
         "show prints what the client reads from one message.\n",
         {},
         1,
         1,
         [](const ParsedArguments& a) { return runShow(a.positionals[0]); }},
        {"render",
         "EMLFILE [--load]",
         "render shows a message as the preview does: it writes the page and the saved\n"
         "attachments and inline parts into the message's own folder under Temp, adds the\n"
         "sender to contacts.dat, and prints their paths. With --load it also loads the page\n"
         "offscreen as the preview does and lists every address the page asked for, with\n"
         "whether it was allowed.\n",
         {{"--load"}},
         1,
         1,
         [](const ParsedArguments& a) { return runRender(a.positionals[0], a.has("--load")); }},
        {"receive",
         "[--account NAME]...",
         "receive fetches new mail of every account (or of the named ones) into the data\n"
         "folder as the client's receive command does, and prints the result text and what\n"
         "became of each account. Passwords come from accounts.dat, or are asked for on the\n"
         "terminal.\n",
         {{"--account", true, true}},
         0,
         0,
         [](const ParsedArguments& a) { return runReceive(a.values("--account")); }},
        {"sync",
         "ACCOUNT FOLDER [--full]",
         "sync brings one folder of an IMAP account up to date as opening it in the client\n"
         "does (--full also removes what the server no longer has).\n",
         {{"--full"}},
         2,
         2,
         [](const ParsedArguments& a) {
             // Both indexes exist because minimum and maximum are 2; the account comes first, then
             // the folder.
             return runSync(a.positionals[0], a.positionals[1], a.has("--full"));
         }},
        {"compose",
         "--account NAME --to ADDRESSES [--cc ADDRESSES] [--bcc ADDRESSES]\n"
         "                     --subject TEXT (--text FILE | --html FILE) [--attach FILE]...\n"
         "                     [--priority 1..5] [--draft]",
         "compose writes a message into the account's Outbox (or its drafts folder with\n"
         "--draft) as the client's compose window does and prints its file. Every recipient\n"
         "must be an address, as the compose window asks before sending; priority 1 is the\n"
         "highest, the others go out as normal.\n",
         {{"--account", true},
          {"--to", true},
          {"--cc", true},
          {"--bcc", true},
          {"--subject", true},
          {"--text", true},
          {"--html", true},
          {"--attach", true, true},
          {"--priority", true},
          {"--draft"}},
         0,
         0,
         runCompose},
        {"send",
         "",
         "send delivers every account's Outbox over SMTP as the client does and prints how\n"
         "many messages went and which failed.\n",
         {},
         0,
         0,
         [](const ParsedArguments&) { return runSend(); }},
        {"move",
         "FOLDER DESTINATION [FILE]...",
         "move moves the messages of a local mail folder (all, or the FILE names given, bare\n"
         "or as paths inside FOLDER) into DESTINATION as the client's Move command does; a\n"
         "file already there is never overwritten. It prints how many moved and which could\n"
         "not, a name that is no message of FOLDER among them.\n",
         {},
         2,
         -1,
         [](const ParsedArguments& a) {
             // mid(2) is an empty list when only the two folders were given, which the help
             // describes as moving all messages.
             return runMove(a.positionals[0], a.positionals[1], a.positionals.mid(2));
         }},
        {"mark",
         "FILE... (--read | --unread | --flag | --unflag)",
         "mark marks the messages FILE read or unread, flagged or not, as the client's\n"
         "commands do, and prints the ones it changed and the ones it could not: a file that\n"
         "is no message of its folder among them.\n",
         {{"--read"}, {"--unread"}, {"--flag"}, {"--unflag"}},
         1,
         -1,
         runMarkCommand},
    };
    return commands;
}

// Names must match exactly, case included. The pointer leads into the static table, so the caller
// must not delete it.
const CliCommand* FindCommand(const QString& name) {
    const auto& commands = CliCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const CliCommand& c) { return name == QLatin1String(c.name); });
    return found == commands.end() ? nullptr : &*found;
}

namespace {
// Makes one usage line. The blank prefix is as wide as "usage: ", so later lines align under the
// first.
QString usageLine(const CliCommand& command, bool first) {
    const QString synopsis = QString::fromUtf8(command.synopsis);
    // The three texts go in with a single arg call, so a "%" inside a synopsis would not be taken
    // for a placeholder. The space belongs to the synopsis: "send" has none, and its line ends
    // right after the name.
    return QStringLiteral("%1quillmere-cli %2%3\n")
        .arg(QLatin1String(first ? "usage: " : "       "), QLatin1String(command.name),
             synopsis.isEmpty() ? QString() : u' ' + synopsis);
}
} // namespace

// Puts the text together in a fixed order: usage lines, a short introduction, the descriptions,
// the general notes and the exit status.
QString ProgramHelp() {
    QString help;
    // help is empty only on the first round, so the first command alone gets the "usage: " prefix.
    for (const CliCommand& command : CliCommands())
        help += usageLine(command, help.isEmpty());
    // help and --version have no entry in the table, so their usage lines are written out here
    // with the same indent.
    help += QStringLiteral(
        "       quillmere-cli help [COMMAND]\n"
        "       quillmere-cli --version\n\n"
        "quillmere-cli shows and writes the list files, folder indexes and messages of a\n"
        "Quillmere data folder, and receives, composes and sends mail as the client does.\n\n");
    // A description already ends with a line break, so the one added here leaves a blank line
    // between commands.
    for (const CliCommand& command : CliCommands())
        help += QString::fromUtf8(command.description) + u'\n';
    return help + QLatin1String(kGeneral) + u'\n' + QLatin1String(kExitStatus);
}

// Passes true for first because this help has a single usage line, which always needs the prefix.
QString CommandHelp(const CliCommand& command) {
    return usageLine(command, true) + u'\n' + QString::fromUtf8(command.description) + u'\n' +
           QLatin1String(kExitStatus);
}

QString VersionText() {
    // The version joins the literal at compile time, so QUILLMERE_VERSION must be defined as a
    // string literal.
    return QStringLiteral("quillmere-cli " QUILLMERE_VERSION "\n");
}

} // namespace quill::cli
