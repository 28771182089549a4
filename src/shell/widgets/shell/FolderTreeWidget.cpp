/*
 * Shows a FolderTree as tree items and turns drops, colour choices and context-menu requests into
 * signals. populate rebuilds the items and stores a folder index in each one's data; the later
 * updates look their item up by that index. dropHighlight_ and syncItem_ are plain pointers to
 * items the tree owns, so they have to be reset whenever the items are cleared. Colours travel as
 * 0x00BBGGRR numbers and become QColor for display.
 */
#include "shell/FolderTreeWidget.h"

#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QTransform>
#include <QTreeWidgetItemIterator>

namespace quill {

// Red goes into the low byte and blue into the third: red 0x10, green 0x20, blue 0x30 gives
// 0x302010. The palette is read at each call, so a later palette change shows in the next result.
uint32_t DefaultFolderColour() {
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    return static_cast<uint32_t>(text.red() | (text.green() << 8) | (text.blue() << 16));
}

namespace {

// Colours offered by a folder's "Set color" menu (0x00BBGGRR).
const std::pair<const char*, uint32_t> kFolderColours[] = {
    {QT_TRANSLATE_NOOP("quill::FolderTreeWidget", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("quill::FolderTreeWidget", "Red"), 0x2020C0},
    {QT_TRANSLATE_NOOP("quill::FolderTreeWidget", "Green"), 0x208020},
    {QT_TRANSLATE_NOOP("quill::FolderTreeWidget", "Blue"), 0xC06020},
    {QT_TRANSLATE_NOOP("quill::FolderTreeWidget", "Orange"), 0x1080E0},
    {QT_TRANSLATE_NOOP("quill::FolderTreeWidget", "Purple"), 0x802080},
    {QT_TRANSLATE_NOOP("quill::FolderTreeWidget", "Grey"), 0x808080},
};

// The folder-tree animation while a folder synchronises: a frame every 25 ms.
constexpr int kSyncFrameMs = 25;
// 40 frames of 25 ms make 1000 ms; changing either number changes the speed of the turn.
constexpr int kSyncFramesPerTurn = 40;

// The inverse of colourOf; alpha is dropped.
uint32_t bgrOf(const QColor& colour) {
    return static_cast<uint32_t>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

} // namespace

FolderTreeWidget::FolderTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("FolderTree"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setAcceptDrops(true);
    // The indicator is off because setDropHighlight marks the target row instead.
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DropOnly);
    setAllColumnsShowFocus(true);
    // Qt measures one row and uses its height for all, so items must not differ in height.
    setUniformRowHeights(true);
}

QIcon FolderTreeWidget::iconFor(FolderIcon icon) {
    switch (icon) {
    case FolderIcon::Deleted:
        return QIcon(QStringLiteral(":/icons/folder-deleted.svg"));
    case FolderIcon::Drafts:
        return QIcon(QStringLiteral(":/icons/folder-drafts.svg"));
    case FolderIcon::Inbox:
        return QIcon(QStringLiteral(":/icons/folder-inbox.svg"));
    case FolderIcon::Junk:
        return QIcon(QStringLiteral(":/icons/folder-junk.svg"));
    case FolderIcon::Outbox:
        return QIcon(QStringLiteral(":/icons/folder-outbox.svg"));
    case FolderIcon::Sent:
        return QIcon(QStringLiteral(":/icons/folder-sent.svg"));
    // Plain folders leave the switch for the general icon below, as would a value without a case.
    case FolderIcon::Folder:
        break;
    }
    return QIcon(QStringLiteral(":/icons/folder.svg"));
}

// Unpacks the low byte as red: 0x1080E0 becomes red 0xE0, green 0x80, blue 0x10. The top byte is
// ignored.
QColor FolderTreeWidget::colourOf(uint32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void FolderTreeWidget::populate(const FolderTree& tree) {
    setUpdatesEnabled(false);
    clear();
    // clear() has deleted the items, so a kept pointer would make the next setDropHighlight write
    // to a dead one.
    dropHighlight_ = nullptr;
    syncItem_ = nullptr; // gone with the items
    syncTimer_.stop();
    for (size_t i = 0; i < tree.roots.size(); ++i) {
        QTreeWidgetItem* root = addItem(nullptr, tree.roots[i]);
        // The last root gets the local icon, so the order of tree.roots matters: of three roots, i
        // = 2 gives 3 == 3. A single root counts as local too.
        const bool local = i + 1 == tree.roots.size();
        // These calls come after addItem so that they override what it set, the expanded state
        // included.
        root->setIcon(0, QIcon(local ? QStringLiteral(":/icons/folder-local.svg")
                                     : QStringLiteral(":/icons/account.svg")));
        root->setForeground(0, palette().windowText());
        root->setExpanded(true);
    }
    setUpdatesEnabled(true);
    scrollToTop();
}

// Adds the item and, recursively, its children. A null parent makes a top-level item; the tree
// owns the result either way.
QTreeWidgetItem* FolderTreeWidget::addItem(QTreeWidgetItem* parent, const FolderTreeItem& item) {
    auto* widgetItem = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    widgetItem->setText(0, item.text);
    widgetItem->setData(0, kFolderIndexRole, item.folderIndex);
    // A negative index marks a row that is no folder; it gets no folder icon, colour or weight
    // here.
    if (item.folderIndex >= 0) {
        widgetItem->setIcon(0, iconFor(item.icon));
        widgetItem->setForeground(0, colourOf(item.textColour));
        QFont font = widgetItem->font(0);
        font.setBold(item.bold);
        widgetItem->setFont(0, font);
    }
    for (const FolderTreeItem& child : item.children)
        addItem(widgetItem, child);
    // Qt needs the item to be in the tree before it is expanded; the constructor above has put it
    // there.
    widgetItem->setExpanded(item.expanded);
    return widgetItem;
}

// Null gives -1, so the result of itemAt over empty space can be passed in unchecked.
int FolderTreeWidget::folderIndexOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, kFolderIndexRole).toInt() : -1;
}

// Walks the whole tree and returns the first match, or null. The iterator wants a non-const tree;
// nothing is changed through it.
QTreeWidgetItem* FolderTreeWidget::itemOfFolder(int folderIndex) const {
    for (QTreeWidgetItemIterator it(const_cast<FolderTreeWidget*>(this)); *it; ++it)
        if (folderIndexOf(*it) == folderIndex)
            return *it;
    return nullptr;
}

void FolderTreeWidget::showFolderState(int folderIndex, const MAIL_FOLDER& folder) {
    QTreeWidgetItem* item = itemOfFolder(folderIndex);
    if (!item)
        return;
    item->setText(0, FolderItemText(folder));
    // Starting from the item's own font changes only the weight.
    QFont font = item->font(0);
    font.setBold(folder.unreadCount > 0);
    item->setFont(0, font);
}

void FolderTreeWidget::setSyncingFolder(int folderIndex) {
    QTreeWidgetItem* item = folderIndex < 0 ? nullptr : itemOfFolder(folderIndex);
    // Naming the same folder again lets the turn go on instead of jumping back to frame 0.
    if (item == syncItem_)
        return;
    // The old item gets its icon back before syncItem_ moves on; otherwise it would keep the last
    // turned frame.
    if (syncItem_)
        syncItem_->setIcon(0, syncItemIcon_);
    syncItem_ = item;
    syncFrame_ = 0;
    if (!syncItem_) {
        syncTimer_.stop();
        return;
    }
    // Saved before animateSync below replaces it.
    syncItemIcon_ = syncItem_->icon(0);
    if (!syncTimer_.isActive()) {
        // This runs at each restart of the timer. Without UniqueConnection a second start would
        // add a second connection, and each tick would advance two frames.
        connect(&syncTimer_, &QTimer::timeout, this, &FolderTreeWidget::animateSync, Qt::UniqueConnection);
        syncTimer_.start(kSyncFrameMs);
    }
    // Draws the first frame at once instead of one timer interval later.
    animateSync();
}

void FolderTreeWidget::animateSync() {
    if (!syncItem_)
        return;
    // The sync icon turns once a second, a small step each frame, around its centre.
    static const QIcon sync(QStringLiteral(":/icons/refresh.svg"));
    const QPixmap base = sync.pixmap(iconSize());
    QPixmap frame(base.size());
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre(base.width() / 2.0, base.height() / 2.0);
    // Moving the origin to the centre and back makes the icon spin in place rather than swing
    // around its top left corner. Each frame adds 360 / 40 = 9 degrees, so frame 10 stands at 90.
    painter.translate(centre);
    painter.rotate(360.0 * (syncFrame_++ % kSyncFramesPerTurn) / kSyncFramesPerTurn);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, base);
    painter.end();
    syncItem_->setIcon(0, QIcon(frame));
}

