#pragma once

#include <QString>
#include <utility>
#include <vector>

class QWidget;

namespace quill {

// Tells the user, once per file, about the list files that could not be read at start: the file's
// name and where it was moved aside (empty when it could not be moved, and so is not written).
void ShowKeptAsideNotices(QWidget* parent, const std::vector<std::pair<QString, QString>>& keptAside);

} // namespace quill
