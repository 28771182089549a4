/*
 * Passes messages between two threads under one mutex and one condition variable, `changed_`,
 * which every change notifies since both sides wait on it.
 */
#include "retrieval/FetchedQueue.h"

namespace quill {

bool FetchedQueue::push(uint32_t uid, QByteArray bytes) {
    std::unique_lock lock(mutex_);
    // An empty queue takes a message of whatever size; without that, one larger than maxBytes_
    // would wait until stop().
    changed_.wait(lock, [&] { return stopped_ || items_.empty() || bytes_ + bytes.size() <= maxBytes_; });
    if (stopped_)
        return false;
    bytes_ += bytes.size();
    items_.push_back({uid, std::move(bytes)});
    changed_.notify_all();
    return true;
}

void FetchedQueue::finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

std::vector<FetchedQueue::Item> FetchedQueue::take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return finished_ || !items_.empty(); });
    std::vector<Item> taken(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
    items_.clear();
    // The queue is empty now, so the whole budget is free again.
    bytes_ = 0;
    changed_.notify_all();
    return taken;
}

void FetchedQueue::stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    items_.clear();
    bytes_ = 0;
    changed_.notify_all();
}

} // namespace quill
