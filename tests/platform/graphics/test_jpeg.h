#pragma once
// Small JPEG files encoded on the fly with libjpeg itself, for the decoder tests.

#include <cstdint>
#include <functional>
#include <vector>

namespace zorvik::test {

enum class JpegKind { Colour, Grey, Cmyk };

struct Rgb {
    std::uint8_t red, green, blue;
};

// Pixel (x, y) comes from colourAt; a CMYK file stores red, green, blue as C, M, Y and 255 as K,
// Adobe-style (inverted), so it shows the same colours.
std::vector<std::uint8_t> encodeTestJpeg(int width, int height, JpegKind kind, bool progressive,
                                         const std::function<Rgb(int, int)>& colourAt, int quality = 95);

// Offset of the n-th (0-based) occurrence of marker 0xFF,code, or -1.
long findMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t code, int n = 0);

} // namespace zorvik::test
