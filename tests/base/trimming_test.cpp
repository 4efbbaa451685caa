/*
 * Checks the trimming routines against one table that gives, for each input, the expected text
 * after trimming the end, the start and both. Every in-place routine works on its own copy of the
 * input, so no result depends on an earlier call. Together the cases fix that only the plain space
 * is removed.
 */
#include "base/trimming.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvik {
namespace {

struct TrimCase {
    const char* name;
    std::string input;
    std::string trailingTrimmed;
    std::string leadingTrimmed;
    std::string bothTrimmed;
};

// The case with a NUL passes explicit lengths, because a std::string built from a bare literal
// would stop at the NUL: " \0 " counts as three bytes.
const TrimCase kTrimCases[] = {
    {"Empty", "", "", "", ""},
    {"OnlySpaces", "    ", "", "", ""},
    {"NoSpaces", "abc", "abc", "abc", "abc"},
    {"InnerSpacesStay", "  two   words  ", "  two   words", "two   words  ", "two   words"},
    // A tab is text: the outer space goes, the space inside the tab stays.
    {"TabShieldsInnerSpace", " \t a ", " \t a", "\t a ", "\t a"},
    {"TrailingTab", "a \t ", "a \t", "a \t ", "a \t"},
    {"LineBreaksStay", " \r\nx\n ", " \r\nx\n", "\r\nx\n ", "\r\nx\n"},
    // U+00A0 in UTF-8 (C2 A0) and the single-byte code 160 both stay.
    {"NoBreakSpaceStays", "\xC2\xA0 x \xA0", "\xC2\xA0 x \xA0", "\xC2\xA0 x \xA0", "\xC2\xA0 x \xA0"},
    {"NulIsText", std::string(" \0 ", 3), std::string(" \0", 2), std::string("\0 ", 2), std::string("\0", 1)},
};

// GoogleTest finds this overload through the argument's namespace and prints a failing case by
// name instead of dumping its bytes.
void PrintTo(const TrimCase& c, std::ostream* out)
{
    *out << c.name;
}

class TrimmingTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimmingTest, EachRoutineRemovesOnlyItsEndsSpaces)
{
    const TrimCase& c = GetParam();

    std::string trailing = c.input;
    trimTrailingSpaces(trailing);
    EXPECT_EQ(trailing, c.trailingTrimmed);

    std::string leading = c.input;
    trimLeadingSpaces(leading);
    EXPECT_EQ(leading, c.leadingTrimmed);

    std::string both = c.input;
    trimSpaces(both);
    EXPECT_EQ(both, c.bothTrimmed);

    // trimmedCopy must return the trimmed text and leave its argument as it was, so the source is
    // compared again afterwards.
    const std::string original = c.input;
    EXPECT_EQ(trimmedCopy(original), c.bothTrimmed);
    EXPECT_EQ(original, c.input);
}

// The name becomes part of the test name, so it must be unique within the table and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TrimmingTest, ::testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zorvik
