/*
 * Turns command-line options into one stored message and prints where it was stored. parse fills a
 * ComposeArguments, then runCompose reads the body file, finds the sending account under the data
 * root and hands all of it to StoreComposedMessage, as a draft or for the outbox. A step that
 * fails ends the command with kExitFailure, so the JSON document with the file path appears on
 * success only.
 */
#include "accounts/AccountsFile.h"
#include "app/DataRoot.h"
#include "archive/Windows1252.h"
#include "cli/AccountPasswords.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/JsonWriter.h"
#include "compose/MaterialFolders.h"
#include "compose/OutgoingStore.h"

#include <QFile>
#include <QFileInfo>

namespace quill::cli {

namespace {

struct ComposeArguments {
    QString account;
    ComposedMessage message;
    // The path as typed; while it is empty, parse takes it that no body option has been seen yet.
    QString bodyFile;
    bool draft = false;
};

// Reads the options; an empty text on success, else what is wrong.
QString parse(const QStringList& arguments, ComposeArguments& parsed) {
    // Separate flags, because an empty recipient or subject is accepted as long as its option was
    // given.
    bool hasTo = false, hasSubject = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--draft")) {
            parsed.draft = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            return QStringLiteral("%1 needs a value").arg(option);
        // The next argument is taken as the value whatever it looks like: "--subject --draft"
        // gives the subject "--draft" and does not make a draft. The ++i keeps the loop from
        // reading it again as an option.
        const QString value = arguments[++i];
        if (option == QLatin1String("--account")) {
            parsed.account = value;
        } else if (option == QLatin1String("--to")) {
            parsed.message.to = value;
            hasTo = true;
        } else if (option == QLatin1String("--cc")) {
            parsed.message.cc = value;
        } else if (option == QLatin1String("--bcc")) {
            parsed.message.bcc = value;
        } else if (option == QLatin1String("--subject")) {
            parsed.message.subject = value;
            hasSubject = true;
        } else if (option == QLatin1String("--text") || option == QLatin1String("--html")) {
            if (!parsed.bodyFile.isEmpty())
                return QStringLiteral("give either --text or --html, once");
            parsed.bodyFile = value;
            parsed.message.htmlMode = option == QLatin1String("--html");
        } else if (option == QLatin1String("--attach")) {
            // Each --attach adds an entry, whereas a repeated --to keeps the last value.
            // "notes/a.pdf" is listed as "a.pdf" together with its absolute path.
            parsed.message.attachments.push_back(
                {QFileInfo(value).fileName(), QFileInfo(value).absoluteFilePath()});
        } else if (option == QLatin1String("--priority")) {
            bool ok = false;
            const int priority = value.toInt(&ok);
            if (!ok || priority < 1 || priority > 5)
                return QStringLiteral("--priority takes 1 to 5");
            // Only 1 sets the flag; 2 to 5 are accepted and all clear it.
            parsed.message.highPriority = priority == 1;
        } else {
            return QStringLiteral("unknown option %1").arg(option);
        }
    }
    if (parsed.account.isEmpty() || !hasTo || !hasSubject || parsed.bodyFile.isEmpty())
        return QStringLiteral("--account, --to, --subject and --text or --html are needed");
    return {};
}

} // namespace

int runCompose(const QStringList& arguments) {
    ComposeArguments parsed;
    if (const QString problem = parse(arguments, parsed); !problem.isEmpty()) {
        printError(problem);
        return kExitFailure;
    }
    QFile body(parsed.bodyFile);
    if (!body.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: %2").arg(parsed.bodyFile, body.errorString()));
        return kExitFailure;
    }
    parsed.message.body = decodeUtf8OrWindows1252(body.readAll());
    // As in the window: pictures come only from the emoticon and template folders.
    parsed.message.embeddable.folders =
        MaterialFolders(QLatin1String(kEmoticonsFolder)) + MaterialFolders(QLatin1String(kTemplatesFolder));

    const QString root = DataRoot();
    std::vector<ACCOUNT_INFO> accounts;
    if (!loadUserAccounts(root, accounts))
        return kExitFailure;
    // Names match without regard to case, and the first match in list order wins.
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
