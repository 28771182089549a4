#include "archive/FileRights.h"

#include <atomic>
#include <sys/stat.h>
#include <utility>

namespace quill {

namespace {

// The umask KeepNewFilesPrivate replaced; -1 until then.
std::atomic<int> userUmask{-1};

mode_t currentUmask() {
    // The umask is read by setting one: 077 meanwhile, so a file another thread creates in between
    // gets fewer rights, never more.
    const mode_t current = ::umask(077);
    ::umask(current);
    return current;
}

} // namespace

void KeepNewFilesPrivate() {
    const mode_t replaced = ::umask(077);
    int unset = -1;
    userUmask.compare_exchange_strong(unset, static_cast<int>(replaced)); // a later call replaced 077
}

QFileDevice::Permissions ExportedFileRights() {
    const int kept = userUmask.load();
    const mode_t mode = 0666 & ~(kept < 0 ? currentUmask() : static_cast<mode_t>(kept));
    static const std::pair<mode_t, QFileDevice::Permission> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner}, {S_IWUSR, QFileDevice::WriteOwner},
        {S_IRGRP, QFileDevice::ReadGroup}, {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther}, {S_IWOTH, QFileDevice::WriteOther},
    };
    QFileDevice::Permissions rights;
    for (const auto& [bit, permission] : bits) {
        if (mode & bit)
            rights |= permission;
    }
    return rights;
}

} // namespace quill
