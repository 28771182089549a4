#pragma once

#include "store/MailInfo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace quill {

struct MAIL_FOLDER;

// What became of moving or copying messages to another folder.
struct TransferOutcome {
    QStringList failedFileNames; // one per file that could not be moved or copied
    int transferred = 0;
    int destinationUnread = 0; // the destination's unread count afterwards
};

// Moves or copies the selected rows' files of the current folder into the destination folder and
// keeps every index in step with its files: only rows whose file arrived are added to the
// destination's index, and a move takes exactly those rows out of the current rows and the current
// folder's index. A file is never overwritten. Nothing happens when the destination is the current folder.
TransferOutcome TransferMessages(std::vector<MAIL_INFO>& currentRows, const QString& currentFolder,
                                 const std::vector<int>& selection, const QString& destinationFolder,
                                 bool copy);

// Where Delete and Archive put messages of the current folder. accountDirectory is the current
// folder's account directory, or "Local" for the account-free tree.
QString DeletedItemsFolderOf(const QString& accountDirectory);
// The archive of the year of `today` in "Local", created when missing; *created tells whether it is new.
QString EnsureArchiveFolder(const QString& dataRoot, const QDate& today, bool* created);

// Empties a "Deleted Items" or "Junk E-mail" folder: deletes every file its index names and rebuilds
// the index from what remains. False (nothing done) for any other folder or when the index cannot be read.
bool DeleteAllMessages(const MAIL_FOLDER& folder, std::vector<MAIL_INFO>* remainingRows);

// The texts of the "Copy to clipboard" commands, built from the selected messages in order.
enum class ClipboardPart { Sender, Receiver, CcReceiver, Subject, Message, Source };
QString ClipboardText(ClipboardPart part, const QStringList& messageFiles);

// The file name "Save as" proposes for a message with that subject.
QString ProposedSaveName(const QString& subject);
// Reads the message and writes it to the target path for the user: with the rights the user's umask
// gives, through a temporary file that replaces a file already there only once complete. False,
// with nothing written, when the message cannot be read, and false when it cannot be written.
bool SaveMessageAs(const QString& messageFile, const QString& targetPath);

// The text of a message file for the source window: the whole file when smaller than 1 MiB, else empty.
QString MessageSourceText(const QString& messageFile);

} // namespace quill
