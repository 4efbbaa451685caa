#pragma once
// Reading or decoding a picture's rows on a thread of its own while the window shows what is
// ready: the bands of rows that have arrived, those in view first where the source can (for a
// progressive JPEG, every row once the coarse picture is there). The worker
// writes a band at a time under the lock that the painter takes to draw.

#include "core/raster.h"
#include "core/row_source.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvik {

class BackgroundDecode : private RowSink {
public:
    // Starts taking the source's rows; whatever it refers to must stay unchanged while this
    // object lives. `news` is called on the worker's thread when more rows are ready (not more
    // often than the screen could show them) and once when the work is over; it must only post a
    // message.
    BackgroundDecode(RowSource source, std::function<void()> news);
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

    using RowSpan = RowSink::RowSpan;
    // Hands the raster and the stretches of rows [first, last) that are ready to `draw`, with the
    // worker kept from writing meanwhile.
    void withReadyRows(int first, int last,
                       const std::function<void(const Raster&, const std::vector<RowSpan>&)>& draw) const;
    // The rows the window shows: those not ready yet are decoded first when that is quicker.
    void want(int first, int count);

    // Once finished: the failure, or else the decoded picture (taken away by the call).
    std::exception_ptr failure() const { return failure_; }
    Raster takeRaster();
    // Once finished, for a source that read its file as it went: whether all of it was read (its
    // bytes are in the IncomingFile), and whether it stops before the picture's end.
    bool fileRead() const;
    bool fileIncomplete() const { return fileIncomplete_; }
    // Once finished: whether the rows show less than a whole file would (see RowSink::pictureLeftIncomplete).
    bool leftIncomplete() const { return leftIncomplete_; }

private:
    void run();
    void sendRows();
    void noteWholeFile();
    bool stopRequested() const override { return stop_; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override;
    void advanced(double fraction) override { progress_ = fraction; }
    RowSpan wantedRows() const override;
    void pictureLeftIncomplete() override { leftIncomplete_ = true; }
    bool bandReady(int band) const { return readyBands_[static_cast<std::size_t>(band)] != 0; }
    void tell();

    RowSource source_;
    int height_;
    std::function<void()> news_;
    bool fileIncomplete_ = false;
    std::atomic<bool> leftIncomplete_{false};

    mutable std::mutex lock_;
    Raster raster_;
    // One mark per band of rows, set once all of its rows are in the raster.
    std::vector<std::uint8_t> readyBands_;
    std::atomic<int> wantedFirst_{0};
    std::atomic<int> wantedCount_{0};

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
