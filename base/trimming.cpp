/*
 * Strips spaces in place by finding the outermost character to keep and erasing what lies beyond
 * it.
 */
#include "base/trimming.h"

namespace zorvik {

namespace {
constexpr char kSpace = ' ';
}

void trimTrailingSpaces(std::string& text)
{
    const auto lastKept = text.find_last_not_of(kSpace);
    // For " ab  " lastKept is 2, so erasing starts at 3; empty or all-space text has none and is
    // emptied.
    text.erase(lastKept == std::string::npos ? 0 : lastKept + 1);
}

void trimLeadingSpaces(std::string& text)
{
    const auto firstKept = text.find_first_not_of(kSpace);
    text.erase(0, firstKept == std::string::npos ? text.size() : firstKept);
}

void trimSpaces(std::string& text)
{
    trimTrailingSpaces(text);
    trimLeadingSpaces(text);
}

std::string trimmedCopy(const std::string& text)
{
    std::string copy = text;
    trimSpaces(copy);
    return copy;
}

} // namespace zorvik
