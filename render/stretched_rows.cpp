/*
 * Converts heights between picture pixels and natural units along straight lines through a list of
 * knots. through() checks the list before an object is built, and the lookups rely on that check.
 * Both directions share one search and one interpolation, with the two fields swapped.
 */
#include "render/stretched_rows.h"

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

// The stretch that `value` of `field` falls in: the index of its first knot, the last stretch
// for anything beyond.
template <typename Field>
std::size_t stretchOf(const std::vector<StretchedRows::Knot>& knots, double value, Field field)
{
    // The first and last knots are left out of the search, so a knot always follows the one
    // returned. With knots at 0, 10 and 30, both 10 and 50 give stretch 1, and -5 gives 0.
    const auto after = std::upper_bound(knots.begin() + 1, knots.end() - 1, value,
                                        [field](double v, const StretchedRows::Knot& knot) { return v < knot.*field; });
    return static_cast<std::size_t>(after - knots.begin()) - 1;
}

template <typename From, typename To>
double across(const std::vector<StretchedRows::Knot>& knots, double value, From from, To to)
{
    const std::size_t first = stretchOf(knots, value, from);
    const StretchedRows::Knot& a = knots[first];
    const StretchedRows::Knot& b = knots[first + 1];
    // The divisor is never zero because through() accepts only strictly growing heights.
    return a.*to + (value - a.*from) * (b.*to - a.*to) / (b.*from - a.*from);
}

} // namespace

std::optional<StretchedRows> StretchedRows::through(std::vector<Knot> knots)
{
    if (knots.size() < 2 || knots.front().pictureY != 0 || knots.front().naturalY != 0)
        return std::nullopt;
    for (std::size_t i = 1; i < knots.size(); ++i)
        if (!std::isfinite(knots[i].pictureY) || !std::isfinite(knots[i].naturalY) ||
            !(knots[i].pictureY > knots[i - 1].pictureY) || !(knots[i].naturalY > knots[i - 1].naturalY))
            return std::nullopt;
    return StretchedRows(std::move(knots));
}

double StretchedRows::naturalY(double pictureY) const
{
    return across(knots_, pictureY, &Knot::pictureY, &Knot::naturalY);
}

double StretchedRows::pictureY(double naturalY) const
{
    return across(knots_, naturalY, &Knot::naturalY, &Knot::pictureY);
}

} // namespace zorvik
