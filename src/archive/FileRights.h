#pragma once

#include <QFileDevice>

namespace quill {

// What the program keeps for itself is the user's alone: read and write for the user (0600).
inline constexpr QFileDevice::Permissions kPrivateFileRights =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace quill
