#pragma once

#include <QString>

namespace quill {

// The per-user folder that holds every list file and the mail store, with a trailing separator
// ($XDG_DATA_HOME/Quillmere/).
QString DataRoot();

// Joins a folder and a name, inserting a separator only when the folder lacks one.
QString JoinPath(const QString& folder, const QString& name);

} // namespace quill
