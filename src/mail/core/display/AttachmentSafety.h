#pragma once

#include <QString>

namespace quill {

// Whether an attachment's file may be handed to the desktop to open. False for the Windows
// program and script extensions and the Linux launchers (.desktop, .sh, .run, .appimage, .jar),
// judged on the last path component after trailing dots and spaces are stripped
// ("setup.exe. " is an .exe), and false when the MIME database says the name or the content is an
// executable, a script or a desktop entry. A file that does not exist is judged by its name alone.
bool IsSafeToOpen(const QString& path);

} // namespace quill
