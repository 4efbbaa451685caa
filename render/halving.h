#pragma once
// Halving a raster for drawing it small so that thin dark lines stay visible. Each 2x2 block
// becomes 3/8 of its mean plus 5/8 of its darkest value, channel by channel. A flat area has its
// mean as its darkest value and keeps its level exactly; a one-pixel dark line on a light
// background keeps (1 + 5/8) / 2 of its darkness at every halving, 53% after three (1/8), where a
// plain average would leave 12.5%. Channel by channel, a coloured curve stays dark in just the
// channels in which it differs from its background, and grey and colour go through the same
// plain loop; the price is that a block of two different colours may come out darker than either.
// An odd last column or row counts twice, which leaves both the mean and the darkest value of the
// pixels there are.

#include "core/raster.h"

#include <cstdint>

namespace zorvik {

// A 2x2 block's value from the sum of its four values and the darkest of them, rounded.
inline int blendOfBlock(int sumOfFour, int darkest)
{
    return (3 * sumOfFour + 20 * darkest + 16) >> 5;
}

// The format of `source` halved: 8-bit grey, 24-bit and 32-bit rasters keep theirs; other
// pictures of greys alone (1-bit ones among them) come out as 8-bit grey, the rest as 24-bit.
PixelFormat halvedFormat(const Raster& source);

// Pixels [first, first + count) of row `y` of `source` halved, written to `out` in
// halvedFormat(source). They must lie within the halved size.
void halveRow(const Raster& source, int y, int first, int count, std::uint8_t* out);

// Two rows of `bytes`-byte pixels (1, 3 or 4) halved into one; an odd last column counts twice.
// With vector instructions where the processor has them.
void halveByteRows(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int sourceWidth, int bytes);

// The same without vector instructions.
void halveByteRowsPortable(const std::uint8_t* top, const std::uint8_t* bottom, std::uint8_t* out, int sourceWidth,
                           int bytes);

// `source` halved, (width + 1) / 2 by (height + 1) / 2 pixels.
Raster halvedKeepingDarkLines(const Raster& source);

// The part of `source` halved whose pixels in the halved picture are `width` x `height` from
// (left, top): only what is to be drawn, for a zoom with no reduced copy of its own.
Raster halvedPart(const Raster& source, int left, int top, int width, int height);

// `source` halved twice, made from two halved rows at a time so that the halved picture is never
// held whole: the same pixels as halvedKeepingDarkLines(halvedKeepingDarkLines(source)).
Raster quarteredKeepingDarkLines(const Raster& source);

} // namespace zorvik
