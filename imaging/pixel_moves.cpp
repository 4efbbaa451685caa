#include "imaging/pixel_moves.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zorvik {

namespace {

constexpr std::size_t kPixelBytes = 3;

// Square tile of the quarter turns: 64 rows of 64 pixels of source and destination each take
// 12 KiB, so both stay in the first-level cache while the tile is transposed.
constexpr int kTileSize = 64;

// Pixels per step of the in-place row reversal; its buffer lives on the stack.
constexpr int kReversalChunk = 256;

inline void movePixel(std::uint8_t* destination, const std::uint8_t* source)
{
    std::memcpy(destination, source, kPixelBytes);
}

// Moves a pixel with one four-byte load and store. The fourth byte read belongs to the next
// source pixel and the fourth byte written to the next destination pixel, so this is only
// used where both exist and the destination's next pixel is written afterwards.
inline void movePixelWide(std::uint8_t* destination, const std::uint8_t* source)
{
    std::uint32_t word;
    std::memcpy(&word, source, sizeof word);
    std::memcpy(destination, &word, sizeof word);
}

std::vector<const std::uint8_t*> sourceRows(const Raster& raster)
{
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(raster.height()));
    for (int y = 0; y < raster.height(); ++y)
        rows[static_cast<std::size_t>(y)] = raster.scanLine(y);
    return rows;
}

std::vector<std::uint8_t*> destinationRows(Raster& raster)
{
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(raster.height()));
    for (int y = 0; y < raster.height(); ++y)
        rows[static_cast<std::size_t>(y)] = raster.scanLine(y);
    return rows;
}

// destination pixel k := source pixel count - 1 - k, for k = 0 .. count - 1. The two ranges must
// not overlap. Nothing outside the destination range is written.
void copyReversed(std::uint8_t* destination, const std::uint8_t* source, int count)
{
    if (count <= 0)
        return;
    const std::uint8_t* last = source + kPixelBytes * static_cast<std::size_t>(count - 1);
    movePixel(destination, last);
    for (int k = 1; k < count - 1; ++k)
        movePixelWide(destination + kPixelBytes * static_cast<std::size_t>(k), last - kPixelBytes * static_cast<std::size_t>(k));
    if (count > 1)
        movePixel(destination + kPixelBytes * static_cast<std::size_t>(count - 1), source);
}

// The quarter turns are transpositions with one axis reversed. Destination pixel (i, j) comes from
// column `sourceColumn(j)` of row `rows[i]`; the caller orders `rows` so that this holds.
template <typename ColumnOf>
void transposeGather(const std::vector<const std::uint8_t*>& rows, const std::vector<std::uint8_t*>& destination,
                     int sourceWidth, ColumnOf sourceColumn)
{
    const int destinationWidth = static_cast<int>(rows.size());
    const int destinationHeight = static_cast<int>(destination.size());
    // The last destination pixel of a row has no successor to absorb a wide store.
    const int wideEnd = destinationWidth - 1;
    for (int iTile = 0; iTile < destinationWidth; iTile += kTileSize) {
        const int iEnd = std::min(iTile + kTileSize, destinationWidth);
        const int iWideEnd = std::min(iEnd, wideEnd);
        for (int jTile = 0; jTile < destinationHeight; jTile += kTileSize) {
            const int jEnd = std::min(jTile + kTileSize, destinationHeight);
            for (int j = jTile; j < jEnd; ++j) {
                std::uint8_t* out = destination[static_cast<std::size_t>(j)];
                const int column = sourceColumn(j);
                const std::size_t offset = kPixelBytes * static_cast<std::size_t>(column);
                int i = iTile;
                // A wide load of the source's last column would read past its row.
                if (column != sourceWidth - 1) {
                    for (; i < iWideEnd; ++i)
                        movePixelWide(out + kPixelBytes * static_cast<std::size_t>(i), rows[static_cast<std::size_t>(i)] + offset);
                }
                for (; i < iEnd; ++i)
                    movePixel(out + kPixelBytes * static_cast<std::size_t>(i), rows[static_cast<std::size_t>(i)] + offset);
            }
        }
    }
}

void copyUnturned(const Raster& source, Raster& destination)
{
    const std::size_t rowBytes = kPixelBytes * static_cast<std::size_t>(source.width());
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(destination.scanLine(y), source.scanLine(y), rowBytes);
}

void copyHalfTurned(const Raster& source, Raster& destination)
{
    const int height = source.height();
    for (int y = 0; y < height; ++y)
        copyReversed(destination.scanLine(height - 1 - y), source.scanLine(y), source.width());
}

} // namespace

void writeQuarterTurn(const Raster& source, Raster& destination, int quarter)
{
    if (source.empty())
        return;
    const int width = source.width();
    switch (quarter) {
    case 0:
        copyUnturned(source, destination);
        break;
    case 1: {
        // Source (x, y) goes to (y, W - 1 - x): destination row j is source column W - 1 - j.
        transposeGather(sourceRows(source), destinationRows(destination), width,
                        [width](int j) { return width - 1 - j; });
        break;
    }
    case 2:
        copyHalfTurned(source, destination);
        break;
    case 3: {
        // Source (x, y) goes to (H - 1 - y, x): destination row j is source column j, read bottom up.
        auto rows = sourceRows(source);
        std::reverse(rows.begin(), rows.end());
        transposeGather(rows, destinationRows(destination), width, [](int j) { return j; });
        break;
    }
    default:
        break;
    }
}

void reverseEveryRow(Raster& raster)
{
    const int width = raster.width();
    std::array<std::uint8_t, kPixelBytes * kReversalChunk> held;
    for (int y = 0; y < raster.height(); ++y) {
        std::uint8_t* row = raster.scanLine(y);
        auto at = [row](int x) { return row + kPixelBytes * static_cast<std::size_t>(x); };
        int left = 0;
        // Whole chunks from both ends while they do not meet: the left chunk is held aside,
        // the right one copied reversed onto it, then the held one reversed onto the right.
        while (width - 2 * left >= 2 * kReversalChunk) {
            const int right = width - left - kReversalChunk;
            std::memcpy(held.data(), at(left), held.size());
            copyReversed(at(left), at(right), kReversalChunk);
            copyReversed(at(right), held.data(), kReversalChunk);
            left += kReversalChunk;
        }
        for (int k = left, mirror = width - 1 - left; k < mirror; ++k, --mirror) {
            std::array<std::uint8_t, kPixelBytes> pixel;
            movePixel(pixel.data(), at(k));
            movePixel(at(k), at(mirror));
            movePixel(at(mirror), pixel.data());
        }
    }
}

void reverseRowOrder(Raster& raster)
{
    const std::size_t rowBytes = kPixelBytes * static_cast<std::size_t>(raster.width());
    std::vector<std::uint8_t> held(rowBytes);
    for (int top = 0, bottom = raster.height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(held.data(), raster.scanLine(top), rowBytes);
        std::memcpy(raster.scanLine(top), raster.scanLine(bottom), rowBytes);
        std::memcpy(raster.scanLine(bottom), held.data(), rowBytes);
    }
}

} // namespace zorvik
