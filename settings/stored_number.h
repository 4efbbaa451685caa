#pragma once
// Numbers kept in the settings file: every bit of a double, in one notation whatever the user's
// locale, so that what is read back is exactly what was written.

#include <optional>
#include <string>
#include <string_view>

namespace zorvik {

// The shortest text that reads back as the same number.
std::string storedNumberText(double number);
// A whole field of plain decimal or exponent notation, as storedNumberText writes it; nothing for
// anything else, or for a number that is not finite.
std::optional<double> parseStoredNumber(std::string_view text);

} // namespace zorvik
