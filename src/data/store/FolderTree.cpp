/*
 * Builds the folder list and the Folders tree from directories on disk, and looks up, creates,
 * deletes and saves folders. ScanFolderTree walks each account directory and then the local one
 * through Scan, which fills one flat list and a nested tree whose items point into that list by
 * index. What SaveFolderState writes to each folder's metadata file is what the next scan reads
 * back, so titles, colours, unread counts and expansion last between scans.
 */
#include "store/FolderTree.h"

#include "app/DataRoot.h"
#include "app/StringTable.h"
#include "store/FolderFiles.h"
#include "store/StoreLayout.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace quill {

namespace {

// Works on the caller's tree by reference, so one Scan serves all roots: the indexes run on from
// root to root, and a startup folder found early stays.
struct Scan {
    FolderTree& tree;
    uint32_t defaultTextColour;

    void directory(const QString& path, FolderTreeItem& parent, const QString& account, int level,
                   bool isImap) {
        // An empty path must stop here, because QDir takes it as the current directory and would
        // list unrelated folders.
        if (path.isEmpty())
            return;
        // An IMAP account that knows its sent mailbox shows that folder alone as Sent Items;
        // other folders whose names hold "sent" are ordinary ones there.
        const QString sentMailbox = isImap && level == 1 ? ImapSentMailbox(path) : QString();
        const QString sentTitle = FolderDisplayName(QString::fromLatin1(kSentItemsDirName));
        // Linked directories are not followed: a link loop would never end. The folders are
        // listed by name, so every list made from the folder list keeps one order.
        const QDir dir(path);
        for (const QString& name :
             dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                           QDir::Name | QDir::IgnoreCase)) {
            MAIL_FOLDER f;
            f.dirName = name;
            f.path = dir.filePath(name);
            f.account = account;
            f.level = level;
            f.textColour = defaultTextColour;
            // An IMAP account's Outbox holds what waits to be sent: a local folder, no mailbox.
            f.isImap = isImap && !(level == 1 && f.dirName.compare(QLatin1String(kOutboxDirName),
                                                                   Qt::CaseInsensitive) == 0);
            f.title = FolderDisplayName(f.dirName);
            const FolderNameClass byName = ClassifyFolderName(f.dirName);
            FolderIcon icon = byName.icon;
            bool special = byName.special();
            bool demoted = false; // a Sent Items folder by its name alone
            // With no known sent mailbox, which is always so below level 1 and for accounts that
            // are not IMAP, the class found by name stands.
            if (!sentMailbox.isEmpty()) {
                if (ImapMailboxOfDirectory(f.path) == sentMailbox) {
                    f.title = sentTitle;
                    icon = FolderIcon::Sent;
                    special = true;
                } else if (f.title == sentTitle) {
                    f.title = f.dirName;
                    icon = FolderIcon::Folder;
                    special = false;
                    demoted = true;
                }
            }
            // Without a readable metadata file the default colour and the title made from the
            // directory name stay. A special folder takes the stored colour, count and expansion
            // but never the stored title.
            FOLDER_METADATA stored;
            if (readFolderMetadataFile(JoinPath(f.path, QString::fromLatin1(kFolderMetadataFileName)), stored)
                    .loaded()) {
                f.textColour = stored.textColour;
                f.unreadCount = stored.unreadCount;
                f.expanded = stored.expanded;
                if (!special && !demoted) // a demoted folder's stored title was the special one
                    f.title = stored.title;
            }
            // The folder enters the list before its subfolders are scanned, so a parent always
            // precedes them. An index stays valid when the vector grows; a pointer or reference
            // into it would not.
            const int index = static_cast<int>(tree.folders.size());
            tree.folders.push_back(f);

            FolderTreeItem item;
            item.text = FolderItemText(f);
            item.folderIndex = index;
            item.icon = icon;
            item.bold = f.unreadCount > 0;
            item.textColour = f.textColour;
            item.expanded = f.expanded != 0;
            // The first match in scan order wins. The local tree is scanned last, so its Inbox is
            // taken only when no account has one.
            if (tree.startupFolder < 0 && level == 1 &&
                f.dirName.compare(QLatin1String(kInboxDirName), Qt::CaseInsensitive) == 0)
                tree.startupFolder = index;
            // The children must be complete and sorted before the item is moved into its parent,
            // as it is not touched again afterwards.
            directory(f.path, item, account, level + 1, isImap);
            sortChildren(item);
            parent.children.push_back(std::move(item));
        }
    }

