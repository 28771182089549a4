#pragma once

#include <QString>

namespace quill {

// A received or composed message is written into a private temporary file of its folder (".incoming-...")
// before it enters the folder under its own name.

// A new such file, open as *fd (mode 0600); empty when none can be made.
QString MakeIncomingFile(const QString& folder, int* fd);

// Removes the temporary files a store interrupted by a crash left in the folder.
void RemoveIncomingLeftovers(const QString& folder);

} // namespace quill
