/*
 * Downloads one POP3 account's new mail and files it. The record of stored ids is loaded before
 * the server is contacted, then the server's listing is walked one message at a time: fetch to a
 * temporary file, choose a folder, record the id, move the file in with its row, and only then
 * delete the server's copy. Each step relies on the one before it, so a failure leaves the loop
 * with the server still holding whatever was not stored. The outcome carries both the count stored
 * so far and the error text.
 */
#include "retrieval/Pop3Receive.h"

#include "accounts/AccountDirectories.h"
#include "contacts/ContactStore.h"
#include "filtering/RuleMatcher.h"

#include "app/DataRoot.h"
#include "app/StringTable.h"
#include "mailkit/MailMessage.h"
#include "mailkit/Pop3Client.h"
#include "retrieval/ServerEndpoints.h"
#include "retrieval/StoredUidls.h"
#include "retrieval/WorkerMessages.h"
#include "store/FolderIndex.h"
#include "store/FolderTree.h"
#include "store/IncomingFiles.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <unistd.h>

namespace quill {

namespace {

// Files a crashed pass left half-written; no pass writes them now (passes exclude each other).
// The folder a message goes to: the folder of the first rule that matches it (the folder the rule
// was made with, else the account's folder of that name), or the Inbox when that folder is gone;
// else the account's junk folder when the sender is blocked; else the account's Inbox.
QString destinationFolder(const ReceiveContext& context, const ACCOUNT_INFO& account,
                          const mailkit::MailMessage& message, const QString& inboxPath) {
    // A matching rule settles the matter: even when its folder is gone the blocked-sender test
    // below is not reached, so a rule can keep a blocked sender's mail out of junk.
    if (const std::optional<RULE_INFO> rule =
            MatchingRule(context.rules, account.accountName, RuleFieldsOf(message))) {
        MAIL_FOLDER folder = FindFolderByPath(context.folders, rule->destinationPath);
        if (folder.level < 0)
            folder = FindFolder(context.folders, account.accountName, rule->destinationFolder);
        // The folder list is a copy from the start of the pass, so the directory is also looked
        // for on disk; a folder removed since then would still be listed.
        return folder.level >= 0 && QFileInfo(folder.path).isDir() ? folder.path : inboxPath;
    }
    if (context.contacts && context.contacts->IsBlockedSender(message.FromAddress())) {
        const MAIL_FOLDER junk =
            FindFolder(context.folders, account.accountName, QLatin1String(kJunkDirName));
        // Without a usable junk folder the message falls through to the Inbox rather than being
        // dropped.
        if (junk.level >= 0 && QFileInfo(junk.path).isDir())
            return junk.path;
    }
    return inboxPath;
}

QString connectionError(const mailkit::Pop3Client& client, const ACCOUNT_INFO& account) {
    if (client.loginRefused())
        return LoadText(151);
    if (client.tlsMissing()) // names the server itself
        return client.error();
    // Other failures do not name the server themselves, so the account's host is put in front of
    // the client's text.
    return QStringLiteral("%1: %2").arg(account.pop3Server.trimmed(), client.error());
}

} // namespace

AccountOutcome ReceivePop3Account(const ACCOUNT_INFO& account, const QString& password,
                                  const ReceiveContext& context) {
    AccountOutcome outcome;
    outcome.account = account.accountName;
    const MAIL_FOLDER inbox =
        FindFolder(context.folders, account.accountName, QString::fromLatin1(kInboxDirName));
    const QString accountDirectory = AccountDirectory(context.dataRoot, account);
    // Tested before any network work, so nothing is fetched that could not be stored. The login
    // stays NotTried, which tells receivePop3 that the password was not judged.
    if (inbox.level < 0 || accountDirectory.isEmpty() || !QFileInfo(inbox.path).isDir()) {
        outcome.error =
            QCoreApplication::translate("quill::Receive", "The account \"%1\" has no Inbox folder.")
                .arg(account.accountName);
        return outcome;
    }
    StoredUidls stored(accountDirectory);
    // An unreadable record must end the account's work: taken as empty, it would make every
    // message left on the server look new and store it again.
    if (!stored.load()) {
        outcome.error = QCoreApplication::translate("quill::Receive", "Cannot read %1; nothing was received.")
                            .arg(stored.path());
        return outcome;
    }
    // Must come before the first MakeIncomingFile below. It relies on the receive lock held by
    // ReceiveAllAccounts; without it, the file another pass is still writing could be removed.
    RemoveIncomingLeftovers(inbox.path);

    mailkit::ServerEndpoint endpoint = Pop3EndpointOf(account, password, context.trust);
    endpoint.stallTimeoutSeconds = context.stallTimeoutSeconds;
    mailkit::Pop3Client client(endpoint, account.pop3AuthMethod != 0);
    std::vector<mailkit::Pop3Listing> listing;
    if (!client.List(listing)) {
        outcome.error = connectionError(client, account);
        // Only a refusal is noted; after an unreachable server the login stays NotTried, so a
        // typed password is not forgotten for a network fault.
        if (client.loginRefused())
            outcome.login = AccountOutcome::Login::Refused;
        return outcome;
    }
    outcome.login = AccountOutcome::Login::Accepted;
    QSet<QByteArray> onServer;
    qint64 bytesToFetch = 0;
    for (const mailkit::Pop3Listing& m : listing) {
        onServer.insert(m.uidl);
        // Only messages still to be downloaded count towards progress. With sizes 100, 200 and 300
        // and the second already stored, the total is 400. A message without an id cannot be
        // recognised, so it counts as new.
        if (m.uidl.isEmpty() || !stored.contains(m.uidl))
            bytesToFetch += m.size;
    }
    qint64 bytesFetched = 0;
    const auto report = [&](qint64 inMessage) {
        // Continuing that example, 200 bytes into the third message gives (100 + 200) / 400, or 75
        // percent. The cap covers a message longer than its listed size, and the zero test avoids
        // a division by zero.
        if (context.messages && bytesToFetch > 0)
            emit context.messages->progress(
                int(std::min(100.0, 100.0 * double(bytesFetched + inMessage) / double(bytesToFetch))));
    };

    for (const mailkit::Pop3Listing& m : listing) {
        if (!m.uidl.isEmpty() && stored.contains(m.uidl)) {
            // Stored by an earlier pass that ended before the server removed it.
            if (!account.leaveOnServer && !client.Delete(m.number)) {
                outcome.error = connectionError(client, account);
                break;
            }
            continue;
        }
        int fd = -1;
        const QString incoming = MakeIncomingFile(inbox.path, &fd);
        if (incoming.isEmpty()) {
            outcome.error = QCoreApplication::translate("quill::Receive", "Cannot write into the folder %1.")
                                .arg(inbox.path);
            break;
        }
        QFile file;
        file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        const bool fetched = client.Retrieve(m.number, file, report);
        // flush hands QFile's own buffer to the system and fsync then asks for it to be put on
        // disk, so the order matters. Both must precede close, which also closes fd, and the
        // deletion of the server's copy.
        const bool written = file.flush() && ::fsync(fd) == 0;
        file.close();
        if (!fetched || !written) {
            QFile::remove(incoming);
            outcome.error =
                fetched ? QCoreApplication::translate("quill::Receive", "Cannot write into the folder %1.")
                              .arg(inbox.path)
                        : connectionError(client, account);
            break;
        }
        // The listed size is added, not the bytes that arrived, so that the sum ends exactly at
        // bytesToFetch.
        bytesFetched += m.size;

        mailkit::MailMessage message;
        message.LoadEml(incoming);
        const QString folder = destinationFolder(context, account, message, inbox.path);
        MAIL_INFO row = BuildRow(message, incoming);
        // The row built from the file is set to the state of a newly arrived message: unread,
        // unflagged and with no IMAP uid.
        row.read = 0;
        row.flagged = 0;
        row.imapUid = -1;
        // A name no file has yet; its id is recorded with it before the file enters the folder.
        QString name = message.Pop3FileName();
        for (int attempt = 0; attempt < 5 && QFileInfo::exists(JoinPath(folder, name)); ++attempt)
            name = message.Pop3FileName();
        // When the id cannot be recorded the file has not entered the folder yet, so removing the
        // temporary file is enough; the server still has the message.
        if (!stored.add(m.uidl, JoinPath(folder, name))) {
            QFile::remove(incoming);
            outcome.error =
                QCoreApplication::translate("quill::Receive", "Cannot write %1.").arg(stored.path());
            break;
        }
        // Both earlier steps are undone. If the id stayed recorded, the next pass would take the
        // message as stored and, unless copies are left, delete it on the server.
        if (!AddMessageFile(incoming, folder, name, row)) {
            QFile::remove(incoming);
            stored.forget(m.uidl);
            outcome.error =
                QCoreApplication::translate("quill::Receive", "Cannot write into the folder %1.").arg(folder);
            break;
        }
        ++outcome.received;
        if (context.messages)
            emit context.messages->appendMail(folder, row);
        // The message is already counted and its id recorded, so a failed deletion loses nothing:
        // the next pass skips the download and only tries the deletion again.
        if (!account.leaveOnServer && !client.Delete(m.number)) {
            outcome.error = connectionError(client, account);
            break;
        }
    }
    // Every id the server listed stays; ids it no longer lists are forgotten.
    if (!stored.keepOnly(onServer) && !outcome.error)
        outcome.error = QCoreApplication::translate("quill::Receive", "Cannot write %1.").arg(stored.path());
    // The first failure is the one reported; trouble writing the record shows only when the loop
    // ended without an error.
    return outcome;
}

} // namespace quill