    static void sortChildren(FolderTreeItem& item) {
        // Only the tree items are reordered, never tree.folders, so folderIndex stays right. Texts
        // that differ only in case keep their scan order.
        std::stable_sort(item.children.begin(), item.children.end(), [](const auto& a, const auto& b) {
            return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
        });
    }
};

// When the trash refuses, the removal is permanent. A false result can then leave the folder
// partly deleted, since removeRecursively carries on past entries it cannot remove.
bool removeTree(const QString& path) {
    if (QFile::moveToTrash(path))
        return true;
    return QDir(path).removeRecursively();
}

} // namespace

QString FolderItemText(const MAIL_FOLDER& folder) {
    if (folder.unreadCount > 0)
        return QStringLiteral("%1 (%2)").arg(folder.title).arg(folder.unreadCount);
    return folder.title;
}

FolderTree ScanFolderTree(const QString& dataRoot, const std::vector<FolderTreeRoot>& roots,
                          uint32_t defaultTextColour) {
    FolderTree tree;
    Scan scan{tree, defaultTextColour};
    for (const FolderTreeRoot& root : roots) {
        FolderTreeItem item;
        item.text = root.text;
        scan.directory(root.directory, item, root.account, 1, root.isImap);
        Scan::sortChildren(item);
        tree.roots.push_back(std::move(item));
    }
    FolderTreeItem local;
    local.text = FolderDisplayName(QString::fromLatin1(kLocalDirName));
    scan.directory(ResolveEntry(dataRoot, QString::fromLatin1(kLocalDirName)), local,
                   QString::fromLatin1(kLocalDirName), 1, false);
    Scan::sortChildren(local);
    tree.roots.push_back(std::move(local));
    return tree;
}

MAIL_FOLDER FindFolder(const std::vector<MAIL_FOLDER>& folders, const QString& account,
                       const QString& dirName) {
    MAIL_FOLDER found;
    // Level -1 also means "nothing found yet". With "Archive/Inbox" (level 2) listed before
    // "Inbox" (level 1), the first is taken and then replaced, as 1 < 2; on equal levels the
    // earlier folder stays.
    found.level = -1;
    for (const MAIL_FOLDER& f : folders)
        if (f.account.compare(account, Qt::CaseInsensitive) == 0 &&
            f.dirName.compare(dirName, Qt::CaseInsensitive) == 0 &&
            (found.level < 0 || f.level < found.level))
            found = f;
    return found;
}

MAIL_FOLDER FindFolderByPath(const std::vector<MAIL_FOLDER>& folders, const QString& path) {
    const auto withSeparator = [](const QString& p) { return p.endsWith(u'/') ? p : p + u'/'; };
    const QString wanted = withSeparator(path);
    for (const MAIL_FOLDER& f : folders)
        if (withSeparator(f.path).compare(wanted, Qt::CaseInsensitive) == 0)
            return f;
    MAIL_FOLDER none;
    none.level = -1;
    return none;
}

bool CreateFolder(const QString& parentDirectory, const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return false;
    // Names differing only in case must not coexist, because the lookups above could not tell them
    // apart.
    if (QFileInfo::exists(ResolveEntry(parentDirectory, name)))
        return false;
    return MakePrivateDirectory(JoinPath(parentDirectory, name));
}

bool DeleteFolder(const QString& path) {
    // The directory test also turns away an empty path, which QDir would take as the current
    // directory.
    return QFileInfo(path).isDir() && removeTree(path);
}

void SaveFolderState(const QString& dataRoot, const std::vector<MAIL_FOLDER>& folders) {
    std::vector<FOLDER_SUMMARY> summaries;
    summaries.reserve(folders.size());
    for (const MAIL_FOLDER& f : folders) {
        writeFolderMetadataFile(JoinPath(f.path, QString::fromLatin1(kFolderMetadataFileName)),
                                {f.title, f.textColour, f.unreadCount, f.expanded});
        summaries.push_back(f.summary());
    }
    writeFoldersFile(JoinPath(dataRoot, QStringLiteral("folders.dat")), summaries);
}

} // namespace quill
