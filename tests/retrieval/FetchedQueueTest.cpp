/*
 * Tests the queue that passes fetched messages from a producer thread to a consumer, with a limit
 * on the bytes waiting.
 */
#include "retrieval/FetchedQueue.h"

#include <gtest/gtest.h>
#include <thread>

using namespace quill;

TEST(FetchedQueue, HandsOverEverythingInOrderWithinItsBound) {
    FetchedQueue queue(10);
    std::thread producer([&] {
        // Two items of 4 bytes fit into 10, a third would make 12. The one of 64 must travel alone
        // instead of blocking forever.
        for (uint32_t uid = 1; uid <= 100; ++uid)
            EXPECT_TRUE(queue.push(uid, QByteArray(uid == 50 ? 64 : 4, 'x'))); // one bigger than the bound
        queue.finish();
    });
    std::vector<uint32_t> uids;
    for (auto items = queue.take(); !items.empty(); items = queue.take()) {
        qsizetype bytes = 0;
        for (const FetchedQueue::Item& item : items) {
            uids.push_back(item.uid);
            bytes += item.bytes.size();
        }
        EXPECT_TRUE(bytes <= 10 || items.size() == 1);
    }
    producer.join();
    ASSERT_EQ(uids.size(), 100u);
    for (uint32_t i = 0; i < 100; ++i)
        EXPECT_EQ(uids[i], i + 1);
}

TEST(FetchedQueue, StoppingReleasesAWaitingProducer) {
    FetchedQueue queue(4);
    bool lastPush = true;
    std::thread producer([&] {
        queue.push(1, "full");
        lastPush = queue.push(2, "waits"); // the queue is full: waits until the consumer stops
        queue.finish();
    });
    // May run before or after the second push begins; either way that push must return false.
    queue.stop();
    producer.join();
    EXPECT_FALSE(lastPush);
    EXPECT_TRUE(queue.take().empty());
}
