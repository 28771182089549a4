#include "search/MailSearch.h"

#include "search/SearchText.h"
#include "store/FolderIndex.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quill {

namespace {

// Folders are searched on a few threads at once; reading and matching an index keeps one core busy.
constexpr unsigned kMostSearchThreads = 4;
// How often a waiting search asks whether it was cancelled.
constexpr std::chrono::milliseconds kCancelPoll{20};

std::vector<MAIL_INFO> searchFolder(const SearchFolder& folder, const SearchText& needle,
                                    const std::function<bool()>& cancelled) {
    std::vector<MAIL_INFO> hits;
    if (folder.shownRows) {
        for (const MAIL_INFO& row : *folder.shownRows)
            if (needle.matches(row))
                hits.push_back(row);
    } else {
        LoadMatchingRows(
            hits, folder.path, [&needle](const StoredText& field) { return needle.matches(field); },
            cancelled);
    }
    return hits;
}

} // namespace

bool SearchFolders(const std::vector<SearchFolder>& folders, const QString& text, const FolderHits& found,
                   const std::function<bool()>& cancelled) {
    if (SearchText(text).isEmpty())
        return true;
    const auto isCancelled = [&cancelled] { return cancelled && cancelled(); };

    // Workers take the folders in order and leave each one's hits in its place; this thread hands
    // them on in folder order as they fill.
    std::mutex lock;
    std::condition_variable filled;
    std::vector<std::optional<std::vector<MAIL_INFO>>> done(folders.size());
    std::atomic<size_t> next{0};
    std::atomic<bool> stop{false};
    const auto work = [&] {
        const SearchText needle(text); // one per thread: it keeps a scratch buffer
        for (size_t i = next++; i < folders.size() && !stop; i = next++) {
            std::vector<MAIL_INFO> hits = searchFolder(folders[i], needle, cancelled);
            const std::lock_guard<std::mutex> guard(lock);
            done[i] = std::move(hits);
            filled.notify_all();
        }
    };
    const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostSearchThreads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < std::min<size_t>(threads, folders.size()); ++t)
        workers.emplace_back(work);

    bool completed = true;
    for (size_t i = 0; i < folders.size(); ++i) {
        std::unique_lock<std::mutex> guard(lock);
        while (!done[i] && !isCancelled())
            filled.wait_for(guard, kCancelPoll);
        if (isCancelled()) {
            completed = false;
            break;
        }
        std::vector<MAIL_INFO> hits = std::move(*done[i]);
        guard.unlock();
        if (!hits.empty())
            found(i, std::move(hits));
    }
    stop = true;
    for (std::thread& worker : workers)
        worker.join();
    return completed;
}

} // namespace quill
