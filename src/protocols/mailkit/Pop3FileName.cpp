/*
 * Joins the given time with a steady clock reading and an atomic counter, the one state that calls
 * share across threads.
 */
#include "mailkit/Pop3FileName.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace quill::mailkit {

namespace {

std::atomic<int> counter{0};

// The current counter value; the counter moves on, back to 0 after 999.
int nextCount() {
    int count = counter.load();
    // A failed exchange loads the current value into count, so the next try starts from it; 999 is
    // followed by (999 + 1) % 1000 = 0.
    while (!counter.compare_exchange_weak(count, (count + 1) % 1000)) {
    }
    return count;
}

} // namespace

QString pop3FileName(const QDateTime& localTime) {
    using namespace std::chrono;
    const auto ticks = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    std::this_thread::sleep_for(milliseconds(1));
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    // The mask repeats after 16,777,216 ms, about 4.7 hours; a count of 999 prints as 3e7.
    return QString::asprintf("e_%04d%02d%02d_%02d%02d%02d_%06llx%03x.eml", date.year(), date.month(),
                             date.day(), time.hour(), time.minute(), time.second(),
                             static_cast<unsigned long long>(ticks) & 0xFFFFFFull, unsigned(nextCount()));
}

} // namespace quill::mailkit
