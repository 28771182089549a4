#pragma once

#include "display/MessageRenderer.h"

#include <QListWidget>

namespace quill {

// The strip of a shown message's attachments: one row of small icons, one per file, from the MIME
// database and the icon theme, scrolled sideways when they do not fit. Activating items opens them, dragging
// copies them out, and the context menu offers Open and Save as.
class AttachmentStrip : public QListWidget {
    Q_OBJECT
public:
    explicit AttachmentStrip(QWidget* parent = nullptr);

    void setAttachments(const std::vector<RenderedAttachment>& attachments);
    // The saved files of the selected items, in list order.
    QStringList selectedPaths() const;
    void openSelected();
    // The saved file an item stands for.
    static QString pathOf(const QListWidgetItem* item);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace quill
