#include "display/ui/CAttachmentExtListCtrl.h"

#include "display/ui/AttachmentActions.h"

namespace quill {

CAttachmentExtListCtrl::CAttachmentExtListCtrl(QWidget* parent) : AttachmentStrip(parent) {
    setObjectName(QStringLiteral("AttachmentList"));
    setViewMode(QListView::IconMode);
    setWrapping(true);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setIconSize(QSize(32, 32));
    setGridSize(QSize(150, 56));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
    // A double click opens, also where the style activates items with a single click.
    disconnect(this, &QListWidget::itemActivated, this, nullptr);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OpenAttachments(this, {pathOf(item)}); });
}

} // namespace quill
