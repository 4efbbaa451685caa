#include "imaging/transposition.h"

#include "tests/common/test_rasters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace zorvik {
namespace {

// Both the vector path (where the processor has it) and the portable path, against the
// definition: destination (i, j) is pixel column(j) of rows[i]. Sizes straddle the 4-pixel
// blocks, the tiles and the limits of the wide loads and stores.
TEST(TranspositionTest, BothPathsMoveEveryPixelAndNothingElse)
{
    const std::pair<const char*, std::function<void(const Transposition&)>> paths[] = {
        {"dispatched", [](const Transposition& plan) { transpose(plan); }},
        {"portable", [](const Transposition& plan) { transposePortable(plan); }},
    };
    const std::pair<int, int> sizes[] = {{1, 1}, {4, 4}, {5, 7}, {6, 6}, {7, 5}, {8, 9}, {263, 258}, {2, 300}};
    for (const auto& [name, run] : paths) {
        for (const auto& [width, height] : sizes) {
            for (int step : {1, -1}) {
                SCOPED_TRACE(::testing::Message() << name << " " << width << "x" << height << " step " << step);
                const Raster source = testing::numberedRaster(width, height);
                Raster destination(height, width, PixelFormat::Bits24);
                Transposition plan;
                for (int y = 0; y < height; ++y)
                    plan.rows.push_back(source.scanLine(y));
                if (step < 0)
                    std::reverse(plan.rows.begin(), plan.rows.end());
                for (int y = 0; y < width; ++y)
                    plan.destination.push_back(destination.scanLine(y));
                plan.firstColumn = step > 0 ? 0 : width - 1;
                plan.step = step;
                plan.sourceWidth = width;

                run(plan);

                int wrong = 0;
                for (int j = 0; j < plan.height(); ++j)
                    for (int i = 0; i < plan.width(); ++i)
                        wrong += std::memcmp(plan.destination[j] + 3 * i, plan.rows[i] + 3 * plan.column(j), 3) != 0;
                EXPECT_EQ(wrong, 0);
                EXPECT_TRUE(testing::paddingIs(destination, 0));
            }
        }
    }
}

} // namespace
} // namespace zorvik
