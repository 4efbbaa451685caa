/*
 * Creates, resizes and converts rasters under a process-wide byte limit. Sizes are checked against
 * that limit before pixel memory is requested. Resizing and conversion build a second raster and
 * move it into place at the end, so a refused size leaves the old picture intact, but both take up
 * memory for a time. Pixel access goes through scanLine, with the packing of the formats left to
 * raster_rows.
 */
#include "core/raster.h"

#include "core/palette_choice.h"
#include "core/raster_rows.h"
#include "core/raster_too_large.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zorvik {

namespace {

constexpr std::uint64_t eightGiB = std::uint64_t{8} << 30;

// A quarter of the physical memory, at most 8 GiB, for a reader on its own. The window raises it
// to the memory for pictures, whose shares among the panes decide which pictures come in.
std::size_t computeMaxBytes()
{
    // sysconf gives -1 when it cannot tell, and the limit then stays at 8 GiB. With 16 GiB of
    // memory the result is 4 GiB; with 64 GiB the quarter, 16 GiB, is cut to 8.
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    std::uint64_t limit = eightGiB;
    if (pages > 0 && pageSize > 0)
        limit = std::min(limit, static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4);
    return static_cast<std::size_t>(std::min<std::uint64_t>(limit, SIZE_MAX));
}

// The local static is set up on first use, so a raster made during static initialisation finds the
// limit ready, and concurrent first calls wait for it.
std::atomic<std::size_t>& maxBytesHeld()
{
    static std::atomic<std::size_t> limit{computeMaxBytes()};
    return limit;
}

[[noreturn]] void throwTooLarge(int width, int height, PixelFormat format)
{
    throw RasterTooLargeError("Out of memory: a picture of " + std::to_string(width) + " x " + std::to_string(height) +
                                  " pixels at " + std::to_string(Raster::bitsPerPixel(format)) +
                                  " bits per pixel needs more memory than is available",
                              width, height, format);
}

std::vector<PaletteEntry> defaultPalette(PixelFormat format)
{
    if (!Raster::isPaletteFormat(format))
        return {};
    return Raster::greyPalette(1 << Raster::bitsPerPixel(format));
}

} // namespace

std::size_t Raster::maxBytes()
{
    return maxBytesHeld().load(std::memory_order_relaxed);
}

void Raster::allowMaxBytes(std::uint64_t bytes)
{
    const auto limit = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, SIZE_MAX));
    std::size_t held = maxBytesHeld().load();
    // A failed exchange reloads held, so the loop ends once another thread has set a limit at
    // least as large.
    while (limit > held && !maxBytesHeld().compare_exchange_weak(held, limit)) {
    }
}

void Raster::checkFitsInMemory(int width, int height, PixelFormat format)
{
    if (!fitsInMemory(width, height, format))
        throwTooLarge(width, height, format);
}

std::size_t Raster::strideFor(int width, PixelFormat format)
{
    if (width <= 0)
        return 0;
    const std::uint64_t stride = paddedRowBytes(static_cast<std::uint64_t>(width), bitsPerPixel(format));
    return stride > maxBytes() ? 0 : static_cast<std::size_t>(stride);
}

bool Raster::fitsInMemory(int width, int height, PixelFormat format)
{
    if (width <= 0 || height <= 0)
        return true;
    const std::size_t stride = strideFor(width, format);
    // The width is positive here, so a stride of 0 can only mean that a single row exceeds the
    // limit.
    if (stride == 0)
        return false;
    std::size_t total = 0;
    if (__builtin_mul_overflow(stride, static_cast<std::size_t>(height), &total))
        return false;
    return total <= maxBytes();
}

std::vector<PaletteEntry> Raster::greyPalette(int entries)
{
    std::vector<PaletteEntry> palette(static_cast<std::size_t>(std::max(entries, 0)));
    for (int i = 0; i < entries; ++i) {
        // Spreads the levels from 0 to 255 inclusive: 16 entries step by 255 / 15 = 17. A single
        // entry is black, which also avoids dividing by zero.
        const auto level = static_cast<std::uint8_t>(entries == 1 ? 0 : i * 255 / (entries - 1));
        palette[static_cast<std::size_t>(i)] = {level, level, level};
    }
    return palette;
}

