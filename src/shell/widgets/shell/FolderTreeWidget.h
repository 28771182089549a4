#pragma once

#include "store/FolderTree.h"

#include <QIcon>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

namespace quill {

// Rows of the message list dragged onto a folder: their positions in the list, one per line.
inline constexpr char kMessageRowsMimeType[] = "application/x-quillmere-message-rows";

// Folders without a colour of their own take the window text colour (0x00BBGGRR).
uint32_t DefaultFolderColour();

// The Folders tree: presents a FolderTree (titles with unread counts, bold, icons, colours,
// expanded state) and takes messages dragged from the message list.
class FolderTreeWidget : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kFolderIndexRole = Qt::UserRole + 1;

    explicit FolderTreeWidget(QWidget* parent = nullptr);

    void populate(const FolderTree& tree);
    QTreeWidgetItem* itemOfFolder(int folderIndex) const;
    static int folderIndexOf(const QTreeWidgetItem* item);
    // Shows a folder's title with its unread count, bold while it has unread messages.
    void showFolderState(int folderIndex, const MAIL_FOLDER& folder);
    void setFolderColour(int folderIndex, uint32_t colour);
    // A folder's "Set color" menu: a choice of colours and "More...", which colour the item and
    // report the choice.
    QMenu* colourMenu(int folderIndex, uint32_t current, QWidget* parent);
    // While a folder is being synchronised its item turns a "sync" icon; -1 ends the animation.
    void setSyncingFolder(int folderIndex);
    // Whether each folder's item is expanded now, by folder index.
    std::vector<std::pair<int, bool>> expandedStates() const;

    static QIcon iconFor(FolderIcon icon);
    static QColor colourOf(uint32_t bgr);

signals:
    void messagesDropped(int folderIndex);
    void folderColourChosen(int folderIndex, uint32_t colour);
    void contextMenuRequested(QTreeWidgetItem* item, const QPoint& globalPos);

protected:
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool shownOnce_ = false; // the first showing scrolls the tree to the top
    QTreeWidgetItem* addItem(QTreeWidgetItem* parent, const FolderTreeItem& item);
    void setDropHighlight(QTreeWidgetItem* item);
    void animateSync();

    QTreeWidgetItem* dropHighlight_ = nullptr;
    QTimer syncTimer_; // the folder-tree animation while an IMAP folder synchronises
    QTreeWidgetItem* syncItem_ = nullptr;
    QIcon syncItemIcon_; // the item's own icon, put back when it ends
    int syncFrame_ = 0;
};

} // namespace quill
