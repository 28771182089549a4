// The POP3 receive pass against a server that answers with bytes chosen by the fuzzer after a
// valid greeting (the answers are the input split at NUL bytes). No crash, no hang, and nothing
// stored as a message unless the server sent it whole as the answer to a RETR.
#include "FuzzSupport.h"
#include "ScriptedServer.h"
#include "accounts/AccountInfo.h"
#include "retrieval/Pop3Receive.h"
#include "store/MailFolder.h"

#include <QDirIterator>
#include <algorithm>

using namespace quill;

namespace {

// What a message says, without its line ends and dots. A server that breaks the dot-stuffing
// rules (a line of one dot inside a message, a single dot starting a line) gets line ends and dots
// framed differently by curl, so only the rest is compared; a cut message still lacks its end.
QByteArray content(QByteArray message) {
    message.removeIf([](char c) { return c == '\r' || c == '\n' || c == '.'; });
    return message;
}

// What the server sent whole: the body of each "+OK" answer to RETR, from the end of the status
// line (its LF, as curl reads it) up to an ending line ".". Each ending line of an answer counts:
// curl looks for it only at the end of what it has read, so what a server sends after it in the
// same answer becomes part of the message.
QList<QByteArray> wholeMessages(const QList<fuzz::ScriptedServer::Exchange>& exchanges) {
    QList<QByteArray> messages;
    for (const auto& exchange : exchanges) {
        const QByteArray answer = exchange.answer;
        if (!exchange.command.toUpper().startsWith("RETR") || !answer.startsWith("+OK"))
            continue;
        const qsizetype start = answer.indexOf('\n') + 1;
        if (start == 0)
            continue;
        if (answer.mid(start).startsWith(".\r\n"))
            messages << QByteArray();
        for (qsizetype at = answer.indexOf("\r\n.\r\n", start); at >= 0;
             at = answer.indexOf("\r\n.\r\n", at + 1))
            messages << content(answer.mid(start, at - start));
    }
    return messages;
}

// The content of everything the server sent, up to each of its ending lines. A server that answers
// more than it was asked (lines after a NOOP's "+OK") puts curl's reading out of step with the
// commands, so a message may begin in the answer to another command; it must still end where the
// server ended one.
QList<QByteArray> contentUpToEachEnd(const QList<fuzz::ScriptedServer::Exchange>& exchanges) {
    QByteArray stream;
    for (const auto& exchange : exchanges)
        stream += exchange.answer;
    QList<QByteArray> prefixes;
    for (qsizetype at = stream.indexOf("\r\n.\r\n"); at >= 0; at = stream.indexOf("\r\n.\r\n", at + 1))
        prefixes << content(stream.left(at));
    return prefixes;
}

// Whether the stored message is one the server sent whole.
bool sentWhole(const QByteArray& stored, const QList<fuzz::ScriptedServer::Exchange>& exchanges) {
    const QByteArray said = content(stored);
    if (wholeMessages(exchanges).contains(said))
        return true;
    const QList<QByteArray> prefixes = contentUpToEachEnd(exchanges);
    return !said.isEmpty() && std::any_of(prefixes.begin(), prefixes.end(),
                                          [&](const QByteArray& p) { return p.endsWith(said); });
}

// The client's commands and the server's answers, for the report of a failed check.
QString transcript(const QList<fuzz::ScriptedServer::Exchange>& exchanges) {
    QString text;
    for (const auto& exchange : exchanges)
        text += QStringLiteral("\nC: %1S: %2")
                    .arg(QString::fromLatin1(exchange.command), QString::fromLatin1(exchange.answer));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = fuzz::scratchFolder() + "/pop3";
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/Work/Inbox");
    fuzz::ScriptedServer server("+OK POP3 ready\r\n",
                                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0'));
    ACCOUNT_INFO account;
    account.accountName = "Work";
    account.emailAddress = "anna@example.com";
    account.pop3Server = "127.0.0.1";
    account.pop3Port = QString::number(server.port());
    account.pop3User = "anna";
    account.leaveOnServer = size % 2;
    ReceiveContext context;
    context.dataRoot = root;
    context.accounts = {account};
    MAIL_FOLDER inbox;
    inbox.dirName = "Inbox";
    inbox.title = "Inbox";
    inbox.path = root + "/Work/Inbox";
    inbox.account = "Work";
    context.folders = {inbox};
    context.stallTimeoutSeconds = 2;
    ReceivePop3Account(account, "secret", context);
    server.stop();

    QDirIterator it(root, {"*.eml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile stored(it.next());
        stored.open(QIODevice::ReadOnly);
        const QByteArray bytes = stored.readAll();
        FUZZ_CHECK(sentWhole(bytes, server.exchanges()), stored.fileName() + ": " +
                                                             QString::fromLatin1(bytes.left(200)) + "\n" +
                                                             transcript(server.exchanges()));
    }
    return 0;
}
