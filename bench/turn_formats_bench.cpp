// Speed of the format-keeping quarter turns against memcpy of the same bytes: a bilevel scan of
// 2769 x 228106 pixels at one bit per pixel, and an 8-bit grey raster of 4000 x 30000; and the peak
// memory of the bilevel turn.
//
// Each timing is the best of several runs in CPU time of the running thread. A turn allocates its
// turned raster, so it is set against memcpy into a newly made raster of the same format. The
// raster turned by 90 is turned back by 270 between runs, outside the timing, so that every run
// turns the same picture.
//
// Peak memory: the kernel's high-water mark of resident memory (VmHWM) is reset through
// /proc/self/clear_refs just before a turn and read after it; what the turn added is set against
// one raster, the turned copy it may hold beside the original.

#include "imaging/format_keeping_edits.h"
#include "core/raster.h"

#include "bench/process_memory.h"
#include "bench/bench_timing.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using namespace zorvik;
using bench::printRatio;

constexpr int kRuns = 5;

// A scan of ruled lines: horizontal rules every 40 rows, vertical ones every 300 columns, and a
// short dash pattern in between, so that most bytes are white and some are mixed.
Raster ruledBilevelRaster(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits1);
    const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        if (y % 40 == 0) {
            std::memset(row, 0xFF, rowBytes);
        } else {
            for (int x = 0; x < width; x += 300)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            if (y % 40 < 20)
                row[(static_cast<std::size_t>(y) * 7) % rowBytes] |= 0x3C;
        }
        // Keeps the bits past the last pixel zero.
        if (width % 8 != 0)
            row[rowBytes - 1] &= static_cast<std::uint8_t>(0xFF << (8 - width % 8));
    }
    return raster;
}

Raster shadedGreyRaster(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits8);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint8_t>(x * 7 + y * 13);
    }
    return raster;
}

double bestCopySeconds(const Raster& source)
{
    return bench::bestSeconds(kRuns, {[&] {
                                  Raster fresh(source.width(), source.height(), source.pixelFormat());
                                  std::memcpy(fresh.scanLine(0), source.scanLine(0), source.byteSize());
                                  // Keeps the compiler from dropping a copy that nobody reads.
                                  asm volatile("" : : "r"(fresh.scanLine(0)) : "memory");
                              }},
                              bench::threadSeconds)[0];
}

double bestTurnSeconds(Raster& raster)
{
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) {
        const double start = bench::threadSeconds();
        turnKeepingFormat(90, raster);
        best = std::min(best, bench::threadSeconds() - start);
        turnKeepingFormat(270, raster);
    }
    return best;
}

void measureTurn(const std::string& name, Raster& raster)
{
    const double copy = bestCopySeconds(raster);
    const double turn = bestTurnSeconds(raster);
    std::printf("%s %dx%d at %d bits (%.1f MiB): turn 90 %.1f ms vs %.1f ms copy into a new raster\n", name.c_str(),
                raster.width(), raster.height(), Raster::bitsPerPixel(raster.pixelFormat()),
                static_cast<double>(raster.byteSize()) / 1048576.0, turn * 1e3, copy * 1e3);
    printRatio(name, turn / copy);
}

void measureTurnPeakMemory(const std::string& name, Raster& raster)
{
    if (!zorvik::bench::resetPeakResidentMemory()) {
        std::fprintf(stderr, "cannot reset the peak resident memory; skipping the memory figure\n");
        return;
    }
    const long before = zorvik::bench::statusKiB("VmRSS");
    turnKeepingFormat(90, raster);
    const double peakExtra = static_cast<double>(zorvik::bench::statusKiB("VmHWM") - before) * 1024.0;
    const double size = static_cast<double>(raster.byteSize());
    std::printf("%s: raster %.1f MiB, peak above start %.1f MiB\n", name.c_str(), size / 1048576.0,
                peakExtra / 1048576.0);
    // Goal: at most 1, the turned copy and nothing more.
    printRatio(name, peakExtra / size);
    turnKeepingFormat(270, raster);
}

} // namespace

int main()
{
    Raster bilevel = ruledBilevelRaster(2769, 228106);
    // Memory first, while nothing else large has been allocated.
    measureTurnPeakMemory("turn_bilevel_90_peak_memory_vs_one_raster", bilevel);
    measureTurn("turn_bilevel_90", bilevel);
    Raster grey = shadedGreyRaster(4000, 30000);
    measureTurn("turn_grey_90", grey);
    return 0;
}
