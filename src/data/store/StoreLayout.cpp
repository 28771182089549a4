/*
 * Maps folder and mailbox names to paths in the store and tells from a name what kind of folder it
 * is. Paths are resolved without regard to letter case, so EnsureDirectory reuses what
 * ResolveEntry finds before creating anything. An IMAP folder's mailbox name comes from a small
 * text file kept in the directory. Kinds come from substring matches on the lower-cased name,
 * except where a folder's own exact name is asked for.
 */
#include "store/StoreLayout.h"

#include "app/DataRoot.h"
#include "app/StringTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quill {

// Forbidden characters are replaced first, so "Re: a/b" becomes "Re  a b". Only one leading
// control character is then dealt with, and the result may be empty.
QString CleanFileName(const QString& name) {
    static const QString forbidden = QStringLiteral("\":\\;?/|<>*") + QChar(0x0087);
    QString clean = name;
    for (QChar& c : clean)
        if (forbidden.contains(c))
            c = u' ';
    if (!clean.isEmpty()) {
        // U+0010 is itself below U+0020, so it has to be tested before the general case.
        if (clean[0] == QChar(0x0010))
            clean.remove(0, 3);
        else if (clean[0] < QChar(0x0020))
            clean.remove(0, 1);
    }
    return clean;
}

QString ArchiveDirName(const QDate& date) {
    return QStringLiteral("Archive %1").arg(date.year(), 4, 10, QChar(u'0'));
}

// The exact spelling is tried first: it saves the scan, and where two entries differ only in case
// it picks the one asked for.
QString ResolveEntry(const QString& parent, const QString& name) {
    if (QFileInfo::exists(JoinPath(parent, name)))
        return JoinPath(parent, name);
    QDirIterator it(parent, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return it.filePath();
    }
    return JoinPath(parent, name);
}

QString EnsureDirectory(const QString& parent, const QString& name) {
    const QString path = ResolveEntry(parent, name);
    MakePrivatePath(path);
    return path;
}

bool SameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

namespace {
// Gives an empty text when the file cannot be opened. At most 4096 bytes are read, and nothing is
// trimmed, so a line break at the end would become part of the name.
QString nameKeptIn(const QString& file) {
    QFile kept(file);
    return kept.open(QIODevice::ReadOnly) ? QString::fromUtf8(kept.read(4096)) : QString();
}
} // namespace

QString ImapMailboxOfDirectory(const QString& path) {
    const QString kept = nameKeptIn(JoinPath(path, QString::fromLatin1(kImapMailboxNameFile)));
    return kept.isEmpty() ? QFileInfo(path).fileName() : kept;
}

QString ImapSentMailbox(const QString& accountDirectory) {
    return nameKeptIn(JoinPath(accountDirectory, QString::fromLatin1(kImapSentMailboxFile)));
}

FolderNameClass ClassifyFolderName(const QString& name) {
    struct TitleWord {
        const char16_t* word;
        int textId;
    };
    static constexpr TitleWord titles[] = {
        {u"local", 314}, {u"inbox", 307},  {u"sent", 308},        {u"deleted items", 309},
        {u"trash", 309}, {u"outbox", 310}, {u"junk e-mail", 311}, {u"draft", 312},
    };
    struct IconWord {
        const char16_t* word;
        FolderIcon icon;
    };
    // Here "draft" comes before "inbox", the reverse of the titles: "Inbox drafts" is titled as
    // the inbox but drawn as drafts. "Local" has no entry, so it gets a localised title without
    // being special.
    static constexpr IconWord icons[] = {
        {u"deleted items", FolderIcon::Deleted},
        {u"trash", FolderIcon::Deleted},
        {u"draft", FolderIcon::Drafts},
        {u"inbox", FolderIcon::Inbox},
        {u"junk", FolderIcon::Junk},
        {u"outbox", FolderIcon::Outbox},
        {u"sent", FolderIcon::Sent},
    };
    const QString lower = name.toLower();
    FolderNameClass found;
    // The first match wins, so the order of the list decides. The words must be lower case to
    // match the lowered name.
    for (const TitleWord& t : titles)
        if (lower.contains(QStringView(t.word))) {
            found.titleTextId = t.textId;
            break;
        }
    for (const IconWord& i : icons)
        if (lower.contains(QStringView(i.word))) {
            found.icon = i.icon;
            break;
        }
    return found;
}

QString FolderDisplayName(const QString& name) {
    const int id = ClassifyFolderName(name).titleTextId;
    return id ? LoadText(id) : name;
}

bool IsSpecialFolder(const QString& name) {
    return ClassifyFolderName(name).special();
}

bool IsFolderNamed(const QString& name, const char* specialName) {
    return name.compare(QLatin1String(specialName), Qt::CaseInsensitive) == 0;
}

// Compares whole names, so a folder called "Trash" is not included although ClassifyFolderName
// draws it as deleted items.
bool IsEmptiedAtOnce(const QString& name) {
    return IsFolderNamed(name, kDeletedItemsDirName) || IsFolderNamed(name, kJunkDirName);
}

bool IsArchiveFolder(const QString& name) {
    return name.contains(u"archive", Qt::CaseInsensitive);
}

bool IsDraftsFolder(const QString& name) {
    return name.contains(u"draft", Qt::CaseInsensitive);
}

} // namespace quill
