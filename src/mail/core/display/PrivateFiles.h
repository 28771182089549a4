#pragma once

#include <QByteArray>
#include <QString>

namespace quill {

// The files of a shown message live in a folder of their own inside Temp that only the user can
// enter. Nothing already found in such a folder is trusted: entries are replaced, never followed.

// The folder a message file is shown from: Temp + "message-" + a digest of the file's path, so
// that showing the same message again rewrites the same files.
QString MessageFolderFor(const QString& dataRoot, const QString& messageFile);
// Makes `folder` an empty directory with mode 0700. Whatever stood at that name (files, links, a
// directory with contents) is removed first without following any link. False when it cannot be made.
bool PrepareMessageFolder(const QString& folder);
// Writes the bytes as a new file with mode 0600 (never executable). An entry of that name is
// removed first, so a link planted there is replaced, not written through. False on any failure.
bool WritePrivateFile(const QString& path, const QByteArray& bytes);
// Removes the message folders of Temp with everything in them (at close).
void RemoveMessageFolders(const QString& tempFolder);

} // namespace quill
