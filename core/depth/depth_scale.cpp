/*
 * Converts between picture rows and depths, either along a line through one pick with a stored
 * slope or by straight stretches between several picks. Several picks must stand in rising row
 * order with depth running strictly one way, so that a row has one depth and a depth one row.
 * throughPicks and withPick check this and return nothing on failure, while the conversions rely
 * on it unchecked. Edits leave the scale as it is and return a new one. The text form carries the
 * picks, plus the slope when there is just one.
 */
#include "core/depth/depth_scale.h"

#include "settings/stored_number.h"

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

bool finite(std::initializer_list<double> numbers)
{
    for (double number : numbers)
        if (!std::isfinite(number))
            return false;
    return true;
}

// Metres per row from `a` to `b`; zero when that is no usable slope (the same row or depth, or
// beyond a double), which no stretch may have.
double slopeBetween(const DepthPick& a, const DepthPick& b)
{
    // Two picks on one row divide by zero; the infinity or NaN becomes 0, which sameSign matches
    // with nothing, so such picks are refused.
    const double slope = (b.depth - a.depth) / (b.row - a.row);
    return std::isfinite(slope) ? slope : 0;
}

bool sameSign(double a, double b)
{
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// The index of the first pick of the stretch that `row` falls in, the nearest one beyond the picks.
std::size_t stretchOfRow(const std::vector<DepthPick>& picks, double row)
{
    // Searches only the inner picks, so the stretch found has a pick at both ends; this needs at
    // least two picks. With picks at rows 0, 100 and 200, row 250 gives 1 and row -5 gives 0,
    // which extends the end stretches outwards. Row 100 itself gives 1, the stretch it starts.
    const auto after = std::upper_bound(picks.begin() + 1, picks.end() - 1, row,
                                        [](double r, const DepthPick& pick) { return r < pick.row; });
    return static_cast<std::size_t>(after - picks.begin()) - 1;
}

std::size_t stretchOfDepth(const std::vector<DepthPick>& picks, double depth)
{
    const bool growing = picks.back().depth > picks.front().depth;
    // Depth may fall as rows rise; the comparison then turns round, as the search needs the picks
    // ordered by it.
    const auto after = std::upper_bound(
        picks.begin() + 1, picks.end() - 1, depth,
        [growing](double d, const DepthPick& pick) { return growing ? d < pick.depth : d > pick.depth; });
    return static_cast<std::size_t>(after - picks.begin()) - 1;
}

std::string_view nextField(std::string_view& text, char separator)
{
    const std::size_t at = text.find(separator);
    // Without a separator the field is the whole text and nothing is left, which is what ends the
    // loop in fromText.
    const std::string_view field = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    return field;
}

} // namespace

std::optional<DepthScale> DepthScale::throughRows(double rowA, double depthA, double rowB, double depthB)
{
    return throughPicks({{rowA, depthA}, {rowB, depthB}});
}

std::optional<DepthScale> DepthScale::fromRowsPerMetre(double row, double depth, double rowsPerMetre)
{
    if (!finite({row, depth, rowsPerMetre}) || rowsPerMetre == 0)
        return std::nullopt;
    // The slope is kept as metres per row, so 50 rows per metre become 0.02. A negative value is
    // accepted and makes depth fall down the picture. The reciprocal of a tiny number can
    // overflow, hence the second check.
    const double metresPerRow = 1 / rowsPerMetre;
    if (!finite({metresPerRow}) || metresPerRow == 0)
        return std::nullopt;
    return DepthScale({{row, depth}}, metresPerRow);
}

std::optional<DepthScale> DepthScale::throughPicks(std::vector<DepthPick> picks)
{
    if (picks.size() < 2)
        return std::nullopt;
    for (const DepthPick& pick : picks)
        if (!finite({pick.row, pick.depth}))
            return std::nullopt;
    std::sort(picks.begin(), picks.end(), [](const DepthPick& a, const DepthPick& b) { return a.row < b.row; });
    const double direction = slopeBetween(picks.front(), picks.back());
    // Each stretch must run the same way as the whole. Picks 0:100, 50:120 and 100:110 fail,
    // because the whole rises while the second stretch falls.
    for (std::size_t i = 0; i + 1 < picks.size(); ++i)
        if (!sameSign(slopeBetween(picks[i], picks[i + 1]), direction))
            return std::nullopt;
    return DepthScale(std::move(picks), 0);
}