void FolderTreeWidget::setFolderColour(int folderIndex, uint32_t colour) {
    if (QTreeWidgetItem* item = itemOfFolder(folderIndex))
        item->setForeground(0, colourOf(colour));
}

QMenu* FolderTreeWidget::colourMenu(int folderIndex, uint32_t current, QWidget* parent) {
    auto* menu = new QMenu(tr("Set color"), parent);
    // The item is coloured before the signal goes out, so receivers find the tree already up to
    // date.
    const auto choose = [this, folderIndex](uint32_t colour) {
        setFolderColour(folderIndex, colour);
        emit folderColourChosen(folderIndex, colour);
    };
    for (const auto& [text, colour] : kFolderColours) {
        QPixmap swatch(12, 12);
        swatch.fill(colourOf(colour));
        // The init-capture copies the colour, since C++17 lambdas cannot capture a structured
        // binding by name.
        menu->addAction(QIcon(swatch), tr(text), this, [choose, colour = colour] { choose(colour); });
    }
    menu->addAction(tr("More..."), this, [this, choose, current] {
        const QColor chosen = QColorDialog::getColor(colourOf(current), this);
        // A cancelled dialog returns an invalid colour, and nothing changes.
        if (chosen.isValid())
            choose(bgrOf(chosen));
    });
    return menu;
}

