#pragma once
// What "trimmed" means throughout the program: only the space character (byte 32) is removed from
// the ends. Tabs, line breaks, other control bytes and the bytes of a no-break space are ordinary
// text and stay, together with any spaces on their inner side.

#include <string>

namespace zorvik {

void trimTrailingSpaces(std::string& text);
void trimLeadingSpaces(std::string& text);

// Trailing pass first, then leading; the order does not change the result.
void trimSpaces(std::string& text);

// A trimmed copy; the argument is left as it was.
std::string trimmedCopy(const std::string& text);

} // namespace zorvik
