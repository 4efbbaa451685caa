#pragma once
// What "trimmed" means throughout the program: only the space character (byte 32) is removed from
// the ends. Tabs, line breaks, other control bytes and the bytes of a no-break space are ordinary
// text and stay, together with any spaces on their inner side.

#include <string>

namespace zorvik {

void TrimTrailingSpaces(std::string& text);
void TrimLeadingSpaces(std::string& text);

// Trailing pass first, then leading; the order does not change the result.
void TrimSpaces(std::string& text);

// A trimmed copy; the argument is left as it was.
std::string TrimmedCopy(const std::string& text);

} // namespace zorvik