double DepthScale::depthAt(double row) const
{
    if (picks_.size() == 1)
        return picks_[0].depth + (row - picks_[0].row) * slope_;
    const std::size_t i = stretchOfRow(picks_, row);
    const DepthPick& a = picks_[i];
    const DepthPick& b = picks_[i + 1];
    // With picks 0:100 and 200:110, row 50 gives 102.5, and row 300 continues the last stretch to
    // 115.
    return a.depth + (row - a.row) / (b.row - a.row) * (b.depth - a.depth);
}

double DepthScale::rowAt(double depth) const
{
    if (picks_.size() == 1)
        return picks_[0].row + (depth - picks_[0].depth) / slope_;
    const std::size_t i = stretchOfDepth(picks_, depth);
    const DepthPick& a = picks_[i];
    const DepthPick& b = picks_[i + 1];
    return a.row + (depth - a.depth) / (b.depth - a.depth) * (b.row - a.row);
}

double DepthScale::metresPerRow() const
{
    // For several picks this is the mean slope from first to last; metresPerRowAt gives that of a
    // single stretch.
    return picks_.size() == 1 ? slope_ : slopeBetween(picks_.front(), picks_.back());
}

double DepthScale::metresPerRowAt(double row) const
{
    if (picks_.size() == 1)
        return slope_;
    const std::size_t i = stretchOfRow(picks_, row);
    return slopeBetween(picks_[i], picks_[i + 1]);
}

bool DepthScale::even() const
{
    constexpr double kThousandthOfAMillimetre = 1e-6;
    // Measures the picks against the straight line from the first to the last, with a tolerance
    // for rounding. A lone pick deviates by 0 and counts as even.
    return std::all_of(picks_.begin(), picks_.end(), [this](const DepthPick& pick) {
        return std::abs(deviationOf(pick)) <= kThousandthOfAMillimetre;
    });
}

double DepthScale::deviationOf(const DepthPick& pick) const
{
    const DepthPick& first = picks_.front();
    return pick.depth - (first.depth + (pick.row - first.row) * metresPerRow());
}

std::optional<DepthScale> DepthScale::withPick(DepthPick pick, DepthPick* conflicting) const
{
    if (!finite({pick.row, pick.depth}))
        return std::nullopt;
    // A pick already on the new one's row is left out here, so the new one replaces it and rows
    // stay distinct.
    std::vector<DepthPick> others;
    for (const DepthPick& kept : picks_)
        if (kept.row != pick.row)
            others.push_back(kept);
    // The lone pick given again keeps its slope: it is still one pick.
    if (others.empty())
        return DepthScale({pick}, slope_);
    // The picks that stay set the direction; a lone one leaves it to the new pick.
    const double direction = others.size() >= 2 ? slopeBetween(others.front(), others.back()) : 0;
    std::vector<DepthPick> picks = others;
    const auto at = std::upper_bound(picks.begin(), picks.end(), pick.row,
                                     [](double row, const DepthPick& p) { return row < p.row; });
    // Kept as an index because the insertion can invalidate the iterator.
    const std::size_t k = static_cast<std::size_t>(at - picks.begin());
    picks.insert(at, pick);
    const auto fits = [&](const DepthPick& upper, const DepthPick& lower) {
        const double slope = slopeBetween(upper, lower);
        return direction == 0 ? slope != 0 : sameSign(slope, direction);
    };
    const DepthPick* broken = nullptr;
    // Only the two stretches that touch the new pick are tested. The one above goes first, so if
    // both clash the upper neighbour is reported.
    if (k > 0 && !fits(picks[k - 1], picks[k]))
        broken = &picks[k - 1];
    else if (k + 1 < picks.size() && !fits(picks[k], picks[k + 1]))
        broken = &picks[k + 1];
    if (broken) {
        if (conflicting)
            *conflicting = *broken;
        return std::nullopt;
    }
    return DepthScale(std::move(picks), 0);
}

