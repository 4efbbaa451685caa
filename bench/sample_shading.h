#pragma once
// The colours of the benchmarks' sample photographs: smooth shading with some texture, so that the
// encoded file is neither trivial nor pure noise. Rows must be asked for left to right, as the
// test encoder does.

#include "tests/common/test_jpeg.h"

#include <functional>

namespace zorvik::bench {

inline std::function<testing::Rgb(int, int)> sampleShading()
{
    unsigned seed = 0;
    return [seed](int x, int y) mutable {
        if (x == 0)
            seed = static_cast<unsigned>(y) * 2654435761u;
        seed = seed * 1103515245u + 12345u;
        const int texture = static_cast<int>((seed >> 16) & 15);
        return testing::Rgb{static_cast<unsigned char>((x / 16 + texture) & 255),
                            static_cast<unsigned char>((y / 64 + texture) & 255),
                            static_cast<unsigned char>(((x + y) / 32) & 255)};
    };
}

} // namespace zorvik::bench
