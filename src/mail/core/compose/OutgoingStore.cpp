/*
 * Stores a composed message as an .eml file in an account's Outbox or drafts folder and enters it
 * in the folder's index. StoreComposedMessage finds the folder, turns the message into
 * OutgoingParts, builds the header and writes everything to a file from MakeIncomingFile; after
 * the sync to disk, AddMessageFile is given that file with its final name and index row. The
 * header is built before the file because it is written into it and also feeds the file name.
 * Failures come back as text in the result's `error`, with `stored` left false.
 */
#include "compose/OutgoingStore.h"

#include "accounts/AccountDirectories.h"
#include "app/DataRoot.h"
#include "compose/OutgoingWriter.h"
#include "mailkit/AddressParsing.h"
#include "store/FolderIndex.h"
#include "store/IncomingFiles.h"
#include "store/StoreLayout.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <unistd.h>

namespace quill {

namespace {

OutgoingParts partsOf(StoreKind kind, const ComposedMessage& message, const ACCOUNT_INFO& account) {
    OutgoingParts parts;
    // A draft carries the account name, and so does an Outbox message when the account has no
    // display name. The reply address is likewise used for the Outbox alone.
    const QString shownName = kind == StoreKind::Outbox && !account.displayName.isEmpty()
                                  ? account.displayName
                                  : account.accountName;
    parts.from = {shownName, account.emailAddress};
    if (kind == StoreKind::Outbox && !account.replyAddress.isEmpty())
        parts.replyTo = mailkit::MailAddress{shownName, account.replyAddress};
    parts.to = mailkit::ParseRecipients(message.to);
    parts.cc = mailkit::ParseRecipients(message.cc);
    parts.bcc = mailkit::ParseRecipients(message.bcc);
    parts.subject = message.subject;
    parts.html = message.htmlMode;
    if (message.htmlMode) {
        // The body and the picture list belong together and must come from one result:
        // WriteOutgoingMessage writes these pictures beside this body, under their content ids.
        EmbeddedBody embedded = EmbedReferencedImages(message.body, message.embeddable);
        parts.body = std::move(embedded.html);
        parts.related = std::move(embedded.related);
    } else {
        parts.body = message.body;
    }
    parts.attachments = message.attachments;
    parts.highPriority = message.highPriority;
    // The moment of storing, which for the Outbox comes before the sending.
    parts.date = QDateTime::currentDateTime();
    return parts;
}

// 32 hexadecimal digits from the header, the time and a steady clock, so that two messages made in
// the same second, even with the same header, get different names.
QString newFileName(const QByteArray& header) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const QString seed = QStringLiteral("0x%1").arg(ticks) + QString::fromUtf8(header) +
                         QTime::currentTime().toString(QStringLiteral("HHmmss"));
    QByteArray utf16le;
    // The digest runs over UTF-16 units with the low byte first: "0" (0x0030) adds the bytes 30
    // 00.
    for (const QChar c : seed) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
    }
    return QString::fromLatin1(QCryptographicHash::hash(utf16le, QCryptographicHash::Md5).toHex()) +
           QLatin1String(".eml");
}

} // namespace

QString ComposedMessageFolder(StoreKind kind, const ACCOUNT_INFO& account, const QString& dataRoot) {
    const QString accountDir = AccountDirectory(dataRoot, account);
    if (accountDir.isEmpty())
        return {};
    // The Outbox is settled first, so the account type matters for drafts alone.
    const char* name = kind == StoreKind::Outbox  ? kOutboxDirName
                       : account.accountType == 1 ? kImapDraftsDirName
                                                  : kDraftsDirName;
    return ResolveEntry(accountDir, QString::fromLatin1(name));
}

StoredMessage StoreComposedMessage(StoreKind kind, const ComposedMessage& message,
                                   const ACCOUNT_INFO& account, const QString& dataRoot) {
    StoredMessage result;
    result.folderPath = ComposedMessageFolder(kind, account, dataRoot);
    // An empty path means no directory was found for the account. The folder is not created here.
    if (result.folderPath.isEmpty() || !QFileInfo(result.folderPath).isDir()) {
        result.error = QCoreApplication::translate("quill::Compose",
                                                   "The folder \"%1\" of the account \"%2\" does not exist.")
                           .arg(QFileInfo(result.folderPath).fileName(), account.accountName);
        return result;
    }
    const OutgoingParts parts = partsOf(kind, message, account);
    // The header announces this boundary and the body is divided by it, so one value goes to both
    // calls.
    const QByteArray boundary = NewBoundary();
    const QByteArray header = OutgoingHeaderBlock(parts, boundary);

    int fd = -1;
    const QString ready = MakeIncomingFile(result.folderPath, &fd);
    if (ready.isEmpty()) {
        result.error =
            QCoreApplication::translate("quill::Compose", "The message cannot be written into \"%1\": %2")
                .arg(result.folderPath, QString::fromLocal8Bit(strerror(errno)));
        return result;
    }
    QFile file;
    // The file object takes over the descriptor and closes it. flush() must come before fsync():
    // the first hands Qt's buffered bytes to the system, the second forces them to disk, and in
    // the other order the last bytes could be missed. The chain stops at the first step that
    // fails.
    const bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                         WriteOutgoingMessage(parts, header, boundary, file, &result.error) && file.flush() &&
                         ::fsync(fd) == 0;
    // An error text already set by WriteOutgoingMessage is more exact, naming for example the
    // attachment that could not be read, so it is kept.
    if (!written && result.error.isEmpty())
        result.error =
            QCoreApplication::translate("quill::Compose", "The message cannot be written into \"%1\": %2")
                .arg(result.folderPath, file.errorString());
    file.close();
    if (!written) {
        QFile::remove(ready);
        return result;
    }
    MAIL_INFO row = BuildRow(ready);
    // These three fields are set here whatever BuildRow put in them.
    row.read = 1;
    row.flagged = 0;
    row.pendingRemoval = 0;
    // A name already taken (vanishingly rare) gets another one; the file is never replaced.
    for (int attempt = 0; attempt < 8 && !result.stored; ++attempt) {
        // The header is the same on each attempt; the clock in the seed is what makes the next
        // name differ.
        const QString name = newFileName(header);
        if (QFileInfo::exists(JoinPath(result.folderPath, name)))
            continue;
        result.stored = AddMessageFile(ready, result.folderPath, name, row);
        // If the name exists after a failure, it is taken as claimed since the check above, and
        // another is tried. If it does not, a new name would not help.
        if (!result.stored && !QFileInfo::exists(JoinPath(result.folderPath, name)))
            break; // the index could not be written
    }
    if (!result.stored) {
        // The file still has its first path here and is removed, so a failed call leaves no
        // message behind.
        QFile::remove(ready);
        result.error =
            QCoreApplication::translate("quill::Compose", "The message cannot be added to the folder \"%1\".")
                .arg(result.folderPath);
        return result;
    }
    result.filePath = row.filePath;
    return result;
}

} // namespace quill
