#pragma once

#include "store/MailFolder.h"
#include "store/MailInfo.h"

#include <optional>
#include <vector>

namespace quill {

// What the message and folder commands need of the window that shows a folder: which folder and
// rows they act on, and how the window shows what they changed.
class MailView {
public:
    virtual ~MailView() = default;

    // The folder open in the list; null while none is.
    virtual const MAIL_FOLDER* currentFolder() const = 0;
    virtual int currentFolderIndex() const = 0;
    // The folder of the tree's current item, -1 for an account item or none.
    virtual int treeFolderIndex() const = 0;
    // Folder commands act on a folder item selected in the tree (not an account or "Local").
    virtual bool folderItemSelected() const = 0;

    // The list's selected row positions, in list order.
    virtual std::vector<int> selectedRowPositions() const = 0;
    // The messages the commands act on: the selected search results while that list is active,
    // else the message list's selection; and the marked one of them.
    virtual std::vector<MAIL_INFO> selectedMessages() const = 0;
    virtual std::optional<MAIL_INFO> markedMessage() const = 0;

    // The rows of the current folder changed: shown again from `position` on (-1 keeps the mark).
    virtual void refillList(int position) = 0;
    // These rows changed their state where they stand; all rows when `positions` is empty.
    virtual void rowsChanged(const std::vector<int>& positions) = 0;
    // The current folder's unread count changed.
    virtual void currentUnreadChanged() = 0;
    // A folder's title, colour or unread count changed.
    virtual void folderStateChanged(int folderIndex) = 0;
    // Folders came or went: the tree is built again (and the first Inbox opened when asked).
    virtual void foldersChanged(bool openStartupFolder) = 0;
    // Selects the folder in the tree and opens it.
    virtual void showFolder(int folderIndex) = 0;
    // The selection is about to change under the read timer: it must not mark a row that went.
    virtual void stopReadMark() = 0;
};

} // namespace quill
