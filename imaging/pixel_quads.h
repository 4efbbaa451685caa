#pragma once
// Four neighbouring 24-bit pixels moved as one 12-byte unit, two loads or stores instead of four:
// the building block of the paths that run without vector instructions. Every load and store
// touches exactly the 12 bytes of the four pixels.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zorvik {

constexpr std::size_t kPixelBytes = 3;
constexpr std::size_t kQuadBytes = 4 * kPixelBytes;

// Pixels in the low 24 bits, blue first (the byte order of memory).
struct PixelQuad {
    std::uint32_t pixel[4];
};

inline PixelQuad loadQuad(const std::uint8_t* source)
{
    std::uint64_t low;
    std::uint32_t high;
    std::memcpy(&low, source, sizeof low);
    std::memcpy(&high, source + sizeof low, sizeof high);
    if constexpr (std::endian::native == std::endian::big) {
        low = __builtin_bswap64(low);
        high = __builtin_bswap32(high);
    }
    return PixelQuad{{static_cast<std::uint32_t>(low & 0xFFFFFF), static_cast<std::uint32_t>((low >> 24) & 0xFFFFFF),
                      static_cast<std::uint32_t>((low >> 48) | (std::uint64_t{high & 0xFF} << 16)), high >> 8}};
}

inline void storeQuad(std::uint8_t* destination, std::uint32_t first, std::uint32_t second, std::uint32_t third,
                      std::uint32_t fourth)
{
    std::uint64_t low = std::uint64_t{first} | (std::uint64_t{second} << 24) | (std::uint64_t{third} << 48);
    std::uint32_t high = (third >> 16) | (fourth << 8);
    if constexpr (std::endian::native == std::endian::big) {
        low = __builtin_bswap64(low);
        high = __builtin_bswap32(high);
    }
    std::memcpy(destination, &low, sizeof low);
    std::memcpy(destination + sizeof low, &high, sizeof high);
}

inline void movePixel(std::uint8_t* destination, const std::uint8_t* source)
{
    std::memcpy(destination, source, kPixelBytes);
}

} // namespace zorvik
