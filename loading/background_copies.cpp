#include "loading/background_copies.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <utility>

namespace zorvik {
namespace {

// As low as the decoding's: a busy machine answers the user first.
constexpr int kCopiesNiceness = 10;

} // namespace

BackgroundCopies::BackgroundCopies(const Raster& source, ReducedCopies madeSoFar, int level, std::function<void()> news)
    : source_(source), level_(level), news_(std::move(news)), copies_(std::move(madeSoFar))
{
    worker_ = std::thread([this] { run(); });
}

BackgroundCopies::~BackgroundCopies()
{
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void BackgroundCopies::run()
{
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kCopiesNiceness);
    try {
        // Only this thread adds copies: it reads them without the lock, which guards the adding.
        while (!stop_ && copies_.levelsMade() < level_) {
            Raster next = copies_.nextLevel(source_, [this] { return stop_.load(); });
            if (next.empty())
                break;
            {
                std::lock_guard<std::mutex> guard(lock_);
                copies_.add(source_, std::move(next));
            }
            news_();
        }
    } catch (...) {
        // Out of memory for a copy: the window draws from those there are.
        failed_ = true;
    }
    finished_ = true;
    news_();
}

void BackgroundCopies::withCopies(const std::function<void(const ReducedCopies&)>& use) const
{
    std::lock_guard<std::mutex> guard(lock_);
    use(copies_);
}

ReducedCopies BackgroundCopies::takeCopies()
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::move(copies_);
}

} // namespace zorvik
