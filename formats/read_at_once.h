#pragma once
// What opening a picture does at once and what it leaves to the background. Every format asks
// here, so that a file is not "small" for one format and "large" for another.

#include <cstdint>

namespace zorvik {

struct ReadAtOnce {
    // A file of up to this many bytes is read whole when opened: it takes a couple of milliseconds.
    static constexpr std::uint64_t fileBytes = std::uint64_t{1} << 20;
    // A picture of up to this many pixels is decoded while opening: showing it costs no more.
    static constexpr long long pixels = 512LL * 512LL;

    static constexpr bool fileIsSmall(std::uint64_t bytes) { return bytes <= fileBytes; }
    static constexpr bool pictureIsSmall(int width, int height)
    {
        return static_cast<long long>(width) * height <= pixels;
    }
};

} // namespace zorvik
