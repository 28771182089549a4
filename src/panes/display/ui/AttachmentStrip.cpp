/*
 * Shows a message's saved attachments as a row of icons and keeps each file's path in its item
 * under a private data role. Opening, dragging and the context menu read the path back from the
 * items and hand it to the functions of AttachmentActions, with this widget as parent or source.
 */
#include "display/ui/AttachmentStrip.h"

#include "display/ui/AttachmentActions.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeDatabase>

namespace quill {

namespace {

constexpr int kPathRole = Qt::UserRole;

QIcon iconFor(const QString& path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    static const QIcon fallback(QStringLiteral(":/icons/attachment.svg"));
    // The theme's icon for the exact type comes first, then the one for its general kind, then the
    // built-in picture.
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
}

} // namespace

AttachmentStrip::AttachmentStrip(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("AttachmentStrip"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setIconSize(QSize(16, 16));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    connect(this, &QListWidget::itemActivated, this, [this] { openSelected(); });
}

void AttachmentStrip::setAttachments(const std::vector<RenderedAttachment>& attachments) {
    clear();
    for (const RenderedAttachment& a : attachments) {
        // The list as parent appends the item and owns it; the next clear() deletes it.
        auto* item = new QListWidgetItem(iconFor(a.path), a.fileName, this);
        item->setData(kPathRole, a.path);
        item->setToolTip(a.contentType);
    }
}

QString AttachmentStrip::pathOf(const QListWidgetItem* item) {
    return item->data(kPathRole).toString();
}

QStringList AttachmentStrip::selectedPaths() const {
    QStringList paths;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            paths << item(i)->data(kPathRole).toString();
    return paths;
}

void AttachmentStrip::openSelected() {
    OpenAttachments(this, selectedPaths());
}

// Replaces Qt's own drag of list items, so the files leave as DragAttachmentsOut sends them.
void AttachmentStrip::startDrag(Qt::DropActions) {
    DragAttachmentsOut(this, selectedPaths());
}

void AttachmentStrip::contextMenuEvent(QContextMenuEvent* event) {
    QListWidgetItem* clicked = itemAt(event->pos());
    if (!clicked)
        return;
    // Open works on the selection, so an unselected item is selected first; an existing selection
    // that includes it stays whole.
    if (!clicked->isSelected())
        setCurrentItem(clicked);
    QMenu menu(this);
    menu.addAction(tr("Open"), this, &AttachmentStrip::openSelected);
    // Copied out before exec(), whose event loop could refill the list and delete the item.
    const QString path = clicked->data(kPathRole).toString();
    menu.addAction(tr("Save as..."), this, [this, path] { SaveAttachmentAs(this, path); });
    menu.exec(event->globalPos());
}

} // namespace quill
