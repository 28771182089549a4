/*
 * Writes one message from command-line options into an account's Outbox or drafts folder and
 * prints the path of the stored file. parse turns the options into a ComposeArguments,
 * recipientProblem checks the addresses, and runCompose reads the body, finds the account and
 * hands everything to StoreComposedMessage. The options, recipients and body file are checked
 * before loadUserAccounts runs, since that call also makes the accounts' folders. A mistake in the
 * options prints a pointer to the help; later failures print just their reason.
 */
#include "accounts/AccountsFile.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "archive/Windows1252.h"
#include "cli/AccountPasswords.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "compose/ComposeRules.h"
#include "compose/MaterialFolders.h"
#include "compose/OutgoingStore.h"
#include "mailkit/AddressParsing.h"
#include "session/Session.h"

#include <QFile>
#include <QFileInfo>

namespace quill::cli {

namespace {

// What the options say before any file is read: bodyFile is only a path, and message.body stays
// unset until runCompose has read it.
struct ComposeArguments {
    QString account;
    ComposedMessage message;
    QString bodyFile;
    bool draft = false;
};

// Reads the options; an empty text on success, else what is wrong.
QString parse(const ParsedArguments& arguments, ComposeArguments& parsed) {
    // The two has calls are equal when both or neither of --text and --html were given, so this
    // one comparison refuses both cases.
    if (!arguments.has("--account") || !arguments.has("--to") || !arguments.has("--subject") ||
        arguments.has("--text") == arguments.has("--html"))
        return QStringLiteral("--account, --to, --subject and one of --text or --html are needed");
    parsed.account = arguments.value("--account");
    parsed.message.to = arguments.value("--to");
    parsed.message.cc = arguments.value("--cc");
    parsed.message.bcc = arguments.value("--bcc");
    parsed.message.subject = arguments.value("--subject");
    parsed.message.htmlMode = arguments.has("--html");
    parsed.bodyFile = arguments.value(parsed.message.htmlMode ? "--html" : "--text");
    parsed.draft = arguments.has("--draft");
    // The bare file name is kept beside an absolute path, so a relative argument is resolved
    // against the current folder here.
    for (const QString& file : arguments.values("--attach"))
        parsed.message.attachments.push_back(
            {QFileInfo(file).fileName(), QFileInfo(file).absoluteFilePath()});
    if (arguments.has("--priority")) {
        // toInt clears ok for text such as "high" or "3x", so a word that is no number is refused
        // like one out of range.
        bool ok = false;
        const int priority = arguments.value("--priority").toInt(&ok);
        if (!ok || priority < 1 || priority > 5)
            return QStringLiteral("--priority takes 1 to 5");
        // The message knows only high or not: 1 sets the flag, and 2 to 5 all leave it false.
        parsed.message.highPriority = priority == 1;
    }
    return {};
}

// What is wrong with the recipients, as the compose window checks them before sending; empty when
// nothing is (a draft may still be unfinished).
QString recipientProblem(const ComposeArguments& parsed) {
    const ComposedMessage& m = parsed.message;
    if (parsed.draft || HasValidRecipients(m.to, m.cc, m.bcc))
        return {};
    // Collects the offending entries of all three fields so the message can name them in brackets;
    // when none can be singled out, the general text stands alone.
    const QStringList unusable = mailkit::UnusableRecipients(m.to) + mailkit::UnusableRecipients(m.cc) +
                                 mailkit::UnusableRecipients(m.bcc);
    return unusable.isEmpty() ? LoadText(text::kInvalidRecipient)
                              : QStringLiteral("%1 (%2)").arg(LoadText(text::kInvalidRecipient),
                                                              unusable.join(QLatin1String(", ")));
}

} // namespace

int runCompose(const ParsedArguments& arguments) {
    ComposeArguments parsed;
    if (const QString problem = parse(arguments, parsed); !problem.isEmpty())
        return printUsageError(QStringLiteral("compose: %1").arg(problem), QStringLiteral("compose"));
    if (const QString refused = recipientProblem(parsed); !refused.isEmpty()) {
        printError(refused);
        return kExitFailure;
    }
    // Opened without the text flag, so line endings reach the decoder as they are in the file.
    QFile body(parsed.bodyFile);
    if (!body.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: %2").arg(parsed.bodyFile, body.errorString()));
        return kExitFailure;
    }
    parsed.message.body = decodeUtf8OrWindows1252(body.readAll());
    // As in the window: pictures come only from the emoticon and template folders.
    parsed.message.embeddable.folders =
        MaterialFolders(QLatin1String(kEmoticonsFolder)) + MaterialFolders(QLatin1String(kTemplatesFolder));

    Session session;
    if (!loadUserAccounts(session))
        return kExitFailure;
    // Both references and the account iterator below point into session, which therefore has to
    // stay alive until the message is stored.
    const QString& root = session.dataRoot();
    const std::vector<ACCOUNT_INFO>& accounts = session.accounts;
    // Case is ignored, so "work" finds "Work"; if several names match, the first in file order is
    // used.
    const auto account = std::find_if(accounts.begin(), accounts.end(), [&](const ACCOUNT_INFO& a) {
        return a.accountName.compare(parsed.account, Qt::CaseInsensitive) == 0;
    });
    if (account == accounts.end()) {
        printError(QStringLiteral("no account named \"%1\"").arg(parsed.account));
        return kExitFailure;
    }
    const StoredMessage stored = StoreComposedMessage(parsed.draft ? StoreKind::Draft : StoreKind::Outbox,
                                                      parsed.message, *account, root);
    if (!stored.stored) {
        printError(stored.error);
        return kExitFailure;
    }
    JsonWriter out;
    out.beginObject();
    out.key(u"file");
    out.value(stored.filePath);
    out.endObject();
    return printDocument(out.bytes(), kExitOk);
}

} // namespace quill::cli
