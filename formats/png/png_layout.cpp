/*
 * Works out how the pixels of a PNG map to a raster and converts rows one at a time. The colour
 * type and bit depth decide the raster format, its palette and the size of a file row; convertRow
 * picks the converter by colour type. On the way, RGB becomes blue, green, red, alpha is blended
 * over white, and pixels equal to the transparent key turn white. Nothing is remembered between
 * rows, so they can be converted in any order.
 */
#include "formats/png/png_layout.h"

#include <cstring>

namespace zorvik {

namespace {

// `index` counts samples, not bytes. Going through memcpy avoids a misaligned read and takes the
// two bytes in host order.
std::uint16_t sample16(const std::uint8_t* in, int index)
{
    std::uint16_t value;
    std::memcpy(&value, in + 2 * index, 2);
    return value;
}

// Rounded as PNG defines the reduction of a 16-bit sample to 8 bits.
std::uint8_t to8(std::uint32_t v16)
{
    // Adding 32767 rounds to nearest: 128 gives (32640 + 32767) / 65535 = 0, while 129 gives
    // (32895 + 32767) / 65535 = 1.
    return static_cast<std::uint8_t>((v16 * 255 + 32767) / 65535);
}

// The part alpha leaves uncovered is filled with 255, and 127 rounds to nearest. Black at alpha
// 128 gives (0 + 32385 + 127) / 255 = 127.
std::uint8_t overWhite8(std::uint32_t value, std::uint32_t alpha)
{
    return static_cast<std::uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255);
}

std::uint8_t overWhite16(std::uint32_t value, std::uint32_t alpha)
{
    // The blend is done at full 16-bit precision and only its result is reduced to 8 bits.
    const std::uint64_t blended =
        (std::uint64_t{value} * alpha + std::uint64_t{65535} * (65535 - alpha) + 32767) / 65535;
    return to8(static_cast<std::uint32_t>(blended));
}

// Sample x of a row of 1-, 2- or 4-bit samples, most significant bits first.
unsigned packedSample(const std::uint8_t* in, int x, int bits)
{
    const int perByte = 8 / bits;
    // With 2-bit samples and x = 5, the sample is in byte 1 at shift 8 - 2 * (1 + 1) = 4, and the
    // mask is 3.
    const int shift = 8 - bits * (x % perByte + 1);
    return (in[x / perByte] >> shift) & ((1u << bits) - 1);
}

void convertGrey(const PngLayout& layout, const std::uint8_t* in, std::uint8_t* out)
{
    const int bits = layout.bitDepth;
    const bool keyed = layout.transparentKey.has_value();
    // The key is at the file's bit depth, so samples are compared with it before they are scaled
    // to 8 bits.
    const unsigned key = keyed ? (*layout.transparentKey)[0] : 0;
    if (bits == 16) {
        for (int x = 0; x < layout.width; ++x) {
            const std::uint16_t v = sample16(in, x);
            out[x] = keyed && v == key ? 255 : to8(v);
        }
        return;
    }
    if (bits == 8) {
        for (int x = 0; x < layout.width; ++x)
            out[x] = keyed && in[x] == key ? 255 : in[x];
        return;
    }
    const unsigned maximum = (1u << bits) - 1;
    for (int x = 0; x < layout.width; ++x) {
        const unsigned v = packedSample(in, x, bits);
        // The division is exact: a 2-bit step is 85 and a 4-bit step is 17, so the largest sample
        // becomes 255.
        out[x] = keyed && v == key ? 255 : static_cast<std::uint8_t>(v * 255 / maximum);
    }
}

// Indices keep their values and are only widened to a byte each; transparency is already in the
// palette colours.
void convertIndexed(const PngLayout& layout, const std::uint8_t* in, std::uint8_t* out)
{
    if (layout.bitDepth == 8) {
        std::memcpy(out, in, static_cast<std::size_t>(layout.width));
        return;
    }
    for (int x = 0; x < layout.width; ++x)
        out[x] = static_cast<std::uint8_t>(packedSample(in, x, layout.bitDepth));
}

void convertGreyAlpha(const PngLayout& layout, const std::uint8_t* in, std::uint8_t* out)
{
    if (layout.bitDepth == 16) {
        for (int x = 0; x < layout.width; ++x)
            out[x] = overWhite16(sample16(in, 2 * x), sample16(in, 2 * x + 1));
        return;
    }
    for (int x = 0; x < layout.width; ++x)
        out[x] = overWhite8(in[2 * x], in[2 * x + 1]);
}

void convertRgb(const PngLayout& layout, const std::uint8_t* in, std::uint8_t* out)
{
    const bool keyed = layout.transparentKey.has_value();
    const std::array<std::uint16_t, 3> key = keyed ? *layout.transparentKey : std::array<std::uint16_t, 3>{};
    if (layout.bitDepth == 16) {
        for (int x = 0; x < layout.width; ++x) {
            const std::uint16_t r = sample16(in, 3 * x), g = sample16(in, 3 * x + 1), b = sample16(in, 3 * x + 2);
            // All three samples must match, at 16 bits: reduced first, different colours could
            // look like the key, as 0 and 128 both become 0.
            const bool clear = keyed && r == key[0] && g == key[1] && b == key[2];
            out[3 * x] = clear ? 255 : to8(b);
            out[3 * x + 1] = clear ? 255 : to8(g);
            out[3 * x + 2] = clear ? 255 : to8(r);
        }
        return;
    }
    if (!keyed) {
        for (int x = 0; x < layout.width; ++x) {
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
        return;
    }
    for (int x = 0; x < layout.width; ++x) {
        const std::uint8_t r = in[3 * x], g = in[3 * x + 1], b = in[3 * x + 2];
        const bool clear = r == key[0] && g == key[1] && b == key[2];
        out[3 * x] = clear ? 255 : b;
        out[3 * x + 1] = clear ? 255 : g;
        out[3 * x + 2] = clear ? 255 : r;
    }
}

void convertRgba(const PngLayout& layout, const std::uint8_t* in, std::uint8_t* out)
{
    if (layout.bitDepth == 16) {
        for (int x = 0; x < layout.width; ++x) {
            const std::uint16_t alpha = sample16(in, 4 * x + 3);
            out[3 * x] = overWhite16(sample16(in, 4 * x + 2), alpha);
            out[3 * x + 1] = overWhite16(sample16(in, 4 * x + 1), alpha);
            out[3 * x + 2] = overWhite16(sample16(in, 4 * x), alpha);
        }
        return;
    }
    for (int x = 0; x < layout.width; ++x) {
        const std::uint8_t alpha = in[4 * x + 3];
        out[3 * x] = overWhite8(in[4 * x + 2], alpha);
        out[3 * x + 1] = overWhite8(in[4 * x + 1], alpha);
        out[3 * x + 2] = overWhite8(in[4 * x], alpha);
    }
}

// The default covers grey and indexed, which have one sample per pixel.
int channels(int colorType)
{
    switch (colorType) {
        case png::rgb:
            return 3;
        case png::greyAlpha:
            return 2;
        case png::rgba:
            return 4;
        default:
            return 1;
    }
}

} // namespace

// Only 1-bit grey stays at one bit per pixel. Grey of other depths, grey with alpha and indexed
// pictures of any depth take a byte per pixel.
PixelFormat PngLayout::rasterFormat() const
{
    if (colorType == png::rgb || colorType == png::rgba)
        return PixelFormat::Bits24;
    return colorType == png::grey && bitDepth == 1 ? PixelFormat::Bits1 : PixelFormat::Bits8;
}

std::vector<PaletteEntry> PngLayout::rasterPalette() const
{
    if (colorType == png::indexed)
        return palette;
    if (colorType == png::grey && bitDepth == 1) {
        std::vector<PaletteEntry> blackAndWhite{{0, 0, 0}, {255, 255, 255}};
        // Rows of 1-bit grey are copied as they are, so the key is made white here instead: key 0
        // turns both entries white. The mask keeps the index within the two entries.
        if (transparentKey)
            blackAndWhite[(*transparentKey)[0] & 1u] = {255, 255, 255};
        return blackAndWhite;
    }
    return {};
}

std::size_t PngLayout::fileRowBytes() const
{
    // Multiplied in 64 bits so that a wide row does not overflow int, then rounded up to whole
    // bytes: 10 one-bit pixels take (10 + 7) / 8 = 2.
    const std::uint64_t bits =
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(channels(colorType) * bitDepth);
    return static_cast<std::size_t>((bits + 7) / 8);
}

bool PngLayout::rowsNeedNoConversion() const
{
    if (colorType == png::indexed)
        return bitDepth == 8;
    // A key does not matter for 1-bit grey, whose palette carries it, but in 8-bit grey the
    // matching pixels must be rewritten.
    return colorType == png::grey && (bitDepth == 1 || (bitDepth == 8 && !transparentKey));
}

void PngLayout::convertRow(const std::uint8_t* in, std::uint8_t* out) const
{
    switch (colorType) {
        case png::grey:
            // This also copies the bits past the last pixel, which the reader clears afterwards.
            if (bitDepth == 1)
                std::memcpy(out, in, fileRowBytes());
            else
                convertGrey(*this, in, out);
            break;
        case png::indexed:
            convertIndexed(*this, in, out);
            break;
        case png::greyAlpha:
            convertGreyAlpha(*this, in, out);
            break;
        case png::rgb:
            convertRgb(*this, in, out);
            break;
        case png::rgba:
            convertRgba(*this, in, out);
            break;
        default:
            break;
    }
}

} // namespace zorvik
