#pragma once
// The ticks of a depth ruler: a step of 1, 2 or 5 times a power of ten metres, fine enough that
// labelled ticks stand close together on the screen and coarse enough that their labels never
// touch, and the depths of a range that fall on it.

#include <optional>
#include <vector>

namespace zorvik {

// Labelled ticks stand at least this far apart, and less than kMostTickSpacing.
inline constexpr double kLeastTickSpacing = 40;
inline constexpr double kMostTickSpacing = 120;

// mantissa × 10^exponent metres, with mantissa 1, 2 or 5.
struct DepthTickStep {
    int mantissa = 1;
    int exponent = 0;

    // The nearest double to the decimal step, so that ticks read as the round numbers they are.
    double metres() const;
    // k steps: the nearest double to the decimal k × step.
    double multiple(long long k) const;

    friend bool operator==(const DepthTickStep&, const DepthTickStep&) = default;
};

// The smallest step that stands at least kLeastTickSpacing screen pixels long at
// `pixelsPerMetre`. Nothing when pixelsPerMetre is not a finite positive number, or the step
// would be too large for a double.
std::optional<DepthTickStep> depthTickStep(double pixelsPerMetre);

// The multiples of `step` from `from` to `to`, both ends included, listed from `from` towards
// `to` (falling when to < from). A depth within a billionth of a step beyond an end counts as on
// it. Empty when a number is not finite, or the range would hold more than kMostDepthTicks.
inline constexpr long long kMostDepthTicks = 1'000'000;
std::vector<double> depthTicks(DepthTickStep step, double from, double to);

} // namespace zorvik
