/*
 * Checks the straight-line mapping between picture rows and depths in metres. Scales are built
 * from two known rows or from one row and a count of rows per metre, and both factories return an
 * empty optional when the numbers give no usable scale. The tests then convert in both directions,
 * reverse the rows, and pass scales through their text form and back. Parsing of numbers typed by
 * a user is covered at the end, with looser rules than the stored text has.
 */
#include "support/depth_scale.h"

#include "tests/common/case_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zorvik {
namespace {

TEST(DepthScaleTest, TwoRowsAndOneRowWithRowsPerMetreGiveTheSameScale)
{
    // Ticks every 37 rows, the tick on row 100 at 1250 m.
    const std::optional<DepthScale> fromTwo = DepthScale::throughRows(100, 1250, 100 + 37 * 20, 1270);
    // Both describe one line: 740 rows over 20 m is 37 rows per metre. Depth 1262.5 lies 12.5 m
    // below the tick, at row 100 + 462.5 = 562.5.
    const std::optional<DepthScale> fromOne = DepthScale::fromRowsPerMetre(100, 1250, 37);
    ASSERT_TRUE(fromTwo && fromOne);
    for (const DepthScale& scale : {*fromTwo, *fromOne}) {
        EXPECT_DOUBLE_EQ(scale.depthAt(100), 1250);
        EXPECT_DOUBLE_EQ(scale.depthAt(137), 1251);
        EXPECT_DOUBLE_EQ(scale.metresPerRow(), 1.0 / 37);
        EXPECT_NEAR(scale.rowAt(1262.5), 100 + 37 * 12.5, 1e-9);
    }
    // Given in either order, and with the depth growing upwards.
    EXPECT_DOUBLE_EQ(DepthScale::throughRows(100 + 37 * 20, 1270, 100, 1250)->depthAt(137), fromTwo->depthAt(137));
    // Ten metres less over 100 rows gives -0.1, so a negative scale is valid.
    EXPECT_DOUBLE_EQ(DepthScale::throughRows(0, 30, 100, 20)->metresPerRow(), -0.1);
}

TEST(DepthScaleTest, RowsThatCannotMakeAScaleMakeNone)
{
    // The two extreme cases below have finite inputs but an infinite quotient: 1e300 / 1e-300 and
    // 1 / 1e-320 both exceed the largest double.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(DepthScale::throughRows(10, 5, 10, 6));    // one row twice
    EXPECT_FALSE(DepthScale::throughRows(10, 5, 20, 5));    // one depth twice
    EXPECT_FALSE(DepthScale::throughRows(10, inf, 20, 5));
    EXPECT_FALSE(DepthScale::throughRows(0, 0, 1e-300, 1e300));  // metres per row beyond a double
    EXPECT_FALSE(DepthScale::fromRowsPerMetre(10, 5, 0));
    EXPECT_FALSE(DepthScale::fromRowsPerMetre(10, std::nan(""), 100));
    EXPECT_FALSE(DepthScale::fromRowsPerMetre(10, 5, 1e-320));  // a metre per row beyond a double
}

TEST(DepthScaleTest, ReversedRowsShowTheSameDepthsFromTheOtherEnd)
{
    const DepthScale scale = *DepthScale::fromRowsPerMetre(0, 1000, 100);
    const int height = 3000;
    // Row 0 was 1000 m and row 2999 was 1029.99 m. After reversing, row 0 shows 1029.99 m and each
    // further row is 0.01 m less.
    const DepthScale reversed = scale.withRowsReversed(height);
    for (int row : {0, 1, 1234, height - 1})
        EXPECT_DOUBLE_EQ(reversed.depthAt(height - 1 - row), scale.depthAt(row)) << row;
    EXPECT_DOUBLE_EQ(reversed.metresPerRow(), -0.01);
    EXPECT_EQ(reversed.withRowsReversed(height), scale);
}

TEST(DepthScaleTest, TextKeepsEveryBitAndReadsBack)
{
    // Steps such as 1/37 have no short decimal form, so a text with too few digits would fail the
    // exact comparison below.
    for (const DepthScale& scale : {*DepthScale::fromRowsPerMetre(0, 1000, 100), *DepthScale::fromRowsPerMetre(17, -3.3, 37),
                                    *DepthScale::throughRows(1, 0.1, 3, 0.3), *DepthScale::fromRowsPerMetre(0, 1e-7, -60)}) {
        SCOPED_TRACE(scale.toText());
        EXPECT_EQ(scale.toText().find_first_of("=[];,\n"), std::string::npos);
        EXPECT_EQ(DepthScale::fromText(scale.toText()), scale);
    }
}

struct DamagedCase {
    std::string what;
    std::string text;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedScaleText : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedScaleText, ReadsAsNoScale)
{
    EXPECT_FALSE(DepthScale::fromText(GetParam().text));
}

// Together the cases pin the stored form down: two finite numbers with decimal points, exactly one
// space between them, nothing after, and a second number that isn't zero.
INSTANTIATE_TEST_SUITE_P(
    DepthScaleTest, DamagedScaleText,
    ::testing::Values(DamagedCase{"empty", ""}, DamagedCase{"one number", "1000"},
                      DamagedCase{"zero metres per row", "1000 0"}, DamagedCase{"words", "deep shallow"},
                      DamagedCase{"a third number", "1000 0.01 5"}, DamagedCase{"not a number", "1000 nan"},
                      DamagedCase{"infinite", "inf 0.01"}, DamagedCase{"comma decimals", "1000 0,01"},
                      DamagedCase{"two spaces", "1000  0.01"}, DamagedCase{"trailing letters", "1000 0.01m"}),
    testing::NameByWhat());

TEST(DepthScaleTest, TypedNumbersTakeACommaOrAPoint)
{
    // Either sign may mark the decimals, but just once, and outer spaces are ignored. Text after
    // the number, a double sign, "inf" and a value too large for a double such as 1e999 give no
    // number.
    const struct {
        const char* typed;
        std::optional<double> number;
    } cases[] = {
        {"1234,5", 1234.5}, {" 1234.5 ", 1234.5}, {"-12", -12.0}, {"+37", 37.0}, {"1e3", 1000.0}, {"0", 0.0},
        {"", std::nullopt}, {"12 м", std::nullopt}, {"1,2,3", std::nullopt}, {"1.2,3", std::nullopt},
        {"abc", std::nullopt}, {"inf", std::nullopt}, {"+-1", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTypedNumber(c.typed), c.number) << '"' << c.typed << '"';
}

} // namespace
} // namespace zorvik
