/*
 * Reverses the pixel order of one row, choosing the method by pixel format. Rows of 1- and 4-bit
 * pixels are read from the last byte to the first through a table, built at compile time, that
 * reverses the pixels inside each byte. Pixels of 1, 2 or 4 whole bytes are copied as units from
 * the row's end, and 24-bit rows go to copyReversed.
 */
#include "imaging/any_format_row_reversal.h"

#include "imaging/row_reversal.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace zorvik {

namespace {

// Each byte with its pixels in reverse order: bits for 1-bit rows, the two halves for 4-bit ones.
constexpr std::array<std::uint8_t, 256> reversedPixelsTable(int bits)
{
    std::array<std::uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        // The lowest pixel moves to the highest place and so on: with 4 bits, 0x1A becomes 0xA1.
        int reversed = 0;
        for (int pixel = 0; pixel < 8 / bits; ++pixel)
            reversed |= ((byte >> (pixel * bits)) & ((1 << bits) - 1)) << (8 - bits - pixel * bits);
        table[static_cast<std::size_t>(byte)] = static_cast<std::uint8_t>(reversed);
    }
    return table;
}

constexpr auto kReversedBits = reversedPixelsTable(1);
constexpr auto kReversedNibbles = reversedPixelsTable(4);

// Reversing the bytes reverses the pixels but puts the padding of the source's last byte first;
// shifting the whole row left by the padding's width puts it back at the end, as zeros.
void copyPackedReversed(std::uint8_t* destination, const std::uint8_t* source, int width, int bits,
                        const std::array<std::uint8_t, 256>& table)
{
    const std::size_t usedBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bits);
    const std::size_t bytes = (usedBits + 7) / 8;
    // Padding bits in the last byte: ten 1-bit pixels fill 2 bytes and give 6, three 4-bit pixels
    // give 4.
    const int shift = static_cast<int>(8 * bytes - usedBits);
    const std::uint8_t* last = source + bytes - 1;
    if (shift == 0) {
        for (std::size_t k = 0; k < bytes; ++k)
            destination[k] = table[*(last - k)];
        return;
    }
    unsigned current = table[*last];
    // Each output byte joins the low bits of one reversed byte to the top bits of the next; with a
    // shift of 6, two and six bits. The final byte has no successor, so it is written after the
    // loop and zeros fill its end.
    for (std::size_t k = 0; k + 1 < bytes; ++k) {
        const unsigned next = table[*(last - k - 1)];
        destination[k] = static_cast<std::uint8_t>((current << shift) | (next >> (8 - shift)));
        current = next;
    }
    destination[bytes - 1] = static_cast<std::uint8_t>(current << shift);
}

template <std::size_t PixelBytes>
void copyWholeBytePixelsReversed(std::uint8_t* destination, const std::uint8_t* source, int width)
{
    const std::uint8_t* from = source + PixelBytes * static_cast<std::size_t>(width);
    for (int k = 0; k < width; ++k) {
        from -= PixelBytes;
        std::memcpy(destination + PixelBytes * static_cast<std::size_t>(k), from, PixelBytes);
    }
}

} // namespace

void copyRowReversed(std::uint8_t* destination, const std::uint8_t* source, int width, PixelFormat format)
{
    // A negative width would become a huge unsigned count in the packed copy.
    if (width <= 0)
        return;
    switch (format) {
        case PixelFormat::Bits1:
            copyPackedReversed(destination, source, width, 1, kReversedBits);
            break;
        case PixelFormat::Bits4:
            copyPackedReversed(destination, source, width, 4, kReversedNibbles);
            break;
        case PixelFormat::Bits8:
            copyWholeBytePixelsReversed<1>(destination, source, width);
            break;
        case PixelFormat::Bits15:
        case PixelFormat::Bits16:
            copyWholeBytePixelsReversed<2>(destination, source, width);
            break;
        case PixelFormat::Bits24:
            copyReversed(destination, source, width);
            break;
        case PixelFormat::Bits32:
            copyWholeBytePixelsReversed<4>(destination, source, width);
            break;
    }
}

} // namespace zorvik
