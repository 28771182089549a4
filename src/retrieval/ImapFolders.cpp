#include "retrieval/ImapFolders.h"

#include "app/DataRoot.h"
#include "archive/FileReplacement.h"
#include "mailkit/ImapSession.h"
#include "retrieval/ServerEndpoints.h"
#include "store/StoreLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quill {

namespace {
constexpr char kMailboxNameFile[] = ".imap-mailbox";
} // namespace

ImapFolderListOutcome MirrorImapMailboxes(const ACCOUNT_INFO& account, const QString& dataRoot,
                                          const ServerTrust& trust) {
    ImapFolderListOutcome outcome;
    const QString accountDirectory = AccountDirectory(dataRoot, account);
    if (accountDirectory.isEmpty() || !MakePrivatePath(accountDirectory)) {
        outcome.error = QStringLiteral("%1: no folder for this account").arg(account.accountName);
        return outcome;
    }
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect()) {
        outcome.error = session.error();
        return outcome;
    }
    for (const char* standard : {"Junk E-mail", "Draft", "Sent Items"})
        session.CreateMailbox(QString::fromLatin1(standard)); // most exist already
    std::vector<QString> names;
    if (!session.ListMailboxes(names)) {
        outcome.error = session.error();
        return outcome;
    }
    for (const QString& name : names) {
        QString local = CleanFileName(name).trimmed();
        if (local.isEmpty() || local == u"." || local == u"..")
            continue;
        const QString path = ResolveEntry(accountDirectory, local);
        if (QFileInfo(path).isDir())
            continue;
        if (!MakePrivateDirectory(path))
            continue;
        ++outcome.added;
        if (QFileInfo(path).fileName() != name) {
            ReplaceFile(JoinPath(path, QString::fromLatin1(kMailboxNameFile)), name.toUtf8());
        }
    }
    return outcome;
}

std::optional<QString> ImapCreateFolder(const ACCOUNT_INFO& account, const QString& name,
                                        const QString& dataRoot, const ServerTrust& trust) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect() || !session.CreateMailbox(name))
        return session.error();
    session.Disconnect();
    MirrorImapMailboxes(account, dataRoot, trust);
    return std::nullopt;
}

std::optional<QString> ImapDeleteFolder(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                        const ServerTrust& trust, bool* localLeft) {
    mailkit::ImapSession session(ImapEndpointOf(account, trust));
    if (!session.Connect() || !session.DeleteMailbox(ImapMailboxOf(folder)))
        return session.error();
    const bool removed = QDir(folder.path).removeRecursively();
    if (localLeft)
        *localLeft = !removed;
    return std::nullopt;
}

QString ImapMailboxOf(const MAIL_FOLDER& folder) {
    QFile file(JoinPath(folder.path, QString::fromLatin1(kMailboxNameFile)));
    if (file.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(file.readAll());
        if (!name.isEmpty())
            return name;
    }
    return folder.dirName;
}

} // namespace quill
