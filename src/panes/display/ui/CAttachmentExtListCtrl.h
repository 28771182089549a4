#pragma once

#include "display/ui/AttachmentStrip.h"

namespace quill {

// The message window's list of the shown message's attachments: large icons, wrapped in rows. A
// double-clicked item opens alone; dragging and the context menu work as in the strip.
class CAttachmentExtListCtrl : public AttachmentStrip {
    Q_OBJECT
public:
    explicit CAttachmentExtListCtrl(QWidget* parent = nullptr);
};

} // namespace quill
