// quillmere-cli: shows a list file of a Quillmere data folder as JSON and writes one back from JSON.
#include "cli/Commands.h"
#include "cli/Console.h"

#include <QFile>
#include <cstdio>
#include <cstring>

namespace {

const char kUsage[] = "usage: quillmere-cli dump FILE\n"
                      "       quillmere-cli load FILE < JSON\n"
                      "\n"
                      "dump prints the list file FILE as JSON; load writes FILE from the JSON on standard\n"
                      "input (the form dump prints). The kind of file comes from its name: accounts.dat,\n"
                      "maildb.dat, metadata.dat, folders.dat, contacts.dat, signatures.dat, tasks.dat or\n"
                      "rules.dat. Passwords are shown as \"(protected)\"; loading \"(protected)\" keeps the\n"
                      "password already stored in FILE, any other text is stored as the new password.\n"
                      "\n"
                      "Exit status: 0 done, 1 dump of a damaged file or foreign version, 2 error.\n";

int usageError(const char* problem, const char* detail = "") {
    std::fprintf(stderr, "quillmere-cli: %s%s\n%s", problem, detail, kUsage);
    return quill::cli::kExitFailure;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return quill::cli::kExitOk;
    }
    if (argc < 2)
        return usageError("no command given");
    const bool dump = std::strcmp(argv[1], "dump") == 0;
    if (!dump && std::strcmp(argv[1], "load") != 0)
        return usageError("unknown command: ", argv[1]);
    if (argc != 3)
        return usageError("expected exactly one FILE");
    const QString path = QFile::decodeName(argv[2]);
    return dump ? quill::cli::runDump(path) : quill::cli::runLoad(path);
}
