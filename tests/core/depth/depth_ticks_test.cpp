#include "core/depth/depth_ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace zorvik {

void PrintTo(const DepthTickStep& step, std::ostream* os)
{
    *os << step.mantissa << "e" << step.exponent;
}

namespace {

// The next smaller step of the 1-2-5 series.
DepthTickStep smallerStep(DepthTickStep step)
{
    switch (step.mantissa) {
        case 1:
            return {5, step.exponent - 1};
        case 2:
            return {1, step.exponent};
        default:
            return {2, step.exponent};
    }
}

struct StepCase {
    double pixelsPerMetre;
    DepthTickStep expected;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.pixelsPerMetre << " px/m";
}

class DepthTickStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(DepthTickStepTest, IsTheSmallestOneTwoFiveStepAtLeastFortyPixelsLong)
{
    const double pixelsPerMetre = GetParam().pixelsPerMetre;
    const std::optional<DepthTickStep> step = depthTickStep(pixelsPerMetre);
    ASSERT_TRUE(step);
    EXPECT_EQ(*step, GetParam().expected);
    EXPECT_TRUE(step->mantissa == 1 || step->mantissa == 2 || step->mantissa == 5);
    const double spacing = step->metres() * pixelsPerMetre;
    EXPECT_GE(spacing, kLeastTickSpacing);
    EXPECT_LE(spacing, kMostTickSpacing);
    EXPECT_LT(smallerStep(*step).metres() * pixelsPerMetre, kLeastTickSpacing);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DepthTickStepTest,
                         ::testing::Values(
                             // 100 rows per metre at natural size, at 1/8 and at 4.
                             StepCase{100, {5, -1}}, StepCase{12.5, {5, 0}}, StepCase{400, {1, -1}},
                             // A metre exactly as long as the least spacing, and a hair shorter.
                             StepCase{40, {1, 0}}, StepCase{39.999999, {2, 0}},
                             // 118.11 rows per metre fitted whole, at 1/64 and at 8.
                             StepCase{0.0037, {2, 4}}, StepCase{118.11 / 64, {5, 1}}, StepCase{118.11 * 8, {5, -2}},
                             // A third of a pixel, and far finer scales than anything drawn.
                             StepCase{1.0 / 3, {2, 2}}, StepCase{123456.7, {5, -4}}, StepCase{1e-7, {5, 8}},
                             StepCase{1e9, {5, -8}}));

TEST(DepthTickStep, NeedsAFinitePositiveScale)
{
    for (double pixelsPerMetre : {0.0, -12.5, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min()})
        EXPECT_FALSE(depthTickStep(pixelsPerMetre)) << pixelsPerMetre;
}

TEST(DepthTicks, ListTheMultiplesOfTheStepInTheRangeInItsDirection)
{
    const DepthTickStep tenth{1, -1};
    // Ends on ticks are included, also when the arithmetic that gave them lands a hair beyond.
    EXPECT_EQ(depthTicks(tenth, 0.3, 0.7), (std::vector<double>{0.3, 0.4, 0.5, 0.6, 0.7}));
    EXPECT_EQ(depthTicks(tenth, 0.1 * 3, 0.1 * 7), (std::vector<double>{0.3, 0.4, 0.5, 0.6, 0.7}));
    // A falling scale lists them falling.
    EXPECT_EQ(depthTicks({5, 0}, 1210, 1190), (std::vector<double>{1210, 1205, 1200, 1195, 1190}));
    EXPECT_EQ(depthTicks({2, 0}, 1201.2, 1209.9), (std::vector<double>{1202, 1204, 1206, 1208}));
    EXPECT_EQ(depthTicks({2, 0}, 1209.9, 1201.2), (std::vector<double>{1208, 1206, 1204, 1202}));
    EXPECT_EQ(depthTicks(tenth, -0.25, 0.25), (std::vector<double>{-0.2, -0.1, 0, 0.1, 0.2}));
    EXPECT_EQ(depthTicks({2, 3}, 1500, 9100), (std::vector<double>{2000, 4000, 6000, 8000}));
    EXPECT_EQ(depthTicks({5, -3}, 1000.004, 1000.016), (std::vector<double>{1000.005, 1000.01, 1000.015}));
    EXPECT_EQ(depthTicks({1, 0}, 5, 5), std::vector<double>{5});
    EXPECT_TRUE(depthTicks({1, 0}, 1.1, 1.9).empty());
}

TEST(DepthTicks, RefuseRangesTheyCannotList)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(depthTicks({1, 0}, nan, 10).empty());
    EXPECT_TRUE(depthTicks({1, 0}, 0, infinity).empty());
    EXPECT_TRUE(depthTicks({1, -3}, 0, 1e4).empty()); // ten million ticks
    EXPECT_EQ(depthTicks({1, -3}, 0, 999.999).size(), static_cast<std::size_t>(kMostDepthTicks));
    EXPECT_TRUE(depthTicks({1, -3}, 1e13, 1e13 + 1).empty()); // beyond what a double tells apart
    EXPECT_TRUE(depthTicks({1, 400}, 0, 1).empty());          // a step no double holds
}

} // namespace
} // namespace zorvik
