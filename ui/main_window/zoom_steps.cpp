#include "ui/main_window/zoom_steps.h"

#include <algorithm>
#include <array>

namespace zorvik {
namespace {

// Halvings with a step between each, so neither end takes many presses and none jumps far.
constexpr std::array<double, 19> kSteps{1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 1.0 / 8,
                                        1.0 / 6,  1.0 / 4,  1.0 / 3,  1.0 / 2,  2.0 / 3,  1.0,      1.5,
                                        2.0,      3.0,      4.0,      6.0,      8.0};
// Zooms closer than this to a step count as that step (a fit that came out at 0.99999).
constexpr double kSameStep = 1e-6;

} // namespace

double clampedZoom(double zoom)
{
    return std::clamp(zoom, kLeastZoom, kGreatestZoom);
}

double nextZoomStep(double zoom, int direction)
{
    if (direction > 0) {
        const auto next =
            std::find_if(kSteps.begin(), kSteps.end(), [zoom](double step) { return step > zoom * (1 + kSameStep); });
        return next == kSteps.end() ? std::max(zoom, kSteps.back()) : *next;
    }
    if (direction < 0) {
        const auto next =
            std::find_if(kSteps.rbegin(), kSteps.rend(), [zoom](double step) { return step < zoom * (1 - kSameStep); });
        return next == kSteps.rend() ? std::min(zoom, kSteps.front()) : *next;
    }
    return zoom;
}

} // namespace zorvik
