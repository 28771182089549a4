#pragma once

#include <QString>

namespace quill {

// The per-user folder that holds every list file and the mail store, with a trailing separator
// ($XDG_DATA_HOME/Quillmere/).
QString DataRoot();

// The user's Quillmere settings folder ($XDG_CONFIG_HOME/Quillmere), where the settings file and
// the password key live.
QString SettingsFolder();

// Joins a folder and a name, inserting a separator only when the folder lacks one.
QString JoinPath(const QString& folder, const QString& name);

// The store is the user's alone: directories it creates get mode 0700, files 0600.
// Creates the missing directories of the path, each with mode 0700; those that exist are left as
// they are. True when the path is a directory afterwards.
bool MakePrivatePath(const QString& path);
// Creates one directory with mode 0700; false when it exists already or cannot be made.
bool MakePrivateDirectory(const QString& path);
// At each start: the data root and the settings folder are made, and made 0700 again when they
// exist with wider rights.
void MakeUserFoldersPrivate();

} // namespace quill
