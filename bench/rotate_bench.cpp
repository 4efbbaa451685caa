// Speed of quarter turns and mirrors of a large 24-bit raster against memcpy of the same bytes,
// and the peak memory of turning a large JPEG picture.
//
// Each timing is the best of several runs, in CPU time of the running thread. Two pairs are
// measured for the turns: the whole rotatedCopy, which allocates its new raster, against memcpy
// into a newly made raster; and the pixel moves alone into an existing raster against memcpy into
// an existing raster. Mirrors work in place and are compared with memcpy into an existing raster.
//
// Peak memory: the kernel's high-water mark of resident memory (VmHWM in /proc/self/status) is
// reset through /proc/self/clear_refs just before the picture is loaded from memory, and read
// after rotateJpegImage has decoded and turned it. What the picture and the turn added is set
// against the compressed bytes plus two rasters.

#include "formats/jpeg/jpeg_editing.h"
#include "imaging/pixel_moves.h"
#include "imaging/raster_mirroring.h"
#include "imaging/raster_turns.h"
#include "formats/jpeg/jpeg_image.h"
#include "core/raster.h"

#include "bench/process_memory.h"
#include "bench/bench_timing.h"
#include "tests/common/test_jpeg.h"

#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace zorvik;

constexpr int kSide = 8000;
constexpr int kRuns = 9;

double bestSeconds(const std::function<void()>& work)
{
    return bench::bestSeconds(kRuns, {work}, bench::threadSeconds)[0];
}

using bench::printRatio;

Raster patternedRaster(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        for (int i = 0; i < 3 * width; ++i)
            row[i] = static_cast<std::uint8_t>(i * 7 + y * 13);
    }
    return raster;
}

std::vector<std::uint8_t> encodedJpeg(int width, int height)
{
    const auto colourAt = [width](int x, int y) {
        const unsigned base =
            static_cast<unsigned>(x) * 255 / static_cast<unsigned>(width) ^ static_cast<unsigned>(y) / 8;
        return testing::Rgb{static_cast<std::uint8_t>(base), static_cast<std::uint8_t>(base ^ 40),
                            static_cast<std::uint8_t>(base ^ 80)};
    };
    return testing::encodeJpeg(width, height, colourAt, {.quality = 90});
}

void measureJpegTurnPeakMemory()
{
    const int width = kSide;
    const int height = 6000;
    std::vector<std::uint8_t> bytes = encodedJpeg(width, height);
    const double compressed = static_cast<double>(bytes.size());
    const double raster = static_cast<double>(Raster(width, height, PixelFormat::Bits24).byteSize());

    if (!zorvik::bench::resetPeakResidentMemory()) {
        std::fprintf(stderr, "cannot reset the peak resident memory; skipping the memory figure\n");
        return;
    }
    const long before = zorvik::bench::statusKiB("VmRSS");
    {
        JpegImage picture;
        picture.loadFromMemory(bytes);
        if (!rotateJpegImage(270, &picture))
            std::fprintf(stderr, "rotateJpegImage failed\n");
    }
    const double peakExtra = static_cast<double>(zorvik::bench::statusKiB("VmHWM") - before) * 1024.0;
    std::printf("jpeg %dx%d: compressed %.1f MiB, raster %.1f MiB, peak above start %.1f MiB (= %.2f rasters)\n", width,
                height, compressed / 1048576.0, raster / 1048576.0, peakExtra / 1048576.0,
                (peakExtra - compressed) / raster);
    // Goal: at most 1, the compressed bytes plus two rasters.
    printRatio("jpeg_turn_peak_memory_vs_bytes_plus_two_rasters", peakExtra / (compressed + 2 * raster));
}

void measureSpeed()
{
    const Raster source = patternedRaster(kSide, kSide);
    const std::size_t bytes = source.byteSize();
    // Every buffer is a raster, so that the copies and the turns get memory of the same kind.
    Raster copyTarget(kSide, kSide, PixelFormat::Bits24);
    Raster existing(kSide, kSide, PixelFormat::Bits24);
    std::memset(copyTarget.scanLine(0), 1, bytes);
    std::memset(existing.scanLine(0), 1, bytes);
    Raster inPlace = source;

    auto copyIntoExisting = [&] { std::memcpy(copyTarget.scanLine(0), source.scanLine(0), bytes); };
    auto copyIntoNew = [&] {
        Raster fresh(kSide, kSide, PixelFormat::Bits24);
        std::memcpy(fresh.scanLine(0), source.scanLine(0), bytes);
        // Keeps the compiler from dropping a copy that nobody reads.
        asm volatile("" : : "r"(fresh.scanLine(0)) : "memory");
    };
    // The machine may be busy: each figure is set against a memcpy timed right beside it.
    for (int angle : {90, 270, 180}) {
        const double copyFresh = bestSeconds(copyIntoNew);
        const double whole = bestSeconds([&] { (void)rotatedCopy(angle, source); });
        const double copyExisting = bestSeconds(copyIntoExisting);
        const double moves = bestSeconds([&] { writeQuarterTurn(source, existing, angle / 90); });
        std::printf(
            "turn %d: %.1f ms whole vs %.1f ms copy into a new raster; %.1f ms pixel moves vs %.1f ms copy "
            "into an existing raster\n",
            angle, whole * 1e3, copyFresh * 1e3, moves * 1e3, copyExisting * 1e3);
        printRatio("rotate" + std::to_string(angle), whole / copyFresh);
        printRatio("rotate" + std::to_string(angle) + "_into_existing", moves / copyExisting);
    }
    for (bool horizontal : {true, false}) {
        const double copyExisting = bestSeconds(copyIntoExisting);
        const double mirror = bestSeconds([&] { mirrorRaster(&inPlace, horizontal); });
        std::printf("mirror %s: %.1f ms vs %.1f ms copy\n", horizontal ? "horizontal" : "vertical", mirror * 1e3,
                    copyExisting * 1e3);
        printRatio(horizontal ? "mirror_horizontal" : "mirror_vertical", mirror / copyExisting);
    }
}

} // namespace

int main()
{
    // Memory first, while nothing else large has been allocated.
    measureJpegTurnPeakMemory();
    measureSpeed();
    return 0;
}
