#pragma once

#include <QString>

class QWidget;

namespace quill {

// Shows the folder in the desktop's file manager (through xdg-open, as the desktop chooses it).
// When none can show it, a box says so and holds the folder's path, selectable, so the user can
// copy it. The launch runs on its own; the box comes when it has failed.
void OpenFolderInFileManager(QWidget* parent, const QString& folder);

} // namespace quill
