#include "imaging/pixel_moves.h"

#include "imaging/pixel_quads.h"
#include "imaging/row_reversal.h"
#include "imaging/row_starts.h"
#include "imaging/transposition.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zorvik {

namespace {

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
        case 1:
            // Source (x, y) goes to (y, W - 1 - x): destination row j is source column W - 1 - j.
            transpose({rowStarts(source), rowStarts(destination), width - 1, -1, width});
            break;
        case 2:
            copyHalfTurned(source, destination);
            break;
        case 3: {
            // Source (x, y) goes to (H - 1 - y, x): destination row j is source column j, bottom row first.
            auto rows = rowStarts(source);
            std::reverse(rows.begin(), rows.end());
            transpose({std::move(rows), rowStarts(destination), 0, 1, width});
            break;
        }
        default:
            break;
    }
}

void reverseEveryRow(Raster& raster)
{
    // Each row is copied aside and reversed back in place; the copy is small enough to stay in the
    // first-level cache, so the row crosses the memory bus once each way, as in a plain copy.
    const std::size_t rowBytes = kPixelBytes * static_cast<std::size_t>(raster.width());
    std::vector<std::uint8_t> held(rowBytes);
    for (int y = 0; y < raster.height(); ++y) {
        std::uint8_t* row = raster.scanLine(y);
        std::memcpy(held.data(), row, rowBytes);
        copyReversed(row, held.data(), raster.width());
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
