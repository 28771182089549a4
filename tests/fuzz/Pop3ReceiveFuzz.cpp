// The POP3 receive pass against a server that answers with bytes chosen by the fuzzer after a
// valid greeting (the answers are the input split at NUL bytes). No crash, no hang, and nothing
// stored as a message unless the server sent it whole as the answer to a RETR.
#include "FuzzSupport.h"
#include "ScriptedServer.h"
#include "accounts/AccountInfo.h"
#include "retrieval/Pop3Receive.h"
#include "store/MailFolder.h"

#include <QDirIterator>

using namespace quill;

namespace {

// The messages the server sent whole: the body of each "+OK" answer to RETR up to its ending
// line ".", with the dot-stuffing undone.
QList<QByteArray> wholeMessages(const QList<fuzz::ScriptedServer::Exchange>& exchanges) {
    QList<QByteArray> messages;
    for (const auto& exchange : exchanges) {
        if (!exchange.command.toUpper().startsWith("RETR") || !exchange.answer.startsWith("+OK"))
            continue;
        const qsizetype start = exchange.answer.indexOf("\r\n");
        const qsizetype end = exchange.answer.indexOf("\r\n.\r\n", start);
        if (start < 0 || end < 0)
            continue;
        QByteArray body = exchange.answer.mid(start + 2, end + 2 - (start + 2));
        body.replace("\r\n..", "\r\n.");
        if (body.startsWith(".."))
            body.remove(0, 1);
        messages << body;
    }
    return messages;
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

    const QList<QByteArray> sent = wholeMessages(server.exchanges());
    QDirIterator it(root, {"*.eml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile stored(it.next());
        stored.open(QIODevice::ReadOnly);
        const QByteArray bytes = stored.readAll();
        FUZZ_CHECK(sent.contains(bytes), stored.fileName() + ": " + QString::fromLatin1(bytes.left(200)));
    }
    return 0;
}
