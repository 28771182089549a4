#include "retrieval/ImapFolders.h"

#include "app/DataRoot.h"
#include "archive/FileReplacement.h"
#include "mailkit/ImapSession.h"
#include "retrieval/ServerEndpoints.h"
#include "store/StoreLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace quill {

namespace {

// In a folder whose directory name is not its mailbox's name: the mailbox's name.
constexpr char kMailboxNameFile[] = ".imap-mailbox";
// In the account directory: the mailboxes the server listed last, one name a line, so that those
// it no longer lists can be told from folders that only ever were local.
constexpr char kListedMailboxesFile[] = ".imap-mailboxes";

QString mailboxOfDirectory(const QString& path) {
    QFile file(JoinPath(path, QString::fromLatin1(kMailboxNameFile)));
    if (file.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(file.readAll());
        if (!name.isEmpty())
            return name;
    }
    return QFileInfo(path).fileName();
}

bool sameMailbox(const QString& a, const QString& b) {
    const bool inbox = a.compare(QLatin1String("INBOX"), Qt::CaseInsensitive) == 0;
    return inbox ? b.compare(a, Qt::CaseInsensitive) == 0 : a == b;
}

// The local folders of mailboxes listed last time and not now go to the trash: removed elsewhere,
// their copies are of messages the server no longer has. An empty list (a passing fault of the
// server, perhaps) removes nothing, nor does it touch a special folder.
int dropVanishedMailboxes(const QString& accountDirectory, const std::vector<QString>& names) {
    const QString listFile = JoinPath(accountDirectory, QString::fromLatin1(kListedMailboxesFile));
    QFile file(listFile);
    QStringList previous;
    if (file.open(QIODevice::ReadOnly))
        previous = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    int removed = 0;
    QStringList listed;
    for (const QString& name : names)
        listed << name;
    for (const QString& gone : std::as_const(previous)) {
        if (names.empty() || IsSpecialFolder(gone) ||
            std::any_of(names.begin(), names.end(),
                        [&gone](const QString& n) { return sameMailbox(n, gone); }))
            continue;
        const QString path = ResolveEntry(accountDirectory, CleanFileName(gone).trimmed());
        if (!QFileInfo(path).isDir() || !sameMailbox(mailboxOfDirectory(path), gone))
            continue;
        // Only ever to the trash, where it can be had back; where there is none it stays, and is
        // tried again at the next listing.
        if (QFile::moveToTrash(path))
            ++removed;
        else
            listed << gone;
    }
    if (!names.empty())
        ReplaceFile(listFile, listed.join(u'\n').toUtf8());
    return removed;
}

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
    outcome.removed = dropVanishedMailboxes(accountDirectory, names);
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
