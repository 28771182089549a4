#pragma once

#include <QDate>
#include <QString>

namespace quill {

// Names of the store's own directories on disk (the tree shows localised titles instead).
inline constexpr char kLocalDirName[] = "Local";
inline constexpr char kTempDirName[] = "Temp";
inline constexpr char kInboxDirName[] = "Inbox";
inline constexpr char kOutboxDirName[] = "Outbox";
inline constexpr char kSentItemsDirName[] = "Sent Items";
inline constexpr char kDeletedItemsDirName[] = "Deleted Items";
inline constexpr char kDraftsDirName[] = "Drafts";
inline constexpr char kJunkDirName[] = "Junk E-mail";
// An IMAP account keeps its drafts in the mailbox "Draft" (a POP3 account in kDraftsDirName).
inline constexpr char kImapDraftsDirName[] = "Draft";
// IMAP's own name of the Inbox, matched without regard to letter case.
inline constexpr char kImapInboxName[] = "INBOX";

// In a folder of an IMAP account whose directory name is not its mailbox's name: the mailbox's name.
inline constexpr char kImapMailboxNameFile[] = ".imap-mailbox";
// In an IMAP account's directory: the name of the mailbox the account's sent mail goes to.
inline constexpr char kImapSentMailboxFile[] = ".imap-sent-mailbox";

// The mailbox a folder of an IMAP account mirrors: the name kept in it, else its directory's name.
QString ImapMailboxOfDirectory(const QString& path);
// The mailbox an IMAP account's sent mail goes to, as its last listing chose it; empty before one.
QString ImapSentMailbox(const QString& accountDirectory);

// Turns a name into a file name: each of " : \ ; ? / | < > * and U+0087 becomes a space; then a
// leading U+0010 takes the first three characters with it, any other leading control character goes.
QString CleanFileName(const QString& name);

// "Archive 2026": the archive directory of the year of that date, inside "Local".
QString ArchiveDirName(const QDate& date);

// The path of the entry of `name` in `parent`, whatever the letter case of the existing entry
// (the first match in directory order); parent/name when there is none.
QString ResolveEntry(const QString& parent, const QString& name);

// Makes sure parent/name exists as a directory, reusing one whose name differs only in letter case.
// Returns its path. Failures are ignored (the path is returned all the same).
QString EnsureDirectory(const QString& parent, const QString& name);

// Whether two paths name the same folder: compared cleaned (no trailing separator, no "." or "..")
// and without regard to letter case, as every lookup of the store does.
bool SameFolder(const QString& a, const QString& b);

// Folder kinds recognised by name (lower-cased, by substring).
enum class FolderIcon { Deleted = 1, Folder = 2, Drafts = 3, Inbox = 4, Junk = 5, Outbox = 6, Sent = 7 };

// What a directory's name makes of a folder. The title and the icon are found by two word lists
// in their own orders ("Local Drafts" is titled "Local" and drawn as drafts; "Junk stuff" keeps its
// name but is drawn as junk): stored trees rely on both.
struct FolderNameClass {
    int titleTextId = 0; // the string-table id of the localised title, 0 for an ordinary name
    FolderIcon icon = FolderIcon::Folder;
    // Special folders keep their localised title and cannot be renamed or deleted.
    bool special() const { return icon != FolderIcon::Folder; }
};
FolderNameClass ClassifyFolderName(const QString& name);

// The title shown for a directory name: the localised special name, or the name itself.
QString FolderDisplayName(const QString& name);
bool IsSpecialFolder(const QString& name);
// Whether a directory name is that special folder's own, in any letter case.
bool IsFolderNamed(const QString& name, const char* specialName);
// "Deleted Items" and "Junk E-mail", whose messages can be deleted all at once.
bool IsEmptiedAtOnce(const QString& name);
// A yearly archive, or any folder named as one: its messages are archived already.
bool IsArchiveFolder(const QString& name);
// A folder of drafts: its messages open again in a compose window.
bool IsDraftsFolder(const QString& name);

} // namespace quill
