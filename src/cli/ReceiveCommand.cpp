/*
 * Runs one receive pass over the chosen accounts and prints its outcome as JSON. runReceive reads
 * the accounts file, checks the requested names, fills a ReceiveContext and passes it to
 * ReceiveAllAccounts; printOutcome then turns the result into the document and the exit code. The
 * context also carries a callback through which the pass can ask for a password on the terminal.
 */
#include "accounts/AccountsFile.h"
#include "app/DataRoot.h"
#include "app/Settings.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalPassword.h"
#include "retrieval/ReceivePass.h"
#include "store/FolderTree.h"

namespace quill::cli {

namespace {

int printOutcome(const ReceiveOutcome& outcome) {
    JsonWriter out;
    out.beginObject();
    out.key(u"resultText");
    out.value(outcome.resultText);
    out.key(u"accounts");
    out.beginArray();
    // A refused pass counts as incomplete even when it lists no accounts, since the loop below
    // would then have no error to clear the flag.
    bool allDone = !outcome.refused;
    for (const AccountOutcome& account : outcome.accounts) {
        out.beginObject();
        out.key(u"account");
        out.value(account.account);
        out.key(u"received");
        out.value(int64_t{account.received});
        out.key(u"error");
        if (account.error) {
            out.value(*account.error);
            allDone = false;
        } else {
            out.null();
        }
        out.endObject();
    }
    out.endArray();
    out.endObject();
    if (outcome.refused)
        printError(QStringLiteral("another receive pass is running on this data folder"));
    return printDocument(out.bytes(), allDone ? kExitOk : kExitIncomplete);
}

} // namespace

int runReceive(const QStringList& accountNames) {
    const QString root = DataRoot();
    std::vector<ACCOUNT_INFO> accounts;
    if (!loadAccounts(JoinPath(root, QStringLiteral("accounts.dat")), accounts).loaded()) {
        printError(QStringLiteral("%1: cannot read the accounts")
                       .arg(JoinPath(root, QStringLiteral("accounts.dat"))));
        return kExitFailure;
    }
    // All names are checked before the pass starts, so one misspelt name stops the command with no
    // mail fetched for the others.
    for (const QString& name : accountNames)
        if (std::none_of(accounts.begin(), accounts.end(), [&](const ACCOUNT_INFO& a) {
                return a.accountName.compare(name, Qt::CaseInsensitive) == 0;
            })) {
            printError(QStringLiteral("no account named \"%1\"").arg(name));
            return kExitFailure;
        }

    ReceiveContext context;
    context.dataRoot = root;
    // The folders come from all accounts, while the loop below narrows down the accounts to
    // receive for. That loop follows the file's order, so a name given twice still adds its
    // account once.
    context.folders = BuildFolderTree(root, accounts, 0).folders;
    for (const ACCOUNT_INFO& account : accounts)
        if (accountNames.isEmpty() || accountNames.contains(account.accountName, Qt::CaseInsensitive))
            context.accounts.push_back(account);
    context.trustedCaFile = readTrustedCaFile();
    context.askPassword = [](const ACCOUNT_INFO& account) {
        return askPasswordOnTerminal(QStringLiteral("Password for %1 (%2@%3): ")
                                         .arg(account.accountName, account.pop3User, account.pop3Server));
    };
    return printOutcome(ReceiveAllAccounts(context));
}

} // namespace quill::cli
