/*
 * Checks the text file that keeps the picks of a picture beside it, one row and depth per line. A
 * scale is turned into text and parsed again, or handwritten text is parsed, and the reading
 * carries either a scale or a problem with the line it was found on. Parsing works on a string
 * alone; only the last test goes through the file system, where a file that is absent differs from
 * one that cannot be read.
 */
#include "core/depth/depth_side_file.h"

#include "tests/common/case_names.h"
#include "tests/common/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zorvik {
namespace {

TEST(DepthSideFileTest, PicksWrittenReadBackToTheBit)
{
    // A third has no finite decimal form, so this pick reads back equal only if enough digits are
    // written.
    const DepthScale scale = *DepthScale::throughPicks({{0.5, 1.0 / 3}, {1200, 1012.25}, {2999, 1030.125}});
    // The line break in the comment has to become a space. Otherwise "with a break" would begin a
    // line without a hash and be read as a pick, ending in NotTwoNumbers.
    const std::string text = depthSideFileText(scale, 3000, "a comment\nwith a break");
    EXPECT_EQ(text.substr(0, text.find('\n')), "# a comment with a break");
    const DepthSideFileReading reading = parseDepthSideFile(text);
    EXPECT_EQ(reading.problem, DepthSideFileProblem::None);
    EXPECT_EQ(reading.scale, scale);
}

TEST(DepthSideFileTest, ALonePickGoesWithASecondOnItsLineAtTheOtherEnd)
{
    // The file needs two picks, so the writer adds one at the end of the picture away from the
    // given row. For row 100 that is the last row, 2999, at 1028.99 m; for row 2999 it is row 0,
    // at 970.01 m.
    for (const double row : {100.0, 2999.0}) {
        SCOPED_TRACE(row);
        const DepthScale scale = *DepthScale::fromRowsPerMetre(row, 1000, 100);
        const std::optional<DepthScale> read = parseDepthSideFile(depthSideFileText(scale, 3000, "")).scale;
        ASSERT_TRUE(read);
        // The slope itself is not stored, so what comes back is a scale of two picks that agrees
        // in depth but does not equal the lone pick it came from.
        ASSERT_EQ(read->picks().size(), 2u);
        EXPECT_EQ(read->picks().front().row, row == 100 ? 100 : 0);
        EXPECT_EQ(read->picks().back().row, 2999);
        for (const double at : {0.0, 100.0, 1500.0, 2999.0})
            EXPECT_NEAR(read->depthAt(at), scale.depthAt(at), 1e-9) << at;
    }
}

TEST(DepthSideFileTest, ReadsWhatPeopleAndOtherProgramsWrite)
{
    // Mixes a byte order mark, both kinds of line ending, tabs and runs of spaces, an indented
    // comment, a decimal comma, a plus sign and a last line without a break. The rows are also out
    // of order, and the picks come back sorted by row.
    const std::string text =
        "\xEF\xBB\xBF# rows and depths\r\n"
        "\r\n"
        "  100\t1000,5\r\n"
        "   # a comment further down\n"
        "300 \t  1010.5\n"
        "\t\n"
        "200  +1005";
    const DepthSideFileReading reading = parseDepthSideFile(text);
    ASSERT_TRUE(reading.scale) << static_cast<int>(reading.problem) << " at line " << reading.line;
    EXPECT_EQ(reading.scale->picks(), (std::vector<DepthPick>{{100, 1000.5}, {200, 1005}, {300, 1010.5}}));
}

// The unnamed namespace keeps this apart from the struct of the same name in the scale tests,
// which has other members.
struct DamagedCase {
    std::string what;
    std::string text;
    DepthSideFileProblem problem;
    // Counted from 1 with comments and blank lines included, or 0 when the problem is the file as
    // a whole.
    int line;
};
void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedSideFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedSideFile, NamesTheFirstProblemAndItsLine)
{
    const DepthSideFileReading reading = parseDepthSideFile(GetParam().text);
    EXPECT_FALSE(reading.scale);
    EXPECT_EQ(reading.problem, GetParam().problem);
    EXPECT_EQ(reading.line, GetParam().line);
}

using P = DepthSideFileProblem;
INSTANTIATE_TEST_SUITE_P(
    DepthSideFileTest, DamagedSideFile,
    ::testing::Values(DamagedCase{"one number", "# x\n100 1000\n200\n", P::NotTwoNumbers, 3},
                      DamagedCase{"three numbers", "100 1000 5\n200 1010\n", P::NotTwoNumbers, 1},
                      DamagedCase{"a word", "100 1000\n200 deep\n", P::NotTwoNumbers, 2},
                      DamagedCase{"a comment after the numbers", "100 1000 # top\n", P::NotTwoNumbers, 1},
                      DamagedCase{"a unit after the depth", "100 1000m\n", P::NotTwoNumbers, 1},
                      DamagedCase{"not finite", "100 1000\n200 inf\n", P::NotTwoNumbers, 2},
                      DamagedCase{"a row twice", "100 1000\n200 1010\n\n100 1000\n", P::RowTwice, 4},
                      DamagedCase{"order broken", "100 1000\n300 1010\n200 1011\n", P::OrderBroken, 3},
                      DamagedCase{"a depth twice", "100 1000\n200 1000\n", P::OrderBroken, 2},
                      DamagedCase{"a single pick", "# only one\n100 1000\n", P::FewerThanTwoPicks, 0},
                      DamagedCase{"empty", "", P::FewerThanTwoPicks, 0},
                      DamagedCase{"comments only", "# a\n\n# b\n", P::FewerThanTwoPicks, 0}),
    testing::NameByWhat());

TEST(DepthSideFileTest, AMissingFileIsNoneAndAFolderIsUnreadable)
{
    testing::TempDir folder;
    // A missing file is an ordinary case and gives an empty optional, without a problem to report.
    EXPECT_FALSE(readDepthSideFile(folder.file("strip.bmp.depth")));
    // A folder under that name does exist, so the result is a reading that holds a problem, which
    // callers can tell from no file at all.
    std::filesystem::create_directory(folder.file("odd.depth"));
    const std::optional<DepthSideFileReading> reading = readDepthSideFile(folder.file("odd.depth"));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->problem, DepthSideFileProblem::Unreadable);
    EXPECT_EQ(depthSideFilePath("/a/strip.bmp"), "/a/strip.bmp.depth");
}

} // namespace
} // namespace zorvik
