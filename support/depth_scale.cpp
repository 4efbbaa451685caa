/*
 * Builds, mirrors and serialises a linear mapping from picture row to depth, held as the depth at
 * row 0 and a signed step per row. The factories and fromText refuse a zero step, because rowAt
 * divides by it. Text goes through the stored-number functions in both directions;
 * parseTypedNumber only normalises what a person typed before handing it to the same strict
 * parser.
 */
#include "support/depth_scale.h"

#include "support/stored_number.h"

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

} // namespace

std::optional<DepthScale> DepthScale::throughRows(double rowA, double depthA, double rowB, double depthB)
{
    if (!finite({rowA, depthA, rowB, depthB}) || rowA == rowB || depthA == depthB)
        return std::nullopt;
    // Rows 100 and 300 at 10 m and 20 m give 10 / 200 = 0.05 metres per row, and row 0 at 10 - 100
    // * 0.05 = 5 m.
    const double metresPerRow = (depthB - depthA) / (rowB - rowA);
    // Finite inputs can still give an infinite quotient by overflow, or zero by underflow.
    if (!finite({metresPerRow}) || metresPerRow == 0)
        return std::nullopt;
    return DepthScale(depthA - rowA * metresPerRow, metresPerRow);
}

std::optional<DepthScale> DepthScale::fromRowsPerMetre(double row, double depth, double rowsPerMetre)
{
    if (!finite({row, depth, rowsPerMetre}) || rowsPerMetre == 0)
        return std::nullopt;
    const double metresPerRow = 1 / rowsPerMetre;
    if (!finite({metresPerRow}) || metresPerRow == 0)
        return std::nullopt;
    return DepthScale(depth - row * metresPerRow, metresPerRow);
}

// With height 100, row 0 of the result is depthAt(99); the negated step brings its row 99 back to
// depthAt(0).
DepthScale DepthScale::withRowsReversed(int height) const
{
    // Row r of the reversed picture is row height-1-r of this one.
    return DepthScale(depthAt(height - 1), -metresPerRow_);
}

std::string DepthScale::toText() const
{
    return storedNumberText(depthAtRowZero_) + ' ' + storedNumberText(metresPerRow_);
}

std::optional<DepthScale> DepthScale::fromText(std::string_view text)
{
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> depth = parseStoredNumber(text.substr(0, space));
    const std::optional<double> metresPerRow = parseStoredNumber(text.substr(space + 1));
    if (!depth || !metresPerRow || *metresPerRow == 0)
        return std::nullopt;
    return DepthScale(*depth, *metresPerRow);
}

std::optional<double> parseTypedNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // Only the first comma is replaced, and only when there is no point: "1,5" becomes "1.5",
    // while "1,234.5" and "1,2,3" keep a comma and are rejected.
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
