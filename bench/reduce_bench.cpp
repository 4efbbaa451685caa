// Reduced copies: making every copy of a 2769 x 228106 1-bit strip (a scanned log's size) with
// curves and grid lines on it, against a memcpy of the strip's bytes; the same for 8-bit grey and
// 24-bit strips; halving a screenful of the 1-bit strip for a zoom between 1/2 and 1; the bytes of
// the 1-bit strip's copies against its own; and the peak resident memory of three such strips
// with all their copies, against the three strips' bytes.
//
// Timings are the best of several rounds in CPU time of the running thread. Prints the figures
// and "ratio <name> <value>".

#include "bench/bilevel_strip.h"
#include "bench/process_memory.h"
#include "bench/bench_timing.h"
#include "render/halving.h"
#include "core/pixel_buffer.h"
#include "core/raster.h"
#include "render/reduced_copies.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zorvik::PixelFormat;
using zorvik::Raster;

constexpr int kWidth = 2769;
constexpr int kHeight = 228106;

// Pixel bytes that vary along rows and down the strip.
Raster byteStrip(int width, int height, PixelFormat format)
{
    Raster strip(width, height, format);
    const std::size_t rowBytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(Raster::bitsPerPixel(format) / 8);
    for (int y = 0; y < height; ++y)
        for (std::size_t x = 0; x < rowBytes; ++x)
            strip.scanLine(y)[x] = static_cast<std::uint8_t>(x * 7 + static_cast<std::size_t>(y) * 3);
    return strip;
}

// Seconds to make every copy of `strip` and to memcpy its bytes into a buffer of its size.
std::vector<double> copiesAgainstMemcpy(const Raster& strip, std::size_t& copiesBytes)
{
    zorvik::PixelBuffer target(strip.byteSize());
    return zorvik::bench::bestSeconds(3,
                                      {[&] { std::memcpy(target.data(), strip.scanLine(0), strip.byteSize()); },
                                       [&] {
                                           zorvik::ReducedCopies copies;
                                           copies.level(strip, 64); // every level the budget allows
                                           copiesBytes = copies.byteSize();
                                       }},
                                      zorvik::bench::threadSeconds);
}

void bilevelFigures()
{
    const Raster strip = zorvik::bench::bilevelStrip(kWidth, kHeight);
    std::size_t copiesBytes = 0;
    const std::vector<double> best = copiesAgainstMemcpy(strip, copiesBytes);
    std::printf("1-bit %d x %d strip, %zu bytes: memcpy %.4f s, every copy %.4f s\n", kWidth, kHeight, strip.byteSize(),
                best[0], best[1]);
    std::printf("its copies: %zu bytes\n", copiesBytes);
    zorvik::bench::printRatio("bilevel_copies_vs_memcpy", best[1] / best[0]);
    std::printf("ratio bilevel_copies_memory %.4f\n",
                static_cast<double>(copiesBytes) / static_cast<double>(strip.byteSize()));

    // A 1920 x 1080 screen at 3/4: the part drawn, halved on the spot.
    const std::vector<double> screenful = zorvik::bench::bestSeconds(
        5, {[&] { zorvik::halvedPart(strip, 0, 100000, (kWidth + 1) / 2, 720); }}, zorvik::bench::threadSeconds);
    std::printf("a screenful at 3/4 halved on the spot: %.2f ms\n", screenful[0] * 1e3);
}

void byteFigures(const char* name, PixelFormat format, int height)
{
    const Raster strip = byteStrip(kWidth, height, format);
    std::size_t copiesBytes = 0;
    const std::vector<double> best = copiesAgainstMemcpy(strip, copiesBytes);
    std::printf("%s %d x %d strip, %zu bytes: memcpy %.4f s, every copy %.4f s\n", name, kWidth, height,
                strip.byteSize(), best[0], best[1]);
    zorvik::bench::printRatio(std::string(name) + "_copies_vs_memcpy", best[1] / best[0]);
}

// Three strips open and drawn whole need every copy of each; the kernel's high-water mark of
// resident memory, reset first, shows what they and their making took at the peak.
void threeStripsMemory()
{
    zorvik::bench::resetPeakResidentMemory();
    const long before = zorvik::bench::statusKiB("VmRSS");
    std::vector<Raster> strips;
    std::vector<zorvik::ReducedCopies> copies(3);
    for (int i = 0; i < 3; ++i) {
        strips.push_back(zorvik::bench::bilevelStrip(kWidth, kHeight));
        copies[static_cast<std::size_t>(i)].level(strips.back(), 64);
    }
    const double peak = static_cast<double>(zorvik::bench::statusKiB("VmHWM") - before) * 1024.0;
    const double pictures = 3.0 * static_cast<double>(strips.front().byteSize());
    std::printf("three 1-bit strips with all their copies: peak %.1f MB over %.1f MB of strips\n", peak / 1e6,
                pictures / 1e6);
    std::printf("ratio bilevel_three_strips_peak_memory %.4f\n", peak / pictures);
}

} // namespace

int main()
{
    threeStripsMemory();
    bilevelFigures();
    byteFigures("grey", PixelFormat::Bits8, 40000);
    byteFigures("colour", PixelFormat::Bits24, 15000);
    return 0;
}