// Rows with a negative index, which stand for no folder, are left out.
std::vector<std::pair<int, bool>> FolderTreeWidget::expandedStates() const {
    std::vector<std::pair<int, bool>> states;
    for (QTreeWidgetItemIterator it(const_cast<FolderTreeWidget*>(this)); *it; ++it)
        if (folderIndexOf(*it) >= 0)
            states.emplace_back(folderIndexOf(*it), (*it)->isExpanded());
    return states;
}

void FolderTreeWidget::setDropHighlight(QTreeWidgetItem* item) {
    if (dropHighlight_ == item)
        return;
    // An empty brush gives the old row its default background back, so at most one row is
    // highlighted.
    if (dropHighlight_)
        dropHighlight_->setBackground(0, QBrush());
    dropHighlight_ = item;
    if (dropHighlight_)
        dropHighlight_->setBackground(0, palette().highlight().color().lighter(160));
}

void FolderTreeWidget::showEvent(QShowEvent* event) {
    QTreeWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns; they must not move the user's scroll position.
    if (event->spontaneous() || shownOnce_)
        return;
    shownOnce_ = true;
    // Once the window has its size: the tree from its top, the selected folder in sight. Scrolled
    // to while the tree was still small, the selected folder would otherwise hide the ones above it.
    QTimer::singleShot(0, this, [this] {
        scrollToTop();
        if (QTreeWidgetItem* item = currentItem())
            scrollToItem(item, QAbstractItemView::EnsureVisible);
    });
}

// Only the format is checked here; whether the row below is a folder is decided on each move.
void FolderTreeWidget::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(kMessageRowsMimeType)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderTreeWidget::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    const bool folder =
        folderIndexOf(item) >= 0 && event->mimeData()->hasFormat(QString::fromLatin1(kMessageRowsMimeType));
    setDropHighlight(folder ? item : nullptr);
    if (folder)
        event->acceptProposedAction();
    else
        event->ignore();
}

void FolderTreeWidget::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropHighlight(nullptr);
    QTreeWidget::dragLeaveEvent(event);
}

void FolderTreeWidget::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    // Cleared before the checks, so a refused drop leaves no highlight either.
    setDropHighlight(nullptr);
    const int folder = folderIndexOf(item);
    if (folder < 0 || !event->mimeData()->hasFormat(QString::fromLatin1(kMessageRowsMimeType))) {
        event->ignore();
        return;
    }
    // Sets a move whatever action was proposed. The base class is not called, so the view does not
    // try to insert the data as items.
    event->setDropAction(Qt::MoveAction);
    event->accept();
    emit messagesDropped(folder);
}

void FolderTreeWidget::contextMenuEvent(QContextMenuEvent* event) {
    // The item is null when the click was on empty space.
    emit contextMenuRequested(itemAt(event->pos()), event->globalPos());
}

} // namespace quill
