/*
 * Delivers the messages waiting in the outboxes and prints how many were sent and which failed.
 * runSend fills a ReceiveContext from the session, the stored server trust and a terminal password
 * prompt, then passes it to DeliverAllOutboxes. The outcome is split: reports go to printError,
 * while the count and the failed files go into the JSON, and both decide the exit code.
 */
#include "accounts/AccountsFile.h"
#include "app/Settings.h"
#include "cli/AccountPasswords.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "cli/TerminalPassword.h"
#include "retrieval/OutboxDelivery.h"
#include "session/Session.h"

namespace quill::cli {

int runSend() {
    Session session;
    if (!loadUserAccounts(session))
        return kExitFailure;
    const QString& root = session.dataRoot();
    ReceiveContext context;
    context.dataRoot = root;
    context.accounts = session.accounts;
    context.trust = readServerTrust();
    // Without a terminal this returns nothing rather than an empty password, so the two cases stay
    // distinct.
    context.askPassword = [](const ACCOUNT_INFO& account, const QString& server) {
        return askPasswordOnTerminal(QStringLiteral("SMTP password for %1 (%2@%3): ")
                                         .arg(account.accountName, account.smtpUser, server));
    };
    const DeliveryOutcome outcome = DeliverAllOutboxes(context);
    for (const QString& report : outcome.reports)
        printError(report);
    JsonWriter out;
    out.beginObject();
    out.key(u"sent");
    out.value(int64_t{outcome.sent});
    out.key(u"failed");
    out.beginArray();
    for (const FailedDelivery& failed : outcome.failed) {
        out.beginObject();
        out.key(u"file");
        out.value(failed.file);
        out.key(u"error");
        out.value(failed.error);
        out.endObject();
    }
    out.endArray();
    out.endObject();
    // A message sent but not filed is a failure too (its report says so).
    const bool done = outcome.failed.empty() && outcome.reports.isEmpty() && !outcome.refused;
    // With two messages sent, no failed file but one report, the JSON shows no failure and the
    // code is still kExitIncomplete.
    return printDocument(out.bytes(), done ? kExitOk : kExitIncomplete);
}

} // namespace quill::cli
