#pragma once

#include <QString>

namespace quill {

// Held while mail work that stores messages runs: a lock on a file of the data root, so that a
// second pass (another thread, or quillmere-cli beside the window) is refused rather than storing
// the same mail twice.
class PassLock {
public:
    explicit PassLock(const QString& dataRoot);
    ~PassLock();
    PassLock(const PassLock&) = delete;
    PassLock& operator=(const PassLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace quill
