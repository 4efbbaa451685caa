#include "base/trimming.h"

namespace zorvik {

namespace {
constexpr char kSpace = ' ';
}

void TrimTrailingSpaces(std::string& text)
{
    const auto lastKept = text.find_last_not_of(kSpace);
    text.erase(lastKept == std::string::npos ? 0 : lastKept + 1);
}

void TrimLeadingSpaces(std::string& text)
{
    const auto firstKept = text.find_first_not_of(kSpace);
    text.erase(0, firstKept == std::string::npos ? text.size() : firstKept);
}

void TrimSpaces(std::string& text)
{
    TrimTrailingSpaces(text);
    TrimLeadingSpaces(text);
}

std::string TrimmedCopy(const std::string& text)
{
    std::string copy = text;
    TrimSpaces(copy);
    return copy;
}

} // namespace zorvik
