#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace quill::test {

// A loopback relay in front of a real server that drops the connection once the server has sent
// `cutAfter` bytes: a network failing in the middle of a transfer. One connection at a time.
class CuttingRelay {
public:
    CuttingRelay(int serverPort, int64_t cutAfter);
    ~CuttingRelay();
    int port() const { return port_; }

private:
    void run();

    int serverPort_;
    int64_t cutAfter_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace quill::test
