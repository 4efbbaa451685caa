/*
 * Puts the dispatched and the portable row reversal through the same checks, so both must give
 * identical results. Each call gets a source row, a pixel count and a destination inside a guarded
 * area; afterwards the pixels and then the guards are compared.
 */
#include "imaging/row_reversal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace zorvik {
namespace {

using Reversal = std::function<void(std::uint8_t*, const std::uint8_t*, int)>;

struct Implementation {
    const char* name;
    Reversal reverse;
};

// Every count up to a few blocks, at every alignment of the destination, with guard bytes on both
// sides of the destination that must come through untouched.
TEST(RowReversalTest, EveryImplementationReversesExactlyTheGivenPixels)
{
    const Implementation implementations[] = {
        {"dispatched", [](std::uint8_t* d, const std::uint8_t* s, int n) { copyReversed(d, s, n); }},
        {"portable", [](std::uint8_t* d, const std::uint8_t* s, int n) { copyReversedPortable(d, s, n); }},
    };
    constexpr std::uint8_t kGuard = 0xA5;
    constexpr int kGuardBytes = 32;
    for (const Implementation& implementation : implementations) {
        // Count 0 is included: the call must then write nothing at all.
        for (int count = 0; count <= 70; ++count) {
            std::vector<std::uint8_t> source(3 * static_cast<std::size_t>(count));
            // At most 210 bytes are filled, so i + 1 does not wrap and no two source bytes are
            // equal.
            for (std::size_t i = 0; i < source.size(); ++i)
                source[i] = static_cast<std::uint8_t>(i + 1);
            for (int shift = 0; shift < 16; ++shift) {
                SCOPED_TRACE(::testing::Message() << implementation.name << " count " << count << " shift " << shift);
                // The extra 16 bytes make room for the shift: at the largest, 15, there are still
                // 33 guard bytes behind the pixels.
                std::vector<std::uint8_t> area(source.size() + 2 * kGuardBytes + 16, kGuard);
                std::uint8_t* destination = area.data() + kGuardBytes + shift;
                implementation.reverse(destination, source.data(), count);

                int wrong = 0;
                // Pixels change places but keep their byte order: 1 2 3 4 5 6 becomes 4 5 6 1 2 3.
                for (int k = 0; k < count; ++k)
                    wrong += std::memcmp(destination + 3 * k, source.data() + 3 * (count - 1 - k), 3) != 0;
                EXPECT_EQ(wrong, 0);
                int touched = 0;
                for (std::uint8_t* p = area.data(); p < destination; ++p)
                    touched += *p != kGuard;
                for (std::uint8_t* p = destination + source.size(); p < area.data() + area.size(); ++p)
                    touched += *p != kGuard;
                EXPECT_EQ(touched, 0);
            }
        }
    }
}

} // namespace
} // namespace zorvik
