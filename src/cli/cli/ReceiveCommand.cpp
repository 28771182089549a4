/*
 * Fetches mail from the command line, either as a receive pass over several accounts or as the
 * synchronisation of one IMAP folder. Both commands load the accounts, check the names given, fill
 * a ReceiveContext and hand it to the retrieval code. Both end in printOutcome, so a script reads
 * the same JSON shape and exit codes from either. Errors in the arguments stop a command before it
 * contacts a server.
 */
#include "accounts/AccountDirectories.h"
#include "accounts/AccountsFile.h"
#include "app/DataRoot.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "cli/AccountPasswords.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalPassword.h"
#include "contacts/ContactStore.h"
#include "filtering/RulesFile.h"
#include "retrieval/ImapFolders.h"
#include "retrieval/ImapSync.h"
#include "retrieval/ReceivePass.h"
#include "session/Session.h"
#include "store/FolderIndex.h"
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
    // Turns false for a refused pass, an account error or a missing password; any one of them
    // makes the exit code kExitIncomplete, though the document is printed all the same.
    bool allDone = !outcome.refused;
    for (const AccountOutcome& account : outcome.accounts) {
        out.beginObject();
        out.key(u"account");
        out.value(account.account);
        out.key(u"received");
        out.value(int64_t{account.received});
        out.key(u"error");
        // An error takes precedence over a missing password, and null stands for an account that
        // had neither.
        if (account.error) {
            out.value(*account.error);
            allDone = false;
        } else if (account.noPassword) {
            // The window skips such an account without a word (its user cancelled the prompt); a
            // script must learn that mail may still wait on the server.
            out.value(QStringLiteral("No POP3 password was given."));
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
    Session session;
    if (!loadUserAccounts(session))
        return kExitFailure;
    const QString& root = session.dataRoot();
    const std::vector<ACCOUNT_INFO>& accounts = session.accounts;
    // All names are checked before any mail is fetched, so one misspelt name stops the whole
    // command and no account is received in part.
    for (const QString& name : accountNames)
        if (std::none_of(accounts.begin(), accounts.end(), [&](const ACCOUNT_INFO& a) {
                return a.accountName.compare(name, Qt::CaseInsensitive) == 0;
            })) {
            printError(QStringLiteral("no account named \"%1\"").arg(name));
            return kExitFailure;
        }

    ReceiveContext context;
    context.dataRoot = root;
    // No names means every account. The loop runs over the accounts and not over the names, so a
    // name given twice selects its account once and the stored order is kept.
    for (const ACCOUNT_INFO& account : accounts)
        if (accountNames.isEmpty() || accountNames.contains(account.accountName, Qt::CaseInsensitive))
            context.accounts.push_back(account);
    context.trust = readServerTrust();
    loadRules(JoinPath(root, QStringLiteral("rules.dat")), context.rules);
    ContactStore contacts; // blocked senders' mail goes to the junk folder
    contacts.load(JoinPath(root, QStringLiteral("contacts.dat")));
    // The context keeps only a pointer, so contacts must live until ReceiveAllAccounts has
    // returned.
    context.contacts = &contacts;
    // As the window does at its start: an IMAP account's mailboxes become folders (its Inbox among
    // them); a failure shows in the account's own result.
    for (const ACCOUNT_INFO& account : context.accounts)
        if (account.accountType == 1)
            MirrorImapMailboxes(account, root, context.trust);
    // Built after the mirroring above, so that folders it has just created are in the tree. It
    // takes all accounts, not only the chosen ones.
    context.folders = BuildFolderTree(root, accounts, 0).folders;
    // Called with the account and server when a password is needed; the prompt names both, so that
    // the user can tell several accounts apart.
    context.askPassword = [](const ACCOUNT_INFO& account, const QString& server) {
        return askPasswordOnTerminal(
            QStringLiteral("Password for %1 (%2@%3): ").arg(account.accountName, account.pop3User, server));
    };
    return printOutcome(ReceiveAllAccounts(context));
}

int runSync(const QString& accountName, const QString& folderName, bool full) {
    Session session;
    if (!loadUserAccounts(session))
        return kExitFailure;
    const QString& root = session.dataRoot();
    const std::vector<ACCOUNT_INFO>& accounts = session.accounts;
    const auto account = std::find_if(accounts.begin(), accounts.end(), [&](const ACCOUNT_INFO& a) {
        return a.accountName.compare(accountName, Qt::CaseInsensitive) == 0;
    });
    // Account type 1 is IMAP. A POP3 account of that name gets the same message as a name that
    // does not exist.
    if (account == accounts.end() || account->accountType != 1) {
        printError(QStringLiteral("no IMAP account named \"%1\"").arg(accountName));
        return kExitFailure;
    }
    ReceiveContext context;
    context.dataRoot = root;
    context.folders = BuildFolderTree(root, accounts, 0).folders;
    context.trust = readServerTrust();
    const MAIL_FOLDER folder = FindFolder(context.folders, account->accountName, folderName);
    // FindFolder reports a folder it cannot find by a negative level.
    if (folder.level < 0) {
        printError(
            QStringLiteral("the account \"%1\" has no folder \"%2\"").arg(account->accountName, folderName));
        return kExitFailure;
    }
    // As opening the folder does: a folder without an index is downloaded, one with an index
    // synchronised; --full as the full synchronisation command does.
    std::vector<MAIL_INFO> rows;
    // With full set, the index is not loaded at all. Otherwise LoadIndex serves only as the test
    // for an existing index; the rows it fills are not used afterwards.
    const ImapSyncMode mode = full                           ? ImapSyncMode::Full
                              : LoadIndex(rows, folder.path) ? ImapSyncMode::Incremental
                                                             : ImapSyncMode::Download;
    const ImapSyncOutcome synced = SynchroniseImapFolder(*account, folder, mode, context);
    // The single folder is presented as a pass with one account, so that printOutcome can print
    // it. With 3 new messages, both the total and the account's received count are 3.
    ReceiveOutcome outcome;
    outcome.total = synced.newUnseen;
    outcome.resultText =
        synced.newUnseen == 0 ? LoadText(149) : FormatText(150, {QString::number(synced.newUnseen)});
    outcome.accounts.push_back({account->accountName, synced.newUnseen, synced.error});
    return printOutcome(outcome);
}

} // namespace quill::cli
