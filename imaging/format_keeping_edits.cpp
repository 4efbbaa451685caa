#include "imaging/format_keeping_edits.h"

#include "imaging/any_format_row_reversal.h"
#include "imaging/byte_pixel_transposition.h"
#include "imaging/packed_transposition.h"
#include "imaging/row_starts.h"
#include "imaging/transposition.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace zorvik {

namespace {

// A quarter turn left (quarter 1) or right (quarter 3) of `source` into `destination`.
void writeSidewaysTurn(const Raster& source, Raster& destination, int quarter)
{
    const int width = source.width();
    Transposition plan;
    plan.rows = rowStarts(source);
    plan.destination = rowStarts(destination);
    plan.sourceWidth = width;
    if (quarter == 1) {
        // Source (x, y) goes to (y, W - 1 - x): destination row j is source column W - 1 - j.
        plan.firstColumn = width - 1;
        plan.step = -1;
    } else {
        // Source (x, y) goes to (H - 1 - y, x): destination row j is source column j, bottom row first.
        std::reverse(plan.rows.begin(), plan.rows.end());
        plan.firstColumn = 0;
        plan.step = 1;
    }
    const int bits = Raster::bitsPerPixel(source.pixelFormat());
    if (bits < 8)
        transposePacked(plan, bits);
    else
        transposeBytePixels(plan, bits / 8);
}

// Left and right and top and bottom change places at once, row pairs from the outside in, with
// one row held aside: no second raster is needed.
void turnHalfInPlace(Raster& raster)
{
    const PixelFormat format = raster.pixelFormat();
    std::vector<std::uint8_t> held(raster.stride());
    for (int top = 0, bottom = raster.height() - 1; top <= bottom; ++top, --bottom) {
        std::memcpy(held.data(), raster.scanLine(top), raster.stride());
        if (top != bottom)
            copyRowReversed(raster.scanLine(top), raster.scanLine(bottom), raster.width(), format);
        copyRowReversed(raster.scanLine(bottom), held.data(), raster.width(), format);
    }
}

void reverseEveryRowOf(Raster& raster)
{
    std::vector<std::uint8_t> held(raster.stride());
    for (int y = 0; y < raster.height(); ++y) {
        std::memcpy(held.data(), raster.scanLine(y), raster.stride());
        copyRowReversed(raster.scanLine(y), held.data(), raster.width(), raster.pixelFormat());
    }
}

void reverseOrderOfRows(Raster& raster)
{
    std::vector<std::uint8_t> held(raster.stride());
    for (int top = 0, bottom = raster.height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(held.data(), raster.scanLine(top), raster.stride());
        std::memcpy(raster.scanLine(top), raster.scanLine(bottom), raster.stride());
        std::memcpy(raster.scanLine(bottom), held.data(), raster.stride());
    }
}

} // namespace

bool turnKeepingFormat(int counterClockwiseDegrees, Raster& raster)
{
    switch (counterClockwiseDegrees) {
        case 0:
            return true;
        case 180:
            if (!raster.empty())
                turnHalfInPlace(raster);
            return true;
        case 90:
        case 270: {
            // Made before anything is touched, so that running out of memory leaves the raster whole.
            Raster turned(raster.height(), raster.width(), raster.pixelFormat());
            turned.setPalette(raster.palette());
            if (!raster.empty())
                writeSidewaysTurn(raster, turned, counterClockwiseDegrees / 90);
            // Moving rather than copying keeps the peak at the raster and its turned copy.
            raster = std::move(turned);
            return true;
        }
        default:
            return false;
    }
}

void mirrorKeepingFormat(Raster& raster, bool horizontal)
{
    if (raster.empty())
        return;
    if (horizontal)
        reverseEveryRowOf(raster);
    else
        reverseOrderOfRows(raster);
}

} // namespace zorvik
