#include "retrieval/OutboxDelivery.h"

#include "accounts/AccountDirectories.h"
#include "app/DataRoot.h"
#include "app/StringTable.h"
#include "app/TextIds.h"
#include "compose/OutgoingStore.h"
#include "mailkit/AddressParsing.h"
#include "mailkit/MailMessage.h"
#include "mailkit/SmtpClient.h"
#include "retrieval/ImapMessageOps.h"
#include "retrieval/PassLock.h"
#include "retrieval/ServerEndpoints.h"
#include "retrieval/WorkerMessages.h"
#include "store/FolderIndex.h"
#include "store/StoreLayout.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace quill {

namespace {

constexpr char kSentSuffix[] = ".sent";

// The envelope of a stored message: its sender and every To, Cc and Bcc address once.
struct Envelope {
    QByteArray from;
    std::vector<QByteArray> recipients;
};

Envelope envelopeOf(const QByteArray& bytes, const ACCOUNT_INFO& account) {
    mailkit::MailMessage message;
    message.LoadFromBytes(bytes);
    Envelope envelope;
    const QString from = message.FromAddress();
    envelope.from = (from.isEmpty() ? account.emailAddress : from).toUtf8();
    QSet<QString> seen;
    const QList<mailkit::MailAddress> bcc =
        mailkit::ParseRecipients(message.GetHeaderField(QStringLiteral("Bcc")));
    for (const QList<mailkit::MailAddress>& list : {message.To(), message.Cc(), bcc})
        for (const mailkit::MailAddress& address : list)
            if (!address.address.isEmpty() && !seen.contains(address.address.toLower())) {
                seen.insert(address.address.toLower());
                envelope.recipients.push_back(address.address.toUtf8());
            }
    return envelope;
}

// The password the account logs in with: its own, the one typed this run, or one asked for now.
std::optional<QString> smtpPassword(ACCOUNT_INFO& account, const ReceiveContext& context) {
    if (account.smtpAuth != 1)
        return QString();
    QString password = account.smtpPassword.isEmpty() ? account.sessionPassword : account.smtpPassword;
    if (password.isEmpty() && context.askPassword)
        password = context.askPassword(account, account.smtpServer).value_or(QString());
    if (password.isEmpty())
        return std::nullopt;
    if (account.smtpPassword.isEmpty())
        account.sessionPassword = password; // not asked again in this cycle
    return password;
}

// Whether Sent Items already holds the message under that name: a pass killed while filing can
// leave it there and in the Outbox folder both (the same file, linked twice).
bool alreadyFiled(const QString& file, const QString& sentItems, const QString& name) {
    QFile waiting(file);
    QFile filed(JoinPath(sentItems, name));
    return !sentItems.isEmpty() && filed.open(QIODevice::ReadOnly) && waiting.open(QIODevice::ReadOnly) &&
           filed.size() == waiting.size() && filed.readAll() == waiting.readAll();
}

// Files a sent message of a POP3 account into its Sent Items; the report when it could not be.
std::optional<QString> fileIntoSentItems(const MAIL_INFO& row, const ACCOUNT_INFO& account,
                                         const QString& dataRoot, const QString& outbox) {
    const QString sentItems =
        EnsureDirectory(AccountDirectory(dataRoot, account), QString::fromLatin1(kSentItemsDirName));
    MAIL_INFO filed = row;
    const QString name = QFileInfo(row.filePath).fileName();
    if (alreadyFiled(row.filePath, sentItems, name)) {
        QFile::remove(row.filePath);
        RemoveRows({row}, outbox);
        return std::nullopt;
    }
    if (!sentItems.isEmpty() && AddMessageFile(row.filePath, sentItems, name, filed)) {
        RemoveRows({row}, outbox);
        return std::nullopt;
    }
    // It must not be sent again: it stays in the Outbox folder under a name delivery skips.
    QFile::rename(row.filePath, row.filePath + QLatin1String(kSentSuffix));
    RemoveRows({row}, outbox);
    return FormatText(text::kCouldNotMoveFile, {name});
}

// Messages of a POP3 account that were sent by an earlier pass but could not be filed then (the
// disk was full, say) wait in the Outbox folder under the ".sent" name; each pass tries again to
// file them into Sent Items, where the user sees them, and reports each one that still waits.
void fileWaitingSentMessages(const ACCOUNT_INFO& account, const QString& dataRoot, const QString& outbox,
                             DeliveryOutcome& outcome) {
    const QStringList waiting =
        QDir(outbox).entryList({QLatin1String("*.eml") + QLatin1String(kSentSuffix)}, QDir::Files);
    if (waiting.isEmpty())
        return;
    const QString sentItems =
        EnsureDirectory(AccountDirectory(dataRoot, account), QString::fromLatin1(kSentItemsDirName));
    for (const QString& name : waiting) {
        const QString path = JoinPath(outbox, name);
        const QString filedName = name.chopped(qstrlen(kSentSuffix));
        MAIL_INFO row = BuildRow(path);
        row.read = 1;
        if (alreadyFiled(path, sentItems, filedName)) {
            QFile::remove(path);
        } else if (sentItems.isEmpty() || !AddMessageFile(path, sentItems, filedName, row)) {
            outcome.reports << FormatText(text::kCouldNotMoveFile, {filedName});
            continue;
        }
        if (!outcome.changedFolders.contains(sentItems))
            outcome.changedFolders << sentItems;
    }
}

// Files a sent message of an IMAP account: a copy in the server's sent mailbox, the local file
// kept with ".sent" after its name. The report when the server refused the copy.
std::optional<QString> fileOnServer(const MAIL_INFO& row, const QByteArray& bytes,
                                    const ACCOUNT_INFO& account, const ReceiveContext& context,
                                    const QString& outbox, DeliveryOutcome& outcome) {
    // Marked as sent before the copy goes to the server: a pass that ends during the copy never
    // sends it again.
    QFile::rename(row.filePath, row.filePath + QLatin1String(kSentSuffix));
    RemoveRows({row}, outbox);
    const SentFiling filed = ImapFileSentMessage(account, bytes, context.dataRoot, context.trust);
    if (!filed.folder.isEmpty() && !outcome.changedFolders.contains(filed.folder))
        outcome.changedFolders << filed.folder;
    outcome.foldersAdded = outcome.foldersAdded || filed.folderMade;
    if (!filed.error)
        return std::nullopt;
    return QCoreApplication::translate(
               "quill::Send",
               "The message \"%1\" was sent, but the server of the account \"%2\" did not store it in "
               "\"%3\": %4")
        .arg(row.subject, account.accountName, filed.mailbox, *filed.error);
}

void deliverAccount(ACCOUNT_INFO& account, ReceiveContext& context, DeliveryOutcome& outcome) {
    const QString outbox = ComposedMessageFolder(StoreKind::Outbox, account, context.dataRoot);
    if (outbox.isEmpty())
        return;
    if (account.accountType != 1)
        fileWaitingSentMessages(account, context.dataRoot, outbox, outcome);
    std::vector<MAIL_INFO> rows;
    if (!LoadIndex(rows, outbox) || rows.empty())
        return;
    const std::optional<QString> password = smtpPassword(account, context);
    if (!password) { // no password: the account's messages wait, unreported in the window
        for (const MAIL_INFO& row : rows)
            outcome.failed.push_back(
                {account.accountName, row.filePath,
                 QCoreApplication::translate("quill::Send", "No SMTP password was given.")});
        return;
    }
    WorkerMessages* messages = context.messages;
    if (messages) {
        emit messages->serverChanged(account.smtpServer);
        emit messages->progress(0);
    }
    mailkit::SmtpClient client(SmtpEndpointOf(account, *password, context.trust));
    QString firstError;
    bool firstErrorIsLogin = false;
    bool passwordTaken = false; // the server took the login once: told once
    for (size_t i = 0; i < rows.size(); ++i) {
        const MAIL_INFO& row = rows[i];
        QFile file(row.filePath);
        if (!file.exists()) { // filed already by a pass that ended before its row went
            RemoveRows({row}, outbox);
            continue;
        }
        QString error;
        bool serverLost = false;   // the connection or the login failed, not this message
        bool loginRefused = false; // the server refused the login itself
        if (!file.open(QIODevice::ReadOnly)) {
            error = QCoreApplication::translate("quill::Send", "The message cannot be read: %1")
                        .arg(file.errorString());
        } else {
            const QByteArray bytes = file.readAll();
            file.close();
            const Envelope envelope = envelopeOf(bytes, account);
            QByteArray wire = WithoutBccHeader(bytes);
            QBuffer message(&wire);
            message.open(QIODevice::ReadOnly);
            if (envelope.recipients.empty()) {
                error = QCoreApplication::translate("quill::Send", "The message has no recipient.");
            } else {
                const bool sent = client.Send(envelope.from, envelope.recipients, message);
                if (sent || client.messageRefused()) {
                    // The server took the login, whether or not it took this message.
                    if (!passwordTaken && account.smtpPassword.isEmpty() && !password->isEmpty() &&
                        context.passwordAnswered)
                        context.passwordAnswered(account, *password, true);
                    passwordTaken = true;
                } else if (client.loginRefused()) {
                    loginRefused = true;
                    account.sessionPassword.clear(); // asked again, not tried again
                    if (account.smtpPassword.isEmpty() && context.passwordAnswered)
                        context.passwordAnswered(account, *password, false);
                }
                if (sent) {
                    ++outcome.sent;
                    const std::optional<QString> report =
                        account.accountType == 1 ? fileOnServer(row, bytes, account, context, outbox, outcome)
                                                 : fileIntoSentItems(row, account, context.dataRoot, outbox);
                    if (!outcome.changedFolders.contains(outbox))
                        outcome.changedFolders << outbox;
                    if (account.accountType != 1) {
                        const QString sentItems = ResolveEntry(AccountDirectory(context.dataRoot, account),
                                                               QString::fromLatin1(kSentItemsDirName));
                        if (!outcome.changedFolders.contains(sentItems))
                            outcome.changedFolders << sentItems;
                    }
                    if (report)
                        outcome.reports << *report;
                } else {
                    error = client.error();
                    serverLost = !client.messageRefused();
                }
            }
        }
        if (!error.isEmpty()) {
            outcome.failed.push_back({account.accountName, row.filePath, error});
            if (firstError.isEmpty()) {
                firstError = error;
                firstErrorIsLogin = loginRefused;
            }
            // A server that cannot be reached or refuses the login refuses the others too.
            if (serverLost) {
                for (size_t rest = i + 1; rest < rows.size(); ++rest)
                    outcome.failed.push_back({account.accountName, rows[rest].filePath, error});
                break;
            }
        }
        if (messages)
            emit messages->progress(int((i + 1) * 100 / rows.size()));
    }
    // The login message only where the server refused the login; otherwise what did fail (a
    // name not found, no connection, a certificate, a refused recipient).
    if (!firstError.isEmpty())
        outcome.reports << (firstErrorIsLogin
                                ? FormatText(text::kSmtpLoginFailed, {account.accountName})
                                : QCoreApplication::translate(
                                      "quill::Send", "Sending from the account '%1' through %2 failed.")
                                      .arg(account.accountName, account.smtpServer)) +
                               u'\n' + firstError;
}

} // namespace

