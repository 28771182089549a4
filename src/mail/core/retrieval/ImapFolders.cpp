#include "retrieval/ImapFolders.h"

#include "accounts/AccountDirectories.h"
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

// In the account directory: the mailboxes the server listed last, one name a line, so that those
// it no longer lists can be told from folders that only ever were local.
constexpr char kListedMailboxesFile[] = ".imap-mailboxes";
// In the account directory: those of them that the last listing lacked, one name a line. A folder
// goes only when two listings in a row lack its mailbox, so one short answer removes nothing.
constexpr char kMissingMailboxesFile[] = ".imap-mailboxes-missing";
// The mailboxes made on every IMAP server, besides the Inbox and the sent mailbox.
constexpr const char* kStandardMailboxes[] = {kJunkDirName, kImapDraftsDirName};
// Sent mail goes here where the server marks no mailbox \Sent.
constexpr char kDefaultSentMailbox[] = "Sent";

bool sameMailbox(const QString& a, const QString& b) {
    const bool inbox = a.compare(QLatin1String(kImapInboxName), Qt::CaseInsensitive) == 0;
    return inbox ? b.compare(a, Qt::CaseInsensitive) == 0 : a == b;
}

// The Inbox, the standard mailboxes and the sent mailbox are never removed here: they are made
// again at every listing.
bool isStandardMailbox(const QString& name, const QString& sentMailbox) {
    if (sameMailbox(QString::fromLatin1(kImapInboxName), name) ||
        (!sentMailbox.isEmpty() && name == sentMailbox))
        return true;
    return std::any_of(std::begin(kStandardMailboxes), std::end(kStandardMailboxes),
                       [&name](const char* standard) { return name == QLatin1String(standard); });
}

QStringList readNames(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool containsMailbox(const QStringList& names, const QString& name) {
    return std::any_of(names.begin(), names.end(),
                       [&name](const QString& n) { return sameMailbox(n, name); });
}

} // namespace

VanishedMailboxes DropVanishedMailboxes(const QString& accountDirectory, const std::vector<QString>& names) {
    VanishedMailboxes outcome;
    if (names.empty())
        return outcome; // an empty list (a passing fault of the server, perhaps) changes nothing
    const QString listFile = JoinPath(accountDirectory, QString::fromLatin1(kListedMailboxesFile));
    const QString missingFile = JoinPath(accountDirectory, QString::fromLatin1(kMissingMailboxesFile));
    const QStringList previous = readNames(listFile);
    const QStringList missedBefore = readNames(missingFile);
    const QString sentMailbox = ImapSentMailbox(accountDirectory);
    QStringList listed(names.begin(), names.end());
    QStringList missing;
    for (const QString& gone : previous) {
        if (isStandardMailbox(gone, sentMailbox) || containsMailbox(listed, gone))
            continue;
        const QString path = ResolveEntry(accountDirectory, CleanFileName(gone).trimmed());
        if (!QFileInfo(path).isDir() || !sameMailbox(ImapMailboxOfDirectory(path), gone))
            continue;
        // Only ever to the trash, where it can be had back; where there is none it stays, and is
        // tried again at the next listing.
        if (containsMailbox(missedBefore, gone) && QFile::moveToTrash(path)) {
            ++outcome.removed;
            continue;
        }
        listed << gone;
        missing << gone;
    }
    ReplaceFile(listFile, listed.join(u'\n').toUtf8());
    if (missing.isEmpty())
        QFile::remove(missingFile);
    else
        ReplaceFile(missingFile, missing.join(u'\n').toUtf8());
    outcome.missing = int(missing.size());
    return outcome;
}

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
    for (const char* standard : kStandardMailboxes)
        session.CreateMailbox(QString::fromLatin1(standard)); // most exist already
    std::vector<QString> names;
    const std::optional<QString> sent = ChooseSentMailbox(session, accountDirectory, &names);
    if (!sent) {
        outcome.error = session.error();
        return outcome;
    }
    VanishedMailboxes vanished = DropVanishedMailboxes(accountDirectory, names);
    outcome.removed = vanished.removed;
    if (vanished.missing > 0) { // listed again, so that a mailbox removed elsewhere goes now
        std::vector<QString> again;
        if (session.ListMailboxes(again)) {
            names = std::move(again);
            outcome.removed += DropVanishedMailboxes(accountDirectory, names).removed;
        }
    }
    for (const QString& name : names) {
        bool made = false;
        ImapFolderOfMailbox(accountDirectory, name, &made);
        outcome.added += made;
    }
    return outcome;
}

QString ImapFolderOfMailbox(const QString& accountDirectory, const QString& mailbox, bool* made) {
    *made = false;
    const QString local = CleanFileName(mailbox).trimmed();
    if (local.isEmpty() || local == u"." || local == u"..")
        return {};
    const QString path = ResolveEntry(accountDirectory, local);
    if (QFileInfo(path).isDir())
        return path;
    if (!MakePrivateDirectory(path))
        return {};
    *made = true;
    if (QFileInfo(path).fileName() != mailbox)
        ReplaceFile(JoinPath(path, QString::fromLatin1(kImapMailboxNameFile)), mailbox.toUtf8());
    return path;
}

std::optional<QString> ChooseSentMailbox(mailkit::ImapSession& session, const QString& accountDirectory,
                                         std::vector<QString>* listed) {
    std::vector<QString> names;
    QString marked;
    if (!session.ListMailboxes(names, &marked))
        return std::nullopt;
    const QString sent = marked.isEmpty() ? QString::fromLatin1(kDefaultSentMailbox) : marked;
    if (!containsMailbox(QStringList(names.begin(), names.end()), sent) && session.CreateMailbox(sent))
        names.push_back(sent);
    if (ImapSentMailbox(accountDirectory) != sent)
        ReplaceFile(JoinPath(accountDirectory, QString::fromLatin1(kImapSentMailboxFile)), sent.toUtf8());
    if (listed)
        *listed = std::move(names);
    return sent;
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
    return ImapMailboxOfDirectory(folder.path);
}

} // namespace quill
