#include "core/picture_orientation.h"

#include "tests/common/case_names.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvik {
namespace {

// An edit as the menus name it: a clockwise turn, or a mirror ("V" reverses the rows, "H" the
// columns).
struct Edit {
    int turn = 0;
    char mirror = 0;
};
constexpr Edit kTurn90{90}, kTurn180{180}, kTurn270{270}, kMirrorV{0, 'V'}, kMirrorH{0, 'H'};

struct OrientationCase {
    std::string what;
    std::vector<Edit> edits;
    bool rowsAreFileRows;
    bool rowsReversed;
};
void PrintTo(const OrientationCase& c, std::ostream* os)
{
    *os << c.what;
}

class PictureOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(PictureOrientationTest, TracksWhereTheFilesRowsWent)
{
    PictureOrientation orientation;
    for (const Edit& edit : GetParam().edits) {
        if (edit.turn)
            orientation.turn(edit.turn);
        else if (edit.mirror == 'V')
            orientation.mirrorRows();
        else
            orientation.mirrorColumns();
    }
    EXPECT_EQ(orientation.rowsAreFileRows(), GetParam().rowsAreFileRows);
    if (GetParam().rowsAreFileRows) {
        EXPECT_EQ(orientation.rowsReversed(), GetParam().rowsReversed);
    }
}

// Worked out on a 2 x 3 picture: where its top-left pixel and its first row end up.
INSTANTIATE_TEST_SUITE_P(
    PictureOrientation, PictureOrientationTest,
    ::testing::Values(
        OrientationCase{"untouched", {}, true, false}, OrientationCase{"vertical mirror", {kMirrorV}, true, true},
        OrientationCase{"horizontal mirror", {kMirrorH}, true, false},
        OrientationCase{"half turn", {kTurn180}, true, true}, OrientationCase{"quarter turn", {kTurn90}, false, false},
        OrientationCase{"two quarter turns", {kTurn90, kTurn90}, true, true},
        OrientationCase{"right then left", {kTurn90, kTurn270}, true, false},
        OrientationCase{"left then right", {kTurn270, kTurn90}, true, false},
        OrientationCase{"three quarter turns and one more", {kTurn270, kTurn270, kTurn270, kTurn270}, true, false},
        // Mirrored left to right and then turned twice, the rows lie upside down.
        OrientationCase{"horizontal mirror then two quarter turns", {kMirrorH, kTurn90, kTurn90}, true, true},
        // A horizontal mirror between two right turns reverses what become the rows.
        OrientationCase{"right, horizontal mirror, right", {kTurn90, kMirrorH, kTurn90}, true, false},
        OrientationCase{"right, vertical mirror, right", {kTurn90, kMirrorV, kTurn90}, true, true},
        OrientationCase{"right, vertical mirror, left", {kTurn90, kMirrorV, kTurn270}, true, false},
        OrientationCase{"right, horizontal mirror, left", {kTurn90, kMirrorH, kTurn270}, true, true},
        OrientationCase{"both mirrors", {kMirrorV, kMirrorH}, true, true}),
    testing::NameByWhat());

} // namespace
} // namespace zorvik
