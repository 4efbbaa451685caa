/*
 * Checks a scale that turns picture rows into depths and back by way of picks, each a row paired
 * with its depth. Scales are built from two rows, from one row with rows per metre, from a list of
 * picks or from text; each of these gives an optional that is empty when the input is refused.
 * Adding, removing and mirroring picks leave the scale they are called on as it was and hand back
 * a new one. One uneven scale, made by threePicks(), serves as the worked example in several
 * tests, and the last test covers numbers typed by hand.
 */
#include "core/depth/depth_scale.h"

#include "tests/common/case_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace zorvik {
namespace {

TEST(DepthScaleTest, TwoRowsAndOneRowWithRowsPerMetreGiveTheSameScale)
{
    // Ticks every 37 rows, the tick on row 100 at 1250 m.
    const std::optional<DepthScale> fromTwo = DepthScale::throughRows(100, 1250, 100 + 37 * 20, 1270);
    // Rows per metre is the inverse of the slope kept by the scale: 20 m over 740 rows above and
    // 37 rows per metre here both come to 1/37 m per row.
    const std::optional<DepthScale> fromOne = DepthScale::fromRowsPerMetre(100, 1250, 37);
    ASSERT_TRUE(fromTwo && fromOne);
    for (const DepthScale& scale : {*fromTwo, *fromOne}) {
        EXPECT_DOUBLE_EQ(scale.depthAt(100), 1250);
        EXPECT_DOUBLE_EQ(scale.depthAt(137), 1251);
        EXPECT_DOUBLE_EQ(scale.metresPerRow(), 1.0 / 37);
        // Depths between ticks give fractional rows: 12.5 m below the first tick is 462.5 rows, so
        // row 562.5.
        EXPECT_NEAR(scale.rowAt(1262.5), 100 + 37 * 12.5, 1e-9);
    }
    // Given in either order, and with the depth growing upwards.
    EXPECT_DOUBLE_EQ(DepthScale::throughRows(100 + 37 * 20, 1270, 100, 1250)->depthAt(137), fromTwo->depthAt(137));
    EXPECT_DOUBLE_EQ(DepthScale::throughRows(0, 30, 100, 20)->metresPerRow(), -0.1);
}

TEST(DepthScaleTest, RowsThatCannotMakeAScaleMakeNone)
{
    // Finite input is not enough for a scale, as the slope must be finite too. In the fourth case
    // below it would be 1e300 / 1e-300, and in the last one 1 / 1e-320, both past the largest
    // double of about 1.8e308.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(DepthScale::throughRows(10, 5, 10, 6)); // one row twice
    EXPECT_FALSE(DepthScale::throughRows(10, 5, 20, 5)); // one depth twice
    EXPECT_FALSE(DepthScale::throughRows(10, inf, 20, 5));
    EXPECT_FALSE(DepthScale::throughRows(0, 0, 1e-300, 1e300)); // metres per row beyond a double
    EXPECT_FALSE(DepthScale::fromRowsPerMetre(10, 5, 0));
    EXPECT_FALSE(DepthScale::fromRowsPerMetre(10, std::nan(""), 100));
    EXPECT_FALSE(DepthScale::fromRowsPerMetre(10, 5, 1e-320)); // a metre per row beyond a double
}

// Three picks 100 rows apart and then 200: 0.1 m per row down to row 200, 0.025 below.
DepthScale threePicks()
{
    // The picks are given out of row order on purpose, so every test using this scale also relies
    // on throughPicks sorting them. The slopes come from neighbours: 10 m over 100 rows, then 5 m
    // over 200.
    return *DepthScale::throughPicks({{400, 1015}, {100, 1000}, {200, 1010}});
}

TEST(DepthScaleTest, DepthsFollowThePicksAndTheNearestStretchBeyondThem)
{
    // One row with its depth and local slope. The pair is checked in both directions, which works
    // because depths strictly rise or strictly fall along the rows and so each depth belongs to
    // one row.
    struct Query {
        double row;
        double depth;
        double metresPerRow; // of the stretch the row falls in (a pick begins the one below it)
    };
    // Rows outside the picks continue the nearest stretch: row 0 is 100 rows above the first pick
    // at 0.1 m per row, so 990 m, and row 500 is 100 rows below the last at 0.025, so 1017.5 m.
    // Mirroring a picture of 1000 rows sends row r to 999 - r, so the picks land on rows 899, 799
    // and 599 and the slopes change sign. Row 799 then takes -0.1, since the stretch below it is
    // now the one that used to lie above.
    const struct {
        const char* what;
        DepthScale scale;
        std::vector<Query> queries;
    } cases[] = {
        {"three picks",
         threePicks(),
         {{100, 1000, 0.1},
          {150, 1005, 0.1},
          {200, 1010, 0.025},
          {300, 1012.5, 0.025},
          {400, 1015, 0.025},
          {0, 990, 0.1},
          {-50, 985, 0.1},
          {500, 1017.5, 0.025}}},
        {"a single pick with its slope",
         *DepthScale::fromRowsPerMetre(100, 1000, 10),
         {{100, 1000, 0.1}, {0, 990, 0.1}, {150, 1005, 0.1}, {1100, 1100, 0.1}}},
        {"three picks mirrored top to bottom, 1000 rows high",
         threePicks().withRowsReversed(1000),
         {{899, 1000, -0.1},
          {849, 1005, -0.1},
          {799, 1010, -0.1},
          {699, 1012.5, -0.025},
          {599, 1015, -0.025},
          {999, 990, -0.1},
          {499, 1017.5, -0.025}}},
        {"a single pick mirrored",
         DepthScale::fromRowsPerMetre(100, 1000, 10)->withRowsReversed(1000),
         {{899, 1000, -0.1}, {999, 990, -0.1}, {0, 1089.9, -0.1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Query& q : c.queries) {
            EXPECT_NEAR(c.scale.depthAt(q.row), q.depth, 1e-9) << "row " << q.row;
            EXPECT_NEAR(c.scale.rowAt(q.depth), q.row, 1e-9) << "depth " << q.depth;
            EXPECT_NEAR(c.scale.metresPerRowAt(q.row), q.metresPerRow, 1e-12) << "row " << q.row;
        }
    }
    // Mirrored twice, the scale is the same to the bit.
    EXPECT_EQ(threePicks().withRowsReversed(1000).withRowsReversed(1000), threePicks());
    // Picks stay in ascending row order after mirroring, so the former last pick, row 400, comes
    // first at 999 - 400 = 599.
    EXPECT_EQ(threePicks().withRowsReversed(1000).picks().front(), (DepthPick{599, 1015}));
    // Without a row, the slope is the one between the end picks: 15 m over 300 rows, not the slope
    // of either stretch.
    EXPECT_DOUBLE_EQ(threePicks().metresPerRow(), 0.05);
}

TEST(DepthScaleTest, PicksThatDoNotGrowOrFallTogetherMakeNoScale)
{
    // One pick alone gives no slope, and this function has no argument to supply one.
    EXPECT_FALSE(DepthScale::throughPicks({{0, 10}}));
    // Put in row order, the depths run 10, 25, 20: they rise and then fall, so a depth such as 22
    // would belong to two rows.
    EXPECT_FALSE(DepthScale::throughPicks({{0, 10}, {100, 20}, {50, 25}}));
    EXPECT_FALSE(DepthScale::throughPicks({{0, 10}, {100, 20}, {100, 30}}));
    EXPECT_FALSE(DepthScale::throughPicks({{0, 10}, {100, 20}, {200, 20}}));
    // Falling depths are as good as rising ones, as long as the direction never changes.
    EXPECT_TRUE(DepthScale::throughPicks({{0, 30}, {100, 20}, {150, 19}}));
}

TEST(DepthScaleTest, APickThatBreaksTheOrderIsRefusedNamingThePickItMeets)
{
    // Each case adds one pick to a scale. A pick on a row that already has one replaces it, so it
    // is compared only with the picks that remain. That is why a scale of two picks may change
    // direction: with row 200 replaced, only row 100 is left to compare with. On the mirrored
    // scale depths fall with the row, so 1009 m at row 700 clashes with 1010 m at row 799.
    const struct {
        const char* what;
        DepthScale scale;
        DepthPick pick;
        // The existing pick reported as the obstacle when the new one is refused.
        std::optional<DepthPick> conflicting; // nothing: taken
        std::vector<DepthPick> picksAfter;
    } cases[] = {
        {"between two picks", threePicks(), {300, 1012}, {}, {{100, 1000}, {200, 1010}, {300, 1012}, {400, 1015}}},
        {"above the first", threePicks(), {0, 950}, {}, {{0, 950}, {100, 1000}, {200, 1010}, {400, 1015}}},
        {"in place of one", threePicks(), {200, 1005}, {}, {{100, 1000}, {200, 1005}, {400, 1015}}},
        {"shallower than the pick above", threePicks(), {300, 1009}, DepthPick{200, 1010}, {}},
        {"deeper than the pick below", threePicks(), {300, 1016}, DepthPick{400, 1015}, {}},
        {"as deep as the pick below", threePicks(), {50, 1000}, DepthPick{100, 1000}, {}},
        {"below the last, shallower", threePicks(), {500, 1014}, DepthPick{400, 1015}, {}},
        {"in place of one, past the next", threePicks(), {200, 1016}, DepthPick{400, 1015}, {}},
        {"on a mirrored picture", threePicks().withRowsReversed(1000), {700, 1009}, DepthPick{799, 1010}, {}},
        {"a second pick drops the slope",
         *DepthScale::fromRowsPerMetre(100, 1000, 10),
         {200, 990},
         {},
         {{100, 1000}, {200, 990}}},
        {"a second pick as deep as the first",
         *DepthScale::fromRowsPerMetre(100, 1000, 10),
         {200, 1000},
         DepthPick{100, 1000},
         {}},
        {"one of two replaced against the old direction",
         *DepthScale::throughRows(100, 1000, 200, 1010),
         {200, 990},
         {},
         {{100, 1000}, {200, 990}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No case uses this value, so finding it unchanged after a success shows that the output
        // is written only on refusal.
        DepthPick conflicting{-1, -1};
        const std::optional<DepthScale> made = c.scale.withPick(c.pick, &conflicting);
        // Fatal on a mismatch, because the branches below unwrap whichever of the two optionals
        // should be filled.
        ASSERT_EQ(made.has_value(), !c.conflicting.has_value());
        if (made) {
            EXPECT_EQ(made->picks(), c.picksAfter);
            EXPECT_EQ(conflicting, (DepthPick{-1, -1}));
        } else {
            EXPECT_EQ(conflicting, *c.conflicting);
        }
    }
    // The lone pick given again keeps its slope.
    const DepthScale lone = *DepthScale::fromRowsPerMetre(100, 1000, 10);
    // With no other pick to define a slope, replacing the only one moves the depth and leaves 10
    // rows per metre in force. The output argument may be left out.
    EXPECT_EQ(lone.withPick({100, 1003}), DepthScale::fromRowsPerMetre(100, 1003, 10));
}

TEST(DepthScaleTest, TakingPicksAwayLeavesTheLastOneWithTheSlopeOfItsStretch)
{
    // Without the middle pick one stretch remains, 15 m over 300 rows or 0.05 m per row.
    const std::optional<DepthScale> two = threePicks().withoutPickAt(200);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->picks(), (std::vector<DepthPick>{{100, 1000}, {400, 1015}}));
    // Removing a row that has no pick gives an equal scale, not a refusal.
    EXPECT_EQ(two->withoutPickAt(123), two);
    // The remaining pick takes over the 0.05 of the stretch that is lost, so row 500 lies 100 rows
    // further down at 1015 + 5 = 1020 m.
    const std::optional<DepthScale> one = two->withoutPickAt(100);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->picks(), (std::vector<DepthPick>{{400, 1015}}));
    EXPECT_DOUBLE_EQ(one->depthAt(500), 1020);
    // A scale needs at least one pick, so taking the last one away leaves none.
    EXPECT_FALSE(one->withoutPickAt(400));
}

TEST(DepthScaleTest, DeviationsAreMeasuredFromTheLineThroughTheEndPicks)
{
    const DepthScale scale = threePicks();
    // The line through rows 100 and 400 runs at 0.05 m per row: 1005 m at row 200.
    EXPECT_NEAR(scale.deviationOf(scale.picks()[1]), 5, 1e-9);
    // The end picks define the line and so have no deviation themselves, whatever lies between
    // them.
    EXPECT_NEAR(scale.deviationOf(scale.picks()[0]), 0, 1e-12);
    EXPECT_FALSE(scale.even());
    // Even allows for rounding: the middle pick here is about 3e-11 m off the line and passes,
    // while the next scale is 1e-5 m off and does not.
    EXPECT_TRUE(DepthScale::throughPicks({{0, 10}, {100, 20}, {300, 40.0000000001}})->even());
    EXPECT_FALSE(DepthScale::throughPicks({{0, 10}, {100, 20.00001}, {300, 40}})->even());
    // A lone pick has a single slope everywhere and nothing to deviate from it.
    EXPECT_TRUE(DepthScale::fromRowsPerMetre(0, 10, 3)->even());
}

TEST(DepthScaleTest, TheOlderEntryReadsAsAPickAtRowZeroWithItsSlope)
{
    // The older form holds the depth at row 0 and then the metres per row, so 0.01 here equals 100
    // rows per metre.
    const std::optional<DepthScale> scale = DepthScale::fromText("1000 0.01");
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->picks(), (std::vector<DepthPick>{{0, 1000}}));
    EXPECT_EQ(scale->metresPerRow(), 0.01);
    EXPECT_EQ(scale, DepthScale::fromRowsPerMetre(0, 1000, 100));
    EXPECT_DOUBLE_EQ(scale->depthAt(250), 1002.5);
    EXPECT_EQ(DepthScale::fromText("-3.5 -1e-3")->depthAt(1000), -4.5);
    // Written again, it takes the newer form.
    EXPECT_EQ(scale->toText(), "0:1000/0.01");
}

TEST(DepthScaleTest, TextKeepsEveryBitAndReadsBack)
{
    // Slopes such as 1/37 and depths such as 1/3 have no finite decimal form, so text with too few
    // digits would read back as a different double and fail the exact comparison. Negative depths,
    // negative slopes and fractional rows are covered too.
    for (const DepthScale& scale :
         {*DepthScale::fromRowsPerMetre(0, 1000, 100), *DepthScale::fromRowsPerMetre(17, -3.3, 37),
          *DepthScale::throughRows(1, 0.1, 3, 0.3), *DepthScale::fromRowsPerMetre(0, 1e-7, -60), threePicks(),
          threePicks().withRowsReversed(777),
          *DepthScale::throughPicks({{0.5, 1.0 / 3}, {1e6, 2.0 / 3}, {2e6, 1e5}})}) {
        SCOPED_TRACE(scale.toText());
        EXPECT_EQ(scale.toText().find_first_of("=[];,\n"), std::string::npos);
        // An optional compared with a plain value is equal only when it holds an equal one, so
        // text that fails to read also fails here.
        EXPECT_EQ(DepthScale::fromText(scale.toText()), scale);
    }
    // Several picks are written without a slope, since they already determine it; only a lone pick
    // needs the part after the slash.
    EXPECT_EQ(threePicks().toText(), "100:1000 200:1010 400:1015");
}

struct DamagedCase {
    std::string what;
    std::string text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would list the raw contents of the parameter.
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedScaleText : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedScaleText, ReadsAsNoScale)
{
    EXPECT_FALSE(DepthScale::fromText(GetParam().text));
}

// Stored text is read strictly, in both the older form of two numbers and the newer form of picks.
// Single spaces separate the parts, the decimal sign is a point, and nothing may follow the last
// number. A slope is required with one pick and refused with two, where it could contradict them.
// Picks that parse must still form a scale, so a repeated row or a broken order is refused as
// well.
INSTANTIATE_TEST_SUITE_P(
    DepthScaleTest, DamagedScaleText,
    ::testing::Values(DamagedCase{"empty", ""}, DamagedCase{"one number", "1000"},
                      DamagedCase{"zero metres per row", "1000 0"}, DamagedCase{"words", "deep shallow"},
                      DamagedCase{"a third number", "1000 0.01 5"}, DamagedCase{"not a number", "1000 nan"},
                      DamagedCase{"infinite", "inf 0.01"}, DamagedCase{"comma decimals", "1000 0,01"},
                      DamagedCase{"two spaces", "1000  0.01"}, DamagedCase{"trailing letters", "1000 0.01m"},
                      DamagedCase{"a lone pick without a slope", "100:1000"},
                      DamagedCase{"a lone pick with a zero slope", "100:1000/0"},
                      DamagedCase{"two picks with a slope", "100:1000 200:1010/0.1"},
                      DamagedCase{"picks out of order", "100:1000 200:1010 300:1005"},
                      DamagedCase{"one row twice", "100:1000 100:1010"},
                      DamagedCase{"two spaces between picks", "100:1000  200:1010"},
                      DamagedCase{"a trailing space", "100:1000 200:1010 "},
                      DamagedCase{"a pick without its depth", "100:1000 200:"},
                      DamagedCase{"a pick with three numbers", "100:1000:5 200:1010"}),
    testing::NameByWhat());

TEST(DepthScaleTest, TypedNumbersTakeACommaOrAPoint)
{
    // Typed input is more lenient than stored text: a comma may stand for the point and spaces
    // around the number are ignored. A second separator, a unit, a double sign or a word gives
    // nothing, and so does 1e999, which would overflow to infinity.
    const struct {
        const char* typed;
        std::optional<double> number;
    } cases[] = {
        {"1234,5", 1234.5},      {" 1234.5 ", 1234.5},    {"-12", -12.0},
        {"+37", 37.0},           {"1e3", 1000.0},         {"0", 0.0},
        {"", std::nullopt},      {"12 м", std::nullopt},  {"1,2,3", std::nullopt},
        {"1.2,3", std::nullopt}, {"abc", std::nullopt},   {"inf", std::nullopt},
        {"+-1", std::nullopt},   {"1e999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseTypedNumber(c.typed), c.number) << '"' << c.typed << '"';
}

} // namespace
} // namespace zorvik
