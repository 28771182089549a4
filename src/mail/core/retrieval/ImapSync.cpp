#include "retrieval/ImapSync.h"

#include "app/DataRoot.h"
#include "archive/FileReplacement.h"
#include "mailkit/ImapSession.h"
#include "mailkit/MailMessage.h"
#include "retrieval/FetchedQueue.h"
#include "retrieval/ImapFolders.h"
#include "retrieval/PassLock.h"
#include "retrieval/ServerEndpoints.h"
#include "retrieval/WorkerMessages.h"
#include "store/FolderIndex.h"
#include "store/IncomingFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstdlib>
#include <thread>
#include <unistd.h>

namespace quill {

namespace {

constexpr char kUidValidityFileName[] = ".imap-uidvalidity";
// Fetched messages waiting to be stored, at most (one message always fits).
constexpr qsizetype kQueueBytes = 16 * 1024 * 1024;

std::optional<uint32_t> storedUidValidity(const QString& folder) {
    QFile file(JoinPath(folder, QString::fromLatin1(kUidValidityFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool ok = false;
    const uint32_t value = file.readAll().trimmed().toUInt(&ok);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

bool storeUidValidity(const QString& folder, uint32_t value) {
    return ReplaceFile(JoinPath(folder, QString::fromLatin1(kUidValidityFileName)),
                       QByteArray::number(value) + '\n');
}

// Writes one message into a new private file of the folder; empty when that failed.
QString writeIncoming(const QString& folder, const QByteArray& message) {
    int fd = -1;
    const QString incoming = MakeIncomingFile(folder, &fd);
    if (fd < 0)
        return {};
    qsizetype done = 0;
    while (done < message.size()) {
        const ssize_t n = ::write(fd, message.constData() + done, size_t(message.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == message.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        QFile::remove(incoming);
        return {};
    }
    return incoming;
}

// Removes the local copies of a folder whose mailbox the server renumbered.
void forgetLocalCopies(const QString& folder, std::vector<MAIL_INFO>& rows) {
    for (const MAIL_INFO& row : rows)
        if (row.imapUid >= 0)
            QFile::remove(row.filePath);
    RemoveRows(rows, folder);
    rows.clear();
}

// Stores messages fetched from the server in the folder, their rows appended in one write. False
// (with the error set) when the folder cannot be written.
bool storeFetched(const std::vector<FetchedQueue::Item>& items, const QString& folder,
                  const QHash<uint32_t, QString>& flagsOf, const QSet<QString>& filesWithoutUid,
                  std::vector<RowState>& lostUids, ImapSyncOutcome& outcome, const ReceiveContext& context) {
    std::vector<ReadyMessage> ready;
    bool written = true;
    for (const FetchedQueue::Item& item : items) {
        const QString name = ImapMessageFileName(item.bytes, item.uid);
        const QString path = JoinPath(folder, name);
        if (QFileInfo::exists(path)) { // the same message under the same UID: already here
            if (filesWithoutUid.contains(name.toLower()))
                lostUids.push_back({path, std::nullopt, std::nullopt, int32_t(item.uid)});
            continue;
        }
        const QString incoming = writeIncoming(folder, item.bytes);
        if (incoming.isEmpty()) {
            written = false;
            break;
        }
        mailkit::MailMessage message;
        message.LoadFromBytes(item.bytes);
        MAIL_INFO row = BuildRow(message, incoming);
        row.read = flagsOf.value(item.uid).contains(QStringLiteral("seen")) ? 1 : 0;
        row.flagged = 0;
        row.imapUid = int32_t(item.uid);
        ready.push_back({incoming, name, row});
    }
    written = AddMessageFiles(ready, folder) && written;
    for (const ReadyMessage& message : ready) {
        if (!message.added) {
            QFile::remove(message.readyFile);
            continue;
        }
        ++outcome.fetched;
        if (!message.row.read)
            ++outcome.newUnseen;
        if (context.messages)
            emit context.messages->appendMail(folder, message.row);
    }
    if (!written)
        outcome.error =
            QCoreApplication::translate("quill::Receive", "Cannot write into the folder %1.").arg(folder);
    return written;
}

} // namespace

QString ImapMessageFileName(const QByteArray& message, uint32_t uid) {
    qsizetype end = message.indexOf("\r\n\r\n");
    if (end < 0)
        end = message.indexOf("\n\n");
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(end < 0 ? message : message.left(end));
    md5.addData("\nUID " + QByteArray::number(uid));
    return QString::fromLatin1(md5.result().toHex()) + QStringLiteral(".eml");
}

ImapSyncOutcome SynchroniseImapFolder(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                      ImapSyncMode mode, const ReceiveContext& context) {
    PassLock lock(context.dataRoot);
    if (!lock.held()) {
        ImapSyncOutcome refused;
        refused.error = QCoreApplication::translate(
            "quill::Receive", "Other mail work is running; try again when it has ended.");
        return refused;
    }
    return SynchroniseImapFolderLocked(account, folder, mode, context);
}

ImapSyncOutcome SynchroniseImapFolderLocked(const ACCOUNT_INFO& account, const MAIL_FOLDER& folder,
                                            ImapSyncMode mode, const ReceiveContext& context) {
    ImapSyncOutcome outcome;
    if (!MakePrivatePath(folder.path)) {
        outcome.error = QCoreApplication::translate("quill::Receive", "Cannot write into the folder %1.")
                            .arg(folder.path);
        return outcome;
    }
    RemoveIncomingLeftovers(folder.path);
    // Also the rows of files a crash or a rebuild left without their UID: a fetch gives it back.
    std::vector<MAIL_INFO> rows;
    OpenFolderIndex(rows, folder.path);

    mailkit::ServerEndpoint endpoint = ImapEndpointOf(account, context.trust);
    endpoint.stallTimeoutSeconds = context.stallTimeoutSeconds;
    mailkit::ImapSession session(endpoint);
    session.setCancel(context.cancel);
    if (!session.Connect()) {
        outcome.error = session.error();
        return outcome;
    }
    uint32_t validity = 0;
    if (!session.SelectMailbox(ImapMailboxOf(folder), &validity)) {
        outcome.error = session.error();
        return outcome;
    }
    const std::optional<uint32_t> known = storedUidValidity(folder.path);
    if (known && *known != validity) {
        // The server numbers this mailbox afresh: old and new UIDs must not mix.
        forgetLocalCopies(folder.path, rows);
        mode = ImapSyncMode::Download;
    }

    // New messages are those above the highest UID stored: UIDs only grow within one UIDVALIDITY,
    // whatever date a message claims.
    std::optional<uint32_t> above;
    if (mode == ImapSyncMode::Incremental) {
        for (const MAIL_INFO& row : rows)
            if (row.imapUid >= 0)
                above = std::max(above.value_or(0), uint32_t(row.imapUid));
    }
    std::vector<uint32_t> uids;
    if (!session.Search(above, uids)) {
        outcome.error = session.error();
        return outcome;
    }
    std::vector<mailkit::ImapFlags> flags;
    if (!session.FetchFlags(uids, flags)) {
        outcome.error = session.error();
        return outcome;
    }
    QHash<uint32_t, QString> flagsOf;
    for (const mailkit::ImapFlags& f : flags)
        flagsOf.insert(f.uid, f.flags.toLower());

    // A file is named after its UID, so its row holds that UID or, after a rebuild, none.
    QSet<int32_t> localUids;
    QSet<QString> filesWithoutUid;
    for (const MAIL_INFO& row : rows) {
        localUids.insert(row.imapUid);
        if (row.imapUid < 0)
            filesWithoutUid.insert(QFileInfo(row.filePath).fileName().toLower());
    }
    std::vector<uint32_t> wanted;
    for (uint32_t uid : uids)
        if (!localUids.contains(int32_t(uid)))
            wanted.push_back(uid);

    // The network and the disk overlap: one thread fetches while this one stores.
    FetchedQueue queue(kQueueBytes);
    std::vector<RowState> lostUids;
    bool fetchedAll = false;
    std::thread fetcher([&] {
        fetchedAll = session.FetchMessages(
            wanted, [&](uint32_t uid, const QByteArray& bytes) { return queue.push(uid, bytes); });
        queue.finish();
    });
    for (std::vector<FetchedQueue::Item> items = queue.take(); !items.empty(); items = queue.take()) {
        if (!storeFetched(items, folder.path, flagsOf, filesWithoutUid, lostUids, outcome, context)) {
            queue.stop();
            break;
        }
        if (context.messages)
            emit context.messages->progress(int(outcome.fetched * 100 / std::max<size_t>(wanted.size(), 1)));
    }
    fetcher.join();
    if (!SetRowStates(lostUids, folder.path) && !outcome.error)
        outcome.error = QCoreApplication::translate("quill::Receive", "Cannot write into the folder %1.")
                            .arg(folder.path);
    if (!fetchedAll && !outcome.error)
        outcome.error = session.error();

    // A full synchronisation removes the copies of messages gone from the server or marked deleted
    // (never on an empty answer, which may be a server's passing fault).
    if (fetchedAll && mode == ImapSyncMode::Full && !uids.empty() && !(context.cancel && *context.cancel)) {
        const QSet<uint32_t> onServer(uids.begin(), uids.end());
        std::vector<MAIL_INFO> gone;
        for (const MAIL_INFO& row : rows)
            if (row.imapUid >= 0 &&
                (!onServer.contains(uint32_t(row.imapUid)) ||
                 flagsOf.value(uint32_t(row.imapUid)).contains(QStringLiteral("deleted"))))
                gone.push_back(row);
        if (RemoveRows(gone, folder.path))
            for (const MAIL_INFO& row : gone)
                QFile::remove(row.filePath);
    }
    if (!storeUidValidity(folder.path, validity) && !outcome.error)
        outcome.error = QCoreApplication::translate("quill::Receive", "Cannot write into the folder %1.")
                            .arg(folder.path);
    if (context.messages)
        emit context.messages->folderUnreadChanged(folder.path, CountUnreadInFolder(folder.path));
    return outcome;
}

} // namespace quill
