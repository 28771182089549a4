#pragma once

#include <QFileDevice>

namespace quill {

// What the program keeps for itself is the user's alone; what the user exports through a file
// dialog gets the rights the user's own umask gives.

// Read and write for the user alone (0600).
inline constexpr QFileDevice::Permissions kPrivateFileRights =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// At process start: whatever the process creates from now on is the user's alone (umask 077). The
// umask this replaces is kept for ExportedFileRights.
void KeepNewFilesPrivate();

// The rights of a file the user exports: 0666 less the umask the process started with.
QFileDevice::Permissions ExportedFileRights();

} // namespace quill
