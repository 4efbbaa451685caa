#pragma once
// Hand-made BMP files for the reader tests: every header field can be set, including wrong ones.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

namespace zorvik::test {

struct BmpFields {
    std::uint32_t headerSize = 40;
    std::int32_t width = 4;
    std::int32_t height = 2;
    std::uint16_t bitCount = 8;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint8_t> palette; // 4 bytes an entry (3 for the 12-byte header)
    std::vector<std::uint32_t> masks;  // written after a 40-byte header, inside larger ones
    std::vector<std::uint8_t> pixels;
    std::optional<std::uint32_t> pixelOffset; // computed when not given
};

std::vector<std::uint8_t> makeBmp(const BmpFields& fields);

// A grey palette of n entries, 4 bytes each.
std::vector<std::uint8_t> greyPaletteBytes(int entries);

} // namespace zorvik::test
