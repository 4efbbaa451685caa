#pragma once
// The reduced copies of a large picture made on a thread of their own, a level at a time, while
// the window draws from those already made: halving a picture of gigabytes takes seconds.

#include "render/reduced_copies.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace zorvik {

class BackgroundCopies {
public:
    // Goes on from `madeSoFar`, copies of `source`, down to `level`. `source` must stay unchanged
    // while this object lives. `news` is called on the worker's thread each time a level is made
    // and once when the work is over; it must only post a message.
    BackgroundCopies(const Raster& source, ReducedCopies madeSoFar, int level, std::function<void()> news);
    // Stops the work within a few rows and waits for the thread.
    ~BackgroundCopies();
    BackgroundCopies(const BackgroundCopies&) = delete;
    BackgroundCopies& operator=(const BackgroundCopies&) = delete;

    bool finished() const { return finished_; }
    // Once finished: whether a level could not be made (no memory for it); asking again would
    // only fail again.
    bool failed() const { return failed_; }
    // Hands the copies made so far to `use`, with the worker kept from adding one meanwhile.
    void withCopies(const std::function<void(const ReducedCopies&)>& use) const;
    // Once finished: the copies, taken away.
    ReducedCopies takeCopies();

private:
    void run();

    const Raster& source_;
    const int level_;
    std::function<void()> news_;
    mutable std::mutex lock_;
    ReducedCopies copies_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> failed_{false};
    std::thread worker_;
};

} // namespace zorvik
