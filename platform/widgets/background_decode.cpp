#include "platform/widgets/background_decode.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace zorvik {
namespace {

// Rows arriving faster than this are shown together: the screen could not show them apart anyway.
constexpr std::chrono::milliseconds kNewsInterval{15};
constexpr int kDecoderNiceness = 10;

} // namespace

BackgroundDecode::BackgroundDecode(const std::uint8_t* data, std::size_t size, int width, int height, bool grayscale,
                                   std::function<void()> news)
    : width_(width), height_(height), format_(grayscale ? PixelFormat::Bits8 : PixelFormat::Bits24), news_(std::move(news))
{
    worker_ = std::thread([this, data, size] { run(data, size); });
}

BackgroundDecode::~BackgroundDecode()
{
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void BackgroundDecode::run(const std::uint8_t* data, std::size_t size)
{
    // Below the window's thread, so that a busy machine still answers the user first. On Linux
    // the niceness belongs to the thread; failing to lower it only costs responsiveness.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kDecoderNiceness);
    try {
        // Allocated here, not on the window's thread: zero-filling a long strip takes a while.
        Raster fresh(width_, height_, format_);
        {
            std::lock_guard<std::mutex> guard(lock_);
            raster_ = std::move(fresh);
        }
        decodeJpegInBands(data, size, *this);
    } catch (...) {
        failure_ = std::current_exception();
    }
    {
        std::lock_guard<std::mutex> guard(endLock_);
        finished_ = true;
    }
    ended_.notify_all();
    news_();
}

bool BackgroundDecode::waitFor(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> guard(endLock_);
    return ended_.wait_for(guard, limit, [this] { return finished_.load(); });
}

void BackgroundDecode::storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        const std::size_t length = std::min(stride, raster_.stride());
        for (int i = 0; i < count; ++i)
            std::memcpy(raster_.scanLine(first + i), rows + stride * static_cast<std::size_t>(i), length);
        readyRows_ = std::max(readyRows_, first + count);
    }
    tell();
}

void BackgroundDecode::tell()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastNews_ < kNewsInterval || newsPending_.exchange(true))
        return;
    lastNews_ = now;
    news_();
}

void BackgroundDecode::withReadyRows(const std::function<void(const Raster&, int)>& draw) const
{
    std::lock_guard<std::mutex> guard(lock_);
    draw(raster_, readyRows_);
}

Raster BackgroundDecode::takeRaster()
{
    std::lock_guard<std::mutex> guard(lock_);
    readyRows_ = 0;
    return std::move(raster_);
}

} // namespace zorvik
