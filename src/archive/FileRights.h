#pragma once

#include <QFileDevice>

namespace quill {

// What the program keeps for itself is the user's alone: read and write for the user (0600).
inline constexpr QFileDevice::Permissions kPrivateFileRights =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// At process start: whatever the process creates from now on is the user's alone (umask 077).
void KeepNewFilesPrivate();

} // namespace quill
