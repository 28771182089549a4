#pragma once

#include <QByteArray>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace quill {

// Messages handed from the thread that reads them off the network to the thread that stores them,
// so that the two overlap. Holds at most about `maxBytes` (one message always fits). Either side
// can end the hand-over.
class FetchedQueue {
public:
    struct Item {
        uint32_t uid = 0;
        QByteArray bytes;
    };

    explicit FetchedQueue(qsizetype maxBytes) : maxBytes_(maxBytes) {}

    // Producer: waits while the queue is full; false once the consumer stopped.
    bool push(uint32_t uid, QByteArray bytes);
    // Producer: nothing more will come.
    void finish();

    // Consumer: waits for messages and takes all that wait; empty once the producer finished and
    // everything was taken.
    std::vector<Item> take();
    // Consumer: takes nothing more; a waiting producer is released.
    void stop();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> items_;
    qsizetype bytes_ = 0;
    const qsizetype maxBytes_;
    bool finished_ = false;
    bool stopped_ = false;
};

} // namespace quill
