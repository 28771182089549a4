// The POP3 receive pass against a server that answers with bytes chosen by the fuzzer after a
// valid greeting (the answers are the input split at NUL bytes). No crash, no hang, and nothing
// stored as a message unless the server ended it as one.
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
bool isFraming(char c) {
    return c == '\r' || c == '\n' || c == '.';
}

QByteArray content(QByteArray message) {
    message.removeIf(isFraming);
    return message;
}

// The line of the stream that ends at the LF `end`, without its line end.
QByteArray lineEndingAt(const QByteArray& stream, qsizetype end) {
    const qsizetype start = end == 0 ? 0 : stream.lastIndexOf('\n', end - 1) + 1;
    QByteArray line = stream.mid(start, end - start);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Whether the stored message is one the server sent whole: what it says must be what the server
// sent up to one of its ending lines ".". It may begin anywhere: a server that answers more than it
// was asked (lines after a NOOP's "+OK") puts curl's reading out of step with the commands, and
// curl looks for an ending line only at the end of what it has read, so text after one in the same
// answer joins the message. An empty message needs a "+OK" line before an ending line, with at
// most empty lines between them.
bool sentWhole(const QByteArray& stored, const QList<test::ScriptedServer::Exchange>& exchanges) {
    QByteArray stream;
    for (const auto& exchange : exchanges)
        stream += exchange.answer;
    const QByteArray said = content(stored);
    const QByteArray sentContent = content(stream);
    qsizetype scanned = 0;
    qsizetype contentBefore = 0; // of the stream up to `scanned`
    for (qsizetype at = stream.indexOf("\n.\r\n"); at >= 0; at = stream.indexOf("\n.\r\n", at + 1)) {
        contentBefore += std::count_if(stream.begin() + scanned, stream.begin() + at,
                                       [](char c) { return !isFraming(c); });
        scanned = at;
        if (!said.isEmpty()) {
            if (QByteArrayView(sentContent).first(contentBefore).endsWith(said))
                return true;
            continue;
        }
        qsizetype end = at;
        while (end > 0 && lineEndingAt(stream, end).isEmpty())
            end = stream.lastIndexOf('\n', end - 1);
        if (end >= 0 && lineEndingAt(stream, end).startsWith("+OK"))
            return true;
    }
    return false;
}

// The client's commands and the server's answers, for the report of a failed check.
QString transcript(const QList<test::ScriptedServer::Exchange>& exchanges) {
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
    test::ScriptedServer server("+OK POP3 ready\r\n",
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
