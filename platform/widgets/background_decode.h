#pragma once
// Decoding a JPEG picture on a thread of its own while the window shows what is ready: the rows
// from the top that have arrived (for a progressive picture, every row once the coarse picture is
// there). The worker writes a band at a time under the lock that the painter takes to draw.

#include "platform/graphics/jpeg_stream_decoder.h"
#include "platform/graphics/raster.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace zorvik {

class BackgroundDecode : private JpegRowSink {
public:
    // Starts decoding `size` bytes at `data`, which must stay unchanged while this object lives.
    // `news` is called on the worker's thread when more rows are ready (not more often than the
    // screen could show them) and once when the work is over; it must only post a message.
    BackgroundDecode(const std::uint8_t* data, std::size_t size, int width, int height, bool grayscale,
                     std::function<void()> news);
    // Stops the work after the band at hand and waits for the thread.
    ~BackgroundDecode() override;
    BackgroundDecode(const BackgroundDecode&) = delete;
    BackgroundDecode& operator=(const BackgroundDecode&) = delete;

    bool finished() const { return finished_; }
    // Waits up to `limit` for the work to end; true once it has.
    bool waitFor(std::chrono::milliseconds limit);
    // Lets the next batch of rows send news again.
    void newsTaken() { newsPending_ = false; }
    double progress() const { return progress_; }

    // Hands the raster and the number of rows from its top that are ready to `draw`, with the
    // worker kept from writing meanwhile.
    void withReadyRows(const std::function<void(const Raster&, int)>& draw) const;

    // Once finished: the failure, or else the decoded picture (taken away by the call).
    std::exception_ptr failure() const { return failure_; }
    Raster takeRaster();

private:
    void run(const std::uint8_t* data, std::size_t size);
    bool stopRequested() const override { return stop_; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override;
    void advanced(double fraction) override { progress_ = fraction; }
    void tell();

    int width_;
    int height_;
    PixelFormat format_;
    std::function<void()> news_;

    mutable std::mutex lock_;
    Raster raster_;
    int readyRows_ = 0;

    std::mutex endLock_;
    std::condition_variable ended_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> newsPending_{false};
    std::atomic<double> progress_{0.0};
    std::chrono::steady_clock::time_point lastNews_{};
    std::exception_ptr failure_;
    std::thread worker_;
};

} // namespace zorvik
