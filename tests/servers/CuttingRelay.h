#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace quill::test {

// A loopback relay in front of a real server that fails once the server has sent `cutAfter` bytes:
// it drops the connection (a network failing in the middle of a transfer) or, with hang, keeps it
// open and forwards nothing more (a network or server that stalls). One connection at a time.
class CuttingRelay {
public:
    CuttingRelay(int serverPort, int64_t cutAfter, bool hang = false);
    ~CuttingRelay();
    int port() const { return port_; }

private:
    void run();

    int serverPort_;
    int64_t cutAfter_;
    bool hang_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace quill::test
