#pragma once

#include <QString>

namespace quill {

// Held while mail work that stores or sends messages runs: a lock on a file of the data root, so
// that a second pass of the same work (another thread, or quillmere-cli beside the window) is
// refused rather than storing or sending the same mail twice. Receiving and sending lock apart.
class PassLock {
public:
    enum class Work { Receive, Send };
    explicit PassLock(const QString& dataRoot, Work work = Work::Receive);
    ~PassLock();
    PassLock(const PassLock&) = delete;
    PassLock& operator=(const PassLock&) = delete;
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

} // namespace quill