std::optional<DepthScale> DepthScale::withoutPickAt(double row) const
{
    std::vector<DepthPick> picks;
    for (const DepthPick& kept : picks_)
        if (kept.row != row)
            picks.push_back(kept);
    if (picks.size() == picks_.size())
        return *this;
    if (picks.empty())
        return std::nullopt;
    // The lone pick inherits the slope this scale had: dropping 100:110 from 0:100 and 100:110
    // leaves 0:100 at 0.1 metres per row.
    if (picks.size() == 1)
        return DepthScale(std::move(picks), metresPerRow());
    return DepthScale(std::move(picks), 0);
}

DepthScale DepthScale::withRowsReversed(int height) const
{
    // Row r of the reversed picture is row height-1-r of this one.
    std::vector<DepthPick> picks;
    // Walks backwards to keep rows rising: at height 100, rows 10 and 40 become 89 and 59, so 59
    // must come first.
    for (auto pick = picks_.rbegin(); pick != picks_.rend(); ++pick)
        picks.push_back({height - 1 - pick->row, pick->depth});
    return DepthScale(std::move(picks), -slope_);
}

std::string DepthScale::toText() const
{
    std::string text;
    for (const DepthPick& pick : picks_) {
        if (!text.empty())
            text += ' ';
        text += storedNumberText(pick.row) + ':' + storedNumberText(pick.depth);
    }
    if (picks_.size() == 1)
        text += '/' + storedNumberText(slope_);
    return text;
}

std::optional<DepthScale> DepthScale::fromText(std::string_view text)
{
    if (text.find(':') == std::string_view::npos) {
        // The older form: the depth of row 0 and the metres per row.
        const std::optional<double> depth = parseStoredNumber(nextField(text, ' '));
        // The call above has already cut the depth off, so what remains is the slope; the two
        // parses cannot swap places.
        const std::optional<double> metresPerRow = parseStoredNumber(text);
        if (!depth || !metresPerRow || *metresPerRow == 0)
            return std::nullopt;
        return DepthScale({{0, *depth}}, *metresPerRow);
    }
    // The colon found above means the text is not empty, so front and back are valid. A trailing
    // space would otherwise vanish in nextField unnoticed.
    if (text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string_view::npos)
        return std::nullopt;
    std::vector<DepthPick> picks;
    std::optional<double> slope;
    while (!text.empty()) {
        std::string_view field = nextField(text, ' ');
        std::string_view pickText = nextField(field, '/');
        if (!field.empty() && !(slope = parseStoredNumber(field)))
            return std::nullopt;
        const std::optional<double> row = parseStoredNumber(nextField(pickText, ':'));
        const std::optional<double> depth = parseStoredNumber(pickText);
        if (!row || !depth)
            return std::nullopt;
        picks.push_back({*row, *depth});
    }
    if (picks.size() == 1) {
        if (!slope || *slope == 0)
            return std::nullopt;
        return DepthScale(std::move(picks), *slope);
    }
    // Several picks set their own slopes, so a stored one beside them makes the text invalid.
    if (slope)
        return std::nullopt;
    return throughPicks(std::move(picks));
}

std::optional<double> parseTypedNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // A comma becomes the decimal point only when there is no point: 12,5 turns into 12.5, but
    // 1,234.5 keeps its comma. A plus before a minus stays, so +-5 is not turned into -5.
    std::string plain(text);
    if (plain.find('.') == std::string::npos)
        if (const std::size_t comma = plain.find(','); comma != std::string::npos)
            plain[comma] = '.';
    // from_chars takes no leading "+", which people do type.
    if (!plain.empty() && plain.front() == '+' && plain.size() > 1 && plain[1] != '-')
        plain.erase(0, 1);
    return parseStoredNumber(plain);
}

} // namespace zorvik
