#pragma once

#include <QString>

class QWidget;

namespace quill {

// Resizable dialogs keep their size and position under "ResizableDialogs/<name>" of the settings.
// Restores it now and stores it whenever the dialog is hidden or closed.
void KeepPlacement(QWidget* dialog, const QString& name);

} // namespace quill
