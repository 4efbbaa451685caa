/*
 * Runs a row source on a worker thread while another thread draws what has arrived. The worker
 * allocates the raster, then hands this object to the source, which delivers through storeRows;
 * that copies the rows, marks whole bands and lets tell announce them. lock_ guards the raster and
 * its marks, endLock_ the end of the work. The failure and fileIncomplete_ are plain members, so
 * read them only once finished_ is true.
 */
#include "loading/background_decode.h"

#include "core/incoming_file.h"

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
constexpr int kBandRows = RowSink::bandRows;

} // namespace

// height_ reads source_, not the moved-from parameter, which relies on source_ being declared
// first.
BackgroundDecode::BackgroundDecode(RowSource source, std::function<void()> news)
    : source_(std::move(source)), height_(source_.shape.height), news_(std::move(news))
{
    worker_ = std::thread([this] { run(); });
}

void BackgroundDecode::sendRows()
{
    try {
        source_.send(*this);
    } catch (...) {
        noteWholeFile(); // a damaged file's bytes are still the file's
        throw;
    }
    noteWholeFile();
}

void BackgroundDecode::noteWholeFile()
{
    if (source_.file && source_.file->wholeFileRead() && source_.stopsShort)
        fileIncomplete_ = source_.stopsShort(*source_.file);
}

bool BackgroundDecode::fileRead() const
{
    // Testing finished_ first keeps the caller off the file while the worker may still be reading
    // it.
    return finished_ && source_.file && source_.file->wholeFileRead();
}

BackgroundDecode::~BackgroundDecode()
{
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
}

void BackgroundDecode::run()
{
    // Below the window's thread, so that a busy machine still answers the user first. On Linux
    // the niceness belongs to the thread; failing to lower it only costs responsiveness.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kDecoderNiceness);
    try {
        // Allocated here, not on the window's thread: zero-filling a long strip takes a while.
        Raster fresh(source_.shape.width, height_, source_.shape.format);
        if (!source_.shape.palette.empty())
            fresh.setPalette(source_.shape.palette);
        // Rounded up so that a short last band gets a mark too: 100 rows in bands of 16 would need
        // 7.
        std::vector<std::uint8_t> bands(static_cast<std::size_t>((height_ + kBandRows - 1) / kBandRows), 0);
        {
            // Raster and marks appear together, so a painter holding the lock never finds one
            // without the other.
            std::lock_guard<std::mutex> guard(lock_);
            raster_ = std::move(fresh);
            readyBands_ = std::move(bands);
        }
        sendRows();
    } catch (...) {
        // An exception leaving the thread's function would end the program, so it is kept for
        // failure().
        failure_ = std::current_exception();
    }
    {
        // Set under the lock so that waitFor cannot test the flag, miss the notification and then
        // sleep.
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
        // The two strides may differ; the shorter one overruns neither row.
        const std::size_t length = std::min(stride, raster_.stride());
        for (int i = 0; i < count; ++i)
            std::memcpy(raster_.scanLine(first + i), rows + stride * static_cast<std::size_t>(i), length);
        // A band is ready once every one of its rows is; the last band may be short.
        const int end = first + count;
        // Rounding up skips a band that began before this batch: with bands of 16, rows 8 to 39
        // mark only band 1.
        for (int band = (first + kBandRows - 1) / kBandRows; band * kBandRows < end; ++band)
            if ((band + 1) * kBandRows <= end || end == height_)
                readyBands_[static_cast<std::size_t>(band)] = 1;
    }
    tell();
}

void BackgroundDecode::want(int first, int count)
{
    wantedFirst_ = first;
    wantedCount_ = count;
}

RowSink::RowSpan BackgroundDecode::wantedRows() const
{
    const int first = std::max(0, wantedFirst_.load());
    const int end = std::min(height_, first + wantedCount_.load());
    std::lock_guard<std::mutex> guard(lock_);
    for (int band = first / kBandRows; band * kBandRows < end; ++band)
        if (!bandReady(band)) {
            // Runs to the end of the wanted rows, so it may include later bands that are ready.
            const int from = std::max(first, band * kBandRows);
            return {from, end - from};
        }
    return {};
}

void BackgroundDecode::tell()
{
    const auto now = std::chrono::steady_clock::now();
    // The interval is tested first, so a batch that comes too early leaves newsPending_ alone.
    // Rows passed over here are covered by later news, at the latest by the one run sends at its
    // end.
    if (now - lastNews_ < kNewsInterval || newsPending_.exchange(true))
        return;
    lastNews_ = now;
    news_();
}

void BackgroundDecode::withReadyRows(int first, int last,
                                     const std::function<void(const Raster&, const std::vector<RowSpan>&)>& draw) const
{
    // Held throughout draw, which therefore must not call back into anything that takes this lock.
    std::lock_guard<std::mutex> guard(lock_);
    std::vector<RowSpan> ready;
    first = std::max(first, 0);
    // Before the raster exists there are no marks to index; draw then gets an empty list.
    last = std::min(last, raster_.empty() ? 0 : height_);
    for (int band = first / kBandRows; band * kBandRows < last; ++band) {
        if (!bandReady(band))
            continue;
        const int from = std::max(first, band * kBandRows);
        const int to = std::min(last, (band + 1) * kBandRows);
        // With bands of 16, rows 5 to 39 wanted and bands 0 and 1 ready, {5, 11} grows to {5, 27}.
        if (!ready.empty() && ready.back().first + ready.back().count == from)
            ready.back().count += to - from;
        else
            ready.push_back({from, to - from});
    }
    draw(raster_, ready);
}

Raster BackgroundDecode::takeRaster()
{
    std::lock_guard<std::mutex> guard(lock_);
    readyBands_.clear();
    return std::move(raster_);
}

} // namespace zorvik
