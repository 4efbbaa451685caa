/*
 * Converts doubles to their shortest round-trip text and back with to_chars and from_chars, which
 * ignore the locale.
 */
#include "settings/stored_number.h"

#include <charconv>
#include <cmath>

namespace zorvik {

std::string storedNumberText(double number)
{
    // The shortest form of any double is at most 24 characters.
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return std::string(buffer, end);
}

std::optional<double> parseStoredNumber(std::string_view text)
{
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character it cannot use, so "1.5m" fails on stop != end; it
    // accepts "inf" and "nan", which isfinite rejects.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace zorvik
