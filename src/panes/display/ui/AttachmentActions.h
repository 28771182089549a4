#pragma once

#include <QStringList>

class QWidget;

namespace quill {

// Opens each saved attachment with the desktop's handler, in order. A dangerous file is never
// handed over: each one shows message 160 instead; a file the desktop could not open is reported.
void OpenAttachments(QWidget* parent, const QStringList& paths);
// Asks where to save the attachment and copies it there (ExportAttachment); a failed copy is reported.
void SaveAttachmentAs(QWidget* parent, const QString& path);
// Drags the files out as file URLs (copy only), marked as coming from this program; afterwards
// message 322 warns once for each dangerous file among them.
void DragAttachmentsOut(QWidget* source, const QStringList& paths);

} // namespace quill