QByteArray WithoutBccHeader(const QByteArray& message) {
    QByteArray out;
    out.reserve(message.size());
    qsizetype at = 0;
    bool dropping = false;
    while (at < message.size()) {
        qsizetype end = message.indexOf('\n', at);
        end = end < 0 ? message.size() : end + 1;
        const QByteArrayView line(message.constData() + at, end - at);
        if (line == "\r\n" || line == "\n") { // the header ends; the body is copied as it is
            out += message.mid(at);
            return out;
        }
        const bool continuation = line.startsWith(' ') || line.startsWith('\t');
        if (!continuation)
            dropping =
                line.size() >= 4 && QByteArrayView(line.data(), 4).compare("bcc:", Qt::CaseInsensitive) == 0;
        if (!dropping)
            out += line;
        at = end;
    }
    return out;
}

DeliveryOutcome DeliverAllOutboxes(ReceiveContext& context) {
    DeliveryOutcome outcome;
    const PassLock lock(context.dataRoot, PassLock::Work::Send);
    if (!lock.held()) {
        outcome.refused = true;
        outcome.reports << QCoreApplication::translate(
            "quill::Receive", "Other mail work is running; try again when it has ended.");
        return outcome;
    }
    for (ACCOUNT_INFO& account : context.accounts)
        deliverAccount(account, context, outcome);
    return outcome;
}

} // namespace quill
