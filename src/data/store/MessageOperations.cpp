#include "store/MessageOperations.h"

#include "app/DataRoot.h"
#include "archive/FileReplacement.h"
#include "archive/Windows1252.h"
#include "mailkit/MailMessage.h"
#include "store/FolderIndex.h"
#include "store/MailFolder.h"
#include "store/StoreLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quill {

namespace {

QString fileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// Qt's rename falls back to copy and remove across file systems. Neither overwrites, nor puts a
// file beside one whose name differs only in letter case (the index could not tell them apart). A
// copy is the user's alone, whatever the original allowed.
bool transferFile(const QString& from, const QString& folder, const QString& name, bool copy) {
    if (QFileInfo::exists(ResolveEntry(folder, name)))
        return false;
    const QString to = JoinPath(folder, name);
    if (!copy)
        return QFile::rename(from, to);
    return QFile::copy(from, to) && QFile::setPermissions(to, kPrivateFileRights);
}

} // namespace

TransferOutcome TransferMessages(std::vector<MAIL_INFO>& currentRows, const QString& currentFolder,
                                 const std::vector<int>& selection, const QString& destinationFolder,
                                 bool copy) {
    TransferOutcome outcome;
    const QString destination = withoutTrailingSeparator(destinationFolder);
    if (destination == withoutTrailingSeparator(currentFolder))
        return outcome;

    std::vector<MAIL_INFO> done;
    for (int index : selection) {
        if (index < 0 || index >= static_cast<int>(currentRows.size()))
            continue;
        MAIL_INFO& row = currentRows[static_cast<size_t>(index)];
        row.pendingRemoval = 1;
        // Message files lie directly in their folder; the row names the file.
        const QString name = fileNameOf(row.filePath);
        if (!transferFile(JoinPath(currentFolder, name), destination, name, copy)) {
            outcome.failedFileNames << name;
            row.pendingRemoval = 0; // its file stayed here, and so does its row
            continue;
        }
        done.push_back(row);
    }
    // The destination's rows are written before the source's go. When they cannot be written the
    // files go back where they were, so no message is left in a folder whose index does not know it.
    if (!done.empty() && !AppendRows(done, destination)) {
        for (const MAIL_INFO& row : done) {
            const QString name = fileNameOf(row.filePath);
            if (copy)
                QFile::remove(JoinPath(destination, name));
            else
                QFile::rename(JoinPath(destination, name), JoinPath(currentFolder, name));
            outcome.failedFileNames << name;
        }
        done.clear();
    }
    outcome.transferred = static_cast<int>(done.size());
    if (!done.empty() && !copy) {
        std::erase_if(currentRows, [](const MAIL_INFO& r) { return r.pendingRemoval != 0; });
        // Should this fail, the rows left behind name files that are gone; opening the folder drops them.
        RemoveRows(done, currentFolder);
    }
    for (MAIL_INFO& row : currentRows)
        row.pendingRemoval = 0;
    outcome.destinationUnread = CountUnreadInFolder(destination);
    return outcome;
}

QString DeletedItemsFolderOf(const QString& accountDirectory) {
    return ResolveEntry(accountDirectory, QString::fromLatin1(kDeletedItemsDirName));
}

QString EnsureArchiveFolder(const QString& dataRoot, const QDate& today, bool* created) {
    const QString local = EnsureDirectory(dataRoot, QString::fromLatin1(kLocalDirName));
    const QString path = ResolveEntry(local, ArchiveDirName(today));
    const bool existed = QFileInfo(path).isDir();
    MakePrivatePath(path);
    if (created)
        *created = !existed && QFileInfo(path).isDir();
    return path;
}

bool DeleteAllMessages(const MAIL_FOLDER& folder, std::vector<MAIL_INFO>* remainingRows) {
    if (!IsEmptiedAtOnce(folder.dirName))
        return false;
    std::optional<std::vector<MAIL_INFO>> remaining = DeleteIndexedMessages(folder.path);
    if (!remaining)
        return false;
    if (remainingRows)
        *remainingRows = std::move(*remaining);
    return true;
}

QString ClipboardText(ClipboardPart part, const QStringList& messageFiles) {
    QString text;
    const auto add = [&](const QString& value, bool skipKnown) {
        if (skipKnown && text.contains(value))
            return;
        text += value;
        text += QStringLiteral("\r\n");
    };
    for (const QString& file : messageFiles) {
        mailkit::MailMessage message;
        if (!message.LoadEml(file))
            continue;
        if (part == ClipboardPart::Source) {
            QFile f(file);
            if (f.open(QIODevice::ReadOnly))
                add(decodeUtf8OrWindows1252(f.readAll()), true);
            continue;
        }
        switch (part) {
        case ClipboardPart::Sender:
            add(message.FromAddress(), false);
            break;
        case ClipboardPart::Receiver:
            for (const mailkit::MailAddress& a : message.To())
                add(a.address, true);
            break;
        case ClipboardPart::CcReceiver:
            for (const mailkit::MailAddress& a : message.Cc())
                add(a.address, true);
            break;
        case ClipboardPart::Subject:
            add(message.GetDecodedHeaderField(QStringLiteral("Subject")), true);
            break;
        case ClipboardPart::Message:
            add(message.Body(), true);
            break;
        case ClipboardPart::Source:
            break;
        }
    }
    return text;
}

QString ProposedSaveName(const QString& subject) {
    return CleanFileName(subject + QStringLiteral(".eml"));
}

bool SaveMessageAs(const QString& messageFile, const QString& targetPath) {
    mailkit::MailMessage message;
    return message.LoadEml(messageFile) && ReplaceFile(targetPath, message.ToBytes(), ExportedFileRights());
}

QString MessageSourceText(const QString& messageFile) {
    constexpr qint64 kLimit = 1024 * 1024;
    QFile f(messageFile);
    if (!f.open(QIODevice::ReadOnly) || f.size() >= kLimit)
        return {};
    return decodeUtf8OrWindows1252(f.readAll());
}

} // namespace quill