Raster::Raster(int width, int height, PixelFormat format)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), palette_(defaultPalette(format))
{
    // Has to come before strideFor, whose 0 for an over-long row would otherwise give an empty
    // buffer behind a non-zero size.
    if (!fitsInMemory(width_, height_, format_))
        throwTooLarge(width_, height_, format_);
    stride_ = strideFor(width_, format_);
    pixels_ = PixelBuffer(stride_ * static_cast<std::size_t>(height_));
}

// y is not checked and has to lie within 0 to height - 1. The pointer is good until the raster is
// resized, converted or assigned to.
std::uint8_t* Raster::scanLine(int y)
{
    return pixels_.data() + stride_ * static_cast<std::size_t>(y);
}

const std::uint8_t* Raster::scanLine(int y) const
{
    return pixels_.data() + stride_ * static_cast<std::size_t>(y);
}

void Raster::setSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    Raster resized(width, height, format_);
    // The constructor gave the new raster a grey ramp, but the indices copied below refer to the
    // old palette.
    resized.palette_ = palette_;
    const int rows = std::min(height_, resized.height_);
    const std::size_t bytes = std::min(stride_, resized.stride_);
    for (int y = 0; y < rows; ++y)
        std::memcpy(resized.scanLine(y), scanLine(y), bytes);
    // A row cut in the middle of its last byte would keep pixels that are now outside the raster.
    if (resized.width_ < width_ && bytes > 0) {
        // Narrowing a 1-bit row from 20 to 10 pixels uses 10 bits: byte 1 keeps its top 2 bits
        // through the mask 0xC0, and bytes 2 and 3 are cleared. Otherwise a later widening would
        // bring the cut pixels back.
        const std::uint64_t usedBits = static_cast<std::uint64_t>(resized.width_) * bitsPerPixel(format_);
        const std::size_t firstUnused = static_cast<std::size_t>(usedBits / 8);
        const int keptBitsInLastByte = static_cast<int>(usedBits % 8);
        for (int y = 0; y < rows; ++y) {
            std::uint8_t* row = resized.scanLine(y);
            std::size_t clearFrom = firstUnused;
            if (keptBitsInLastByte != 0) {
                row[firstUnused] &= static_cast<std::uint8_t>(0xFF << (8 - keptBitsInLastByte));
                ++clearFrom;
            }
            if (clearFrom < resized.stride_)
                std::memset(row + clearFrom, 0, resized.stride_ - clearFrom);
        }
    }
    *this = std::move(resized);
}

// Changing the pixel format, and single pixels in any format.

void Raster::setPixelFormat(PixelFormat format)
{
    if (format == format_)
        return;
    Raster converted(width_, height_, format);
    const bool toPalette = isPaletteFormat(format);
    if (toPalette && !empty())
        converted.palette_ = choosePalette(*this, 1 << bitsPerPixel(format));
    NearestPaletteIndexFinder nearest(converted.palette_);
    const int bits = bitsPerPixel(format);
    // One row of plain colours lies between the two formats, so no separate converter is needed
    // for each pair of them.
    std::vector<PaletteEntry> colors(static_cast<std::size_t>(width_));
    for (int y = 0; y < height_; ++y) {
        raster_rows::readColors(*this, y, colors.data());
        if (toPalette) {
            std::uint8_t* row = converted.scanLine(y);
            for (int x = 0; x < width_; ++x)
                raster_rows::writeIndex(row, x, bits, nearest(colors[static_cast<std::size_t>(x)]));
        } else {
            raster_rows::writeDirectColors(converted, y, colors.data());
        }
    }
    *this = std::move(converted);
}

PaletteEntry Raster::pixelColor(int x, int y) const
{
    return raster_rows::colorAt(scanLine(y), x, format_, palette_);
}

// Reading the pixel back may give another colour: palette formats take the nearest entry, and 15
// bits turn a blue of 100 into 100 >> 3 = 12, read back as 96 + 3 = 99.
void Raster::setPixelColor(int x, int y, PaletteEntry color)
{
    if (isPaletteFormat(format_))
        raster_rows::writeIndex(scanLine(y), x, bitsPerPixel(format_), NearestPaletteIndexFinder(palette_)(color));
    else
        raster_rows::storeDirectColor(scanLine(y), x, format_, color);
}

} // namespace zorvik
