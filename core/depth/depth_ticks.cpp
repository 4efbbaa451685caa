#include "core/depth/depth_ticks.h"

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

// Beyond this many steps from zero a double no longer tells one tick from the next.
constexpr double kFarthestTick = 1e15;
// How far beyond an end of the range, in steps, a depth may lie for the rounding of the
// division and still count as on that end.
constexpr double kEndTolerance = 1e-9;

double powerOfTen(int exponent)
{
    return std::pow(10.0, exponent);
}

} // namespace

double DepthTickStep::metres() const
{
    return multiple(1);
}

double DepthTickStep::multiple(long long k) const
{
    // Both operands are exact up to 10^22, so the one rounding is the division's (or the product's).
    const double count = static_cast<double>(k * mantissa);
    return exponent >= 0 ? count * powerOfTen(exponent) : count / powerOfTen(-exponent);
}

std::optional<DepthTickStep> depthTickStep(double pixelsPerMetre)
{
    if (!std::isfinite(pixelsPerMetre) || pixelsPerMetre <= 0)
        return std::nullopt;
    const double leastMetres = kLeastTickSpacing / pixelsPerMetre;
    if (!std::isfinite(leastMetres))
        return std::nullopt;
    // The logarithm may come out a hair to either side of a power of ten: the decade below and
    // the one above are tried as well, smallest step first.
    const int decade = static_cast<int>(std::floor(std::log10(leastMetres)));
    for (int exponent = decade - 1; exponent <= decade + 1; ++exponent)
        for (int mantissa : {1, 2, 5}) {
            const DepthTickStep step{mantissa, exponent};
            const double metres = step.metres();
            if (std::isfinite(metres) && metres > 0 && metres * pixelsPerMetre >= kLeastTickSpacing)
                return step;
        }
    return std::nullopt;
}

std::vector<double> depthTicks(DepthTickStep step, double from, double to)
{
    const double metres = step.metres();
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(metres) || metres <= 0)
        return {};
    const double low = std::min(from, to) / metres;
    const double high = std::max(from, to) / metres;
    if (std::abs(low) > kFarthestTick || std::abs(high) > kFarthestTick)
        return {};
    const auto first = static_cast<long long>(std::ceil(low - kEndTolerance));
    const auto last = static_cast<long long>(std::floor(high + kEndTolerance));
    if (last < first || last - first >= kMostDepthTicks)
        return {};
    std::vector<double> ticks;
    ticks.reserve(static_cast<std::size_t>(last - first + 1));
    for (long long k = first; k <= last; ++k)
        ticks.push_back(step.multiple(k));
    if (to < from)
        std::reverse(ticks.begin(), ticks.end());
    return ticks;
}

} // namespace zorvik
