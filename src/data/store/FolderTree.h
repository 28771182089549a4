#pragma once

#include "store/MailFolder.h"
#include "store/StoreLayout.h"

#include <vector>

namespace quill {

// One item of the Folders tree: an account, the "Local" tree, or a folder (folderIndex >= 0 into
// FolderTree::folders). Children are sorted by text.
struct FolderTreeItem {
    QString text;
    int folderIndex = -1;
    FolderIcon icon = FolderIcon::Folder;
    bool bold = false;
    uint32_t textColour = 0;
    bool expanded = true;
    std::vector<FolderTreeItem> children;
};

// The folder list and the tree built from the account directories and their metadata.dat files,
// independent of any widget: the Folders pane and the folder chooser only present it.
struct FolderTree {
    std::vector<MAIL_FOLDER> folders;  // in scan order; tree items refer to it by index
    std::vector<FolderTreeItem> roots; // one per account in list order, then "Local"
    int startupFolder = -1;            // the first account's Inbox, opened after every rebuild
};

// One account's top of the tree.
struct FolderTreeRoot {
    QString account;   // the account's name, which its folders carry
    QString text;      // what its item shows
    QString directory; // empty for an account without a directory of its own
    bool isImap = false;
};

// Scans each root's directory (for IMAP accounts the folders are marked as such), then "Local".
// defaultTextColour is the colour of folders without a stored one (0x00BBGGRR).
FolderTree ScanFolderTree(const QString& dataRoot, const std::vector<FolderTreeRoot>& roots,
                          uint32_t defaultTextColour);

// The tree text of a folder: its title, with " (n)" while n messages are unread.
QString FolderItemText(const MAIL_FOLDER& folder);

// The folder of that account and directory name, both compared without regard to case, nearest
// to the account's top (an account's "Inbox" before a user's "Projects/Inbox"); an empty record
// with level -1 when there is none.
MAIL_FOLDER FindFolder(const std::vector<MAIL_FOLDER>& folders, const QString& account,
                       const QString& dirName);
// The first folder whose path equals the given one without regard to case (a trailing separator on
// either side does not count).
MAIL_FOLDER FindFolderByPath(const std::vector<MAIL_FOLDER>& folders, const QString& path);

// New folder: a directory `name` directly in `parentDirectory` (an account directory or "Local").
// Refused when the name is empty, names a path rather than one directory, or an entry of that name
// exists in any letter case.
bool CreateFolder(const QString& parentDirectory, const QString& name);
// Moves the folder with everything in it to the desktop's trash, or deletes it where there is none.
bool DeleteFolder(const QString& path);
// metadata.dat of every folder and folders.dat in the data root. Failed writes are ignored.
void SaveFolderState(const QString& dataRoot, const std::vector<MAIL_FOLDER>& folders);

} // namespace quill
