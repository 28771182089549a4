// The IMAP folder download against a server that answers with bytes chosen by the fuzzer after a
// valid greeting (answers split at NUL bytes; "$TAG" becomes the tag of the command answered). No
// crash, no hang, and every message stored is bytes the server sent whole.
#include "FuzzSupport.h"
#include "ScriptedServer.h"
#include "accounts/AccountInfo.h"
#include "retrieval/ImapSync.h"
#include "store/MailFolder.h"

#include <QDirIterator>

using namespace quill;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString root = fuzz::scratchFolder() + "/imap";
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/Mirror/INBOX");
    test::ScriptedServer server("* OK IMAP4rev1 ready\r\n",
                                QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0'));
    ACCOUNT_INFO account;
    account.accountName = "Mirror";
    account.emailAddress = "anna@example.com";
    account.accountType = 1;
    account.imapServer = "127.0.0.1";
    account.imapPort = QString::number(server.port());
    account.imapUser = "anna";
    account.imapPassword = "secret";
    MAIL_FOLDER inbox;
    inbox.dirName = "INBOX";
    inbox.title = "INBOX";
    inbox.path = root + "/Mirror/INBOX";
    inbox.account = "Mirror";
    inbox.isImap = true;
    ReceiveContext context;
    context.dataRoot = root;
    context.accounts = {account};
    context.folders = {inbox};
    context.stallTimeoutSeconds = 2;
    SynchroniseImapFolder(account, inbox, size % 2 ? ImapSyncMode::Full : ImapSyncMode::Download, context);
    server.stop();

    QDirIterator it(root, {"*.eml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile stored(it.next());
        stored.open(QIODevice::ReadOnly);
        const QByteArray bytes = stored.readAll();
        bool sent = false;
        for (const auto& exchange : server.exchanges())
            sent |= exchange.answer.contains(bytes);
        FUZZ_CHECK(!bytes.isEmpty() && sent, stored.fileName() + ": " + QString::fromLatin1(bytes.left(200)));
    }
    return 0;
}
