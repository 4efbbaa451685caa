// The rotate and mirror commands of the panes, on real files written by the tests.

#include "formats/jpeg/jpeg_image.h"
#include "document/picture.h"
#include "formats/jpeg/jpeg_picture.h"
#include "tests/common/case_names.h"
#include "tests/common/picture_files.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "tests/ui/pane_form_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>

namespace zorvik {
namespace {

using testing::readFile;
using testing::writeFile;

// A JFIF JPEG of the raster, through the program's own encoder.
void writeJfifJpeg(const std::string& path, const Raster& raster)
{
    JpegImage jpeg;
    jpeg.assign(raster);
    jpeg.saveToFile(path);
}

// A JPEG whose first segment is Exif instead of JFIF: the JFIF segment is swapped for a minimal
// Exif one, the picture data stays loadable.
void writeExifFirstJpeg(const std::string& path)
{
    testing::writeTestJpeg(path, 30, 20);
    std::string bytes = readFile(path);
    // A JPEG opens with the two-byte start-of-image marker, so offset 2 is where the first segment
    // must begin, and FF E0 is the marker of the JFIF one. The splice below relies on finding it
    // there.
    ASSERT_EQ(bytes.substr(2, 2), "\xFF\xE0");
    // The segment length is stored high byte first and counts its own two bytes but not the
    // marker, hence the extra 2 in the replace. Length bytes 00 10 give 16, so 18 bytes are cut
    // out from offset 2.
    const std::size_t jfifLength = (static_cast<unsigned char>(bytes[4]) << 8) | static_cast<unsigned char>(bytes[5]);
    // The explicit 24 is needed because the text holds zero bytes, at which a plain C string would
    // end. It is the 2 marker bytes plus the declared 0x16 = 22: 2 of length, 6 of Exif name, 8 of
    // TIFF header, a 2-byte entry count of zero and 4 bytes for no next directory. The literal is
    // split after \x16 because the E of "Exif" would otherwise be read as another hex digit.
    const std::string exif(
        "\xFF\xE1\x00\x16"
        "Exif\0\0"
        "II*\0\x08\0\0\0"
        "\0\0"
        "\0\0\0\0",
        24);
    bytes.replace(2, 2 + jfifLength, exif);
    writeFile(path, bytes);
}

// A 4 x 3 palette BMP with 8 bits per pixel, a grey ramp.
void writeEightBitBmp(const std::string& path)
{
    // The twelve values all differ and run from 0 to 40 * 3 + 10 * 2 = 140, so they fit a byte and
    // a mirror in either direction moves visible differences.
    Raster raster(4, 3, PixelFormat::Bits8);
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            raster.scanLine(y)[x] = static_cast<std::uint8_t>(40 * x + 10 * y);
    Picture picture;
    picture.assign(raster);
    picture.saveToFile(path);
}

::testing::AssertionResult samePixels(const Raster& actual, const Raster& expected)
{
    // Sizes are compared first so that no pixel is asked for outside the smaller raster. The pixel
    // format is not compared; tests that care about it check it separately.
    if (actual.width() != expected.width() || actual.height() != expected.height())
        return ::testing::AssertionFailure() << "size " << actual.width() << "x" << actual.height() << ", expected "
                                             << expected.width() << "x" << expected.height();
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (!(actual.pixelColor(x, y) == expected.pixelColor(x, y)))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

// Shared base of the suites here: it opens files in panes, and reads back what they show as a
// plain raster whichever kind of picture is held.
class PictureEditingTest : public testing::PaneFormTest {
protected:
    Pane& pane(int number) { return form.pane(number); }
    ImageControl& image(int number) { return *form.pane(number).image(); }

    void open(int number, const std::string& path)
    {
        // The qualified name is needed: this method hides the inherited one, and an unqualified
        // call would recurse without end.
        PaneFormTest::open(number, path);
        ASSERT_FALSE(image(number).picture().empty()) << path;
    }
    // The pixels the pane shows, decoded when it holds a JPEG picture (from a copy: the shown
    // picture changes only through its control).
    Raster shown(int number)
    {
        Picture picture = image(number).picture();
        if (JpegImage* jpeg = jpegImageOf(picture))
            return jpeg->bitmap();
        // A pane without a picture gives an empty raster, not a null pointer.
        return picture.raster() ? *picture.raster() : Raster();
    }
};

// Pane 1's rotate and mirror handlers, by what the user chooses.
const CommandCall kTurn90 = {ZORVIK_PANE_COMMAND(turnBy90), 1};
const CommandCall kTurn180 = {ZORVIK_PANE_COMMAND(turnBy180), 1};
const CommandCall kTurn270 = {ZORVIK_PANE_COMMAND(turnBy270), 1};
const CommandCall kMirrorLeftRight = {ZORVIK_PANE_COMMAND(mirrorLeftRight), 1};
const CommandCall kMirrorTopBottom = {ZORVIK_PANE_COMMAND(mirrorTopBottom), 1};

// The parameter is a file name, and its extension decides which writer makes the file.
class TurnByFileKindTest : public PictureEditingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TurnByFileKindTest, NinetyTurnsClockwiseAndPutsThePictureAtOneOne)
{
    const std::string path = directory.file(GetParam());
    if (Picture::extensionOf(path) == "bmp")
        testing::writeTestBmp(path, 300, 100);
    else
        writeJfifJpeg(path, testing::testRaster(300, 100));
    open(1, path);
    // The reference is the picture as decoded after opening, not the raster that was written, so
    // JPEG loss in writing the file does not enter the exact comparison below.
    const Raster before = shown(1);
    // An offset far from (1, 1), so that a reset by the command can be told from an offset left
    // alone.
    image(1).setOffset({-200, -50});

    form.run(kTurn90);

    const Raster after = shown(1);
    ASSERT_EQ(after.width(), 100);
    ASSERT_EQ(after.height(), 300);
    // Clockwise: the former left edge is the top edge, the former top-left corner the top-right.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            ASSERT_EQ(after.pixelColor(before.height() - 1 - y, x), before.pixelColor(x, y)) << x << ", " << y;
    // The corner worked out with the formula above: y = 0 lands in column 100 - 1 - 0 = 99, x = 0
    // in row 0.
    EXPECT_EQ(after.pixelColor(99, 0), before.pixelColor(0, 0));
    EXPECT_EQ(image(1).offset(), QPoint(1, 1));
    EXPECT_EQ(image(1).size(), QSize(100, 300));
    EXPECT_TRUE(prompts.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, TurnByFileKindTest, ::testing::Values("strip.bmp", "strip.jpg"));

struct TurnSequence {
    const char* what;
    std::vector<CommandCall> handlers;
};
// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TurnSequence& c, std::ostream* out)
{
    *out << c.what;
}

class TurnSequenceTest : public PictureEditingTest, public ::testing::WithParamInterface<TurnSequence> {};

TEST_P(TurnSequenceTest, GivesBackTheStartingPictureAtOneOne)
{
    const std::string path = directory.file("start.bmp");
    // The sides differ, so a missing or surplus quarter turn already shows as 4 x 7 instead of 7 x
    // 4.
    testing::writeTestBmp(path, 7, 4);
    open(1, path);
    const Raster start = shown(1);
    image(1).setOffset({-200, -50});

    for (const CommandCall& handler : GetParam().handlers)
        form.run(handler);

    EXPECT_TRUE(samePixels(shown(1), start)) << GetParam().what;
    EXPECT_EQ(image(1).offset(), QPoint(1, 1));
    EXPECT_EQ(image(1).size(), QSize(7, 4));
}

// Each sequence adds up to 360 degrees; one that does not would fail the comparison with the
// starting picture.
INSTANTIATE_TEST_SUITE_P(Sequences, TurnSequenceTest,
                         ::testing::Values(TurnSequence{"90 then 270", {kTurn90, kTurn270}},
                                           TurnSequence{"90 four times", {kTurn90, kTurn90, kTurn90, kTurn90}},
                                           TurnSequence{"180 twice", {kTurn180, kTurn180}}),
                         testing::NameByWhat());

TEST_F(PictureEditingTest, MirrorKeepsTheOffsetAndARotateResetsIt)
{
    const std::string path = directory.file("mirror.bmp");
    testing::writeTestBmp(path, 5, 3);
    open(1, path);
    const Raster start = shown(1);
    image(1).setOffset({-200, -50});

    form.run(kMirrorLeftRight);
    const Raster leftRight = shown(1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(leftRight.pixelColor(x, y), start.pixelColor(4 - x, y));
    EXPECT_EQ(image(1).offset(), QPoint(-200, -50));

    form.run(kMirrorTopBottom);
    const Raster bothWays = shown(1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(bothWays.pixelColor(x, y), start.pixelColor(4 - x, 2 - y));
    EXPECT_EQ(image(1).offset(), QPoint(-200, -50));
    EXPECT_EQ(image(1).size(), QSize(5, 3));

    // Mirroring both ways equals a half turn, so turning by 180 now restores the starting pixels.
    // It is also the first command here that moves the offset.
    form.run(kTurn180);
    EXPECT_TRUE(samePixels(shown(1), start));
    EXPECT_EQ(image(1).offset(), QPoint(1, 1));
}

TEST_F(PictureEditingTest, ExifFirstJpegIsLeftAloneByAllFiveCommands)
{
    const std::string path = directory.file("camera.jpg");
    writeExifFirstJpeg(path);
    open(1, path);
    const Raster start = shown(1);
    image(1).setOffset({-200, -50});

    for (const CommandCall& handler : {kTurn90, kTurn180, kTurn270, kMirrorLeftRight, kMirrorTopBottom})
        form.run(handler);

    // The pixels alone would not prove that nothing ran: 90 + 180 + 270 is 540 degrees, a half
    // turn, and the two mirrors make another, so all five together give the start back. The
    // modified flag and the untouched offset rule that out.
    EXPECT_FALSE(jpegImageOf(image(1).picture())->modified());
    EXPECT_TRUE(samePixels(shown(1), start));
    EXPECT_EQ(image(1).offset(), QPoint(-200, -50));
    EXPECT_TRUE(prompts.shown.empty());
}

struct NarrowPictureCase {
    const char* fileName;
    std::function<void(const std::string&)> write;
};
void PrintTo(const NarrowPictureCase& c, std::ostream* out)
{
    *out << c.fileName;
}

class NarrowPictureTest : public PictureEditingTest, public ::testing::WithParamInterface<NarrowPictureCase> {};

// Pictures with fewer than 24 bits per pixel: a palette BMP and a greyscale JPEG.
TEST_P(NarrowPictureTest, RotateReportsTheErrorAndMirrorConvertsTo24Bits)
{
    const std::string path = directory.file(GetParam().fileName);
    GetParam().write(path);
    open(1, path);
    const Raster start = shown(1);
    // Guards the premise of the test: a loader that widened the picture to 24 bits would let the
    // rotations succeed.
    ASSERT_NE(start.pixelFormat(), PixelFormat::Bits24);
    image(1).setOffset({-200, -50});

    for (const CommandCall& handler : {kTurn90, kTurn180, kTurn270})
        form.run(handler);

    const std::string error = "error: Can Rotate90 only 24-bit bitmap";
    // One error for each of the three rotations, so a failed one does not keep the next from
    // running.
    EXPECT_EQ(errors(), std::vector<std::string>(3, error));
    // Qt returns null here only when no override cursor is set, so a rotation that fails must not
    // leave one behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(shown(1).pixelFormat(), start.pixelFormat());
    EXPECT_TRUE(samePixels(shown(1), start));
    EXPECT_EQ(image(1).offset(), QPoint(-200, -50));

    // Drops the three rotation errors, so that the next check sees only what the mirror reports.
    prompts.shown.clear();
    form.run(kMirrorLeftRight);
    EXPECT_TRUE(prompts.shown.empty());
    const Raster mirrored = shown(1);
    EXPECT_EQ(mirrored.pixelFormat(), PixelFormat::Bits24);
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            ASSERT_EQ(mirrored.pixelColor(x, y), start.pixelColor(start.width() - 1 - x, y));
    EXPECT_EQ(image(1).offset(), QPoint(-200, -50));
}

// The names come from the file names through caseName, since GoogleTest does not accept the dot of
// "palette.bmp" in a test name.
INSTANTIATE_TEST_SUITE_P(Pictures, NarrowPictureTest,
                         ::testing::Values(NarrowPictureCase{"palette.bmp", writeEightBitBmp},
                                           NarrowPictureCase{
                                               "grey.jpg",
                                               [](const std::string& path) { testing::writeGreyJpeg(path, 16, 8); }}),
                         [](const auto& info) { return testing::caseName(info.param.fileName); });

TEST_F(PictureEditingTest, MirroredPaletteBmpIsSavedAs24Bits)
{
    const std::string path = directory.file("palette.bmp");
    writeEightBitBmp(path);
    open(1, path);
    const Raster start = shown(1);

    form.run(kMirrorTopBottom);
    const std::string saved = directory.file("saved.bmp");
    image(1).picture().saveToFile(saved);

    Picture reloaded;
    reloaded.loadFromFile(saved);
    // Stops the test before the pointer is dereferenced below.
    ASSERT_NE(reloaded.raster(), nullptr);
    EXPECT_EQ(reloaded.raster()->pixelFormat(), PixelFormat::Bits24);
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            ASSERT_EQ(reloaded.raster()->pixelColor(x, y), start.pixelColor(x, start.height() - 1 - y));
}

TEST_F(PictureEditingTest, TurnedJpegIsEncodedAnewOnlyWhenSaved)
{
    const std::string path = directory.file("scan.jpg");
    testing::writeTestJpeg(path, 48, 16);
    const std::string original = readFile(path);
    open(1, path);

    form.run(kTurn90);
    // The turn changes only the picture in memory; the file keeps its bytes until the save below.
    EXPECT_EQ(readFile(path), original);
    ASSERT_TRUE(jpegImageOf(image(1).picture())->modified());

    image(1).picture().saveToFile(path);
    EXPECT_NE(readFile(path), original);
    JpegImage reloaded;
    reloaded.loadFromFile(path);
    // The 48 x 16 scan comes back as 16 x 48, so the turn itself is in the saved data.
    EXPECT_EQ(reloaded.width(), 16);
    EXPECT_EQ(reloaded.height(), 48);
    EXPECT_FALSE(reloaded.isProgressive());
}

struct ReplacedFileCase {
    const char* what;
    const char* fileName;
    bool openedAsJpeg; // the picture in memory; the file on disk is then rewritten as the other kind
};
void PrintTo(const ReplacedFileCase& c, std::ostream* out)
{
    *out << c.what;
}

class ReplacedFileTest : public PictureEditingTest, public ::testing::WithParamInterface<ReplacedFileCase> {};

TEST_P(ReplacedFileTest, PictureOfTheOtherClassIsAnInvalidTypecast)
{
    const ReplacedFileCase& c = GetParam();
    const std::string path = directory.file(c.fileName);
    const std::string other = directory.file("other");
    if (c.openedAsJpeg) {
        testing::writeTestJpeg(path, 6, 4);
        testing::writeTestBmp(other, 6, 4);
    } else {
        testing::writeTestBmp(path, 6, 4);
        testing::writeTestJpeg(other, 6, 4);
    }
    open(1, path);
    const Raster start = shown(1);
    // The file is replaced after opening and under the same name, so the pane still holds a
    // picture of the first kind while the disk has the other.
    writeFile(path, readFile(other));
    image(1).setOffset({-200, -50});

    form.run(kTurn90);
    form.run(kMirrorLeftRight);

    // One error for the rotate and one for the mirror, which shows that both kinds of command
    // depend on the file's present content, not only on the picture in memory.
    EXPECT_EQ(errors(), std::vector<std::string>(2, "error: Invalid class typecast")) << c.what;
    EXPECT_TRUE(samePixels(shown(1), start));
    EXPECT_EQ(image(1).offset(), QPoint(-200, -50));
}

INSTANTIATE_TEST_SUITE_P(Replacements, ReplacedFileTest,
                         ::testing::Values(ReplacedFileCase{"JPEG picture, BMP file", "a.jpg", true},
                                           ReplacedFileCase{"raster picture, JPEG file", "a.bmp", false}),
                         testing::NameByWhat());

TEST_F(PictureEditingTest, PaneWithoutPictureStillGoesToOneOneOnRotate)
{
    const std::string path = directory.file("present.bmp");
    testing::writeTestBmp(path, 6, 4);
    // The pane is given the name of an existing file but an empty picture, so the commands have a
    // file to look at and nothing to turn.
    pane(1).setFileName(path);
    image(1).setPicture(Picture());
    image(1).setOffset({-200, -50});

    // The mirror has to come first: after a rotate the offset would be (1, 1) already and could
    // not show that the mirror leaves it alone.
    form.run(kMirrorLeftRight);
    EXPECT_EQ(image(1).offset(), QPoint(-200, -50));
    form.run(kTurn90);

    EXPECT_TRUE(image(1).picture().empty());
    EXPECT_EQ(image(1).offset(), QPoint(1, 1));
    EXPECT_EQ(image(1).size(), QSize(0, 0));
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(PictureEditingTest, CtrlEightTurnsPaneTwoWhereverTheKeyIsAimed)
{
    const std::string path = directory.file("two.bmp");
    testing::writeTestBmp(path, 3, 2);
    open(1, path);
    open(2, path);
    const Raster start = shown(2);
    form.show();
    QApplication::processEvents();

    constexpr quint32 kCode8 = 17; // the main keyboard's 8 (evdev code + 8)
    // The three events of one key stroke, in the order Qt delivers them. They go to pane 3, yet
    // pane 2 must turn.
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_8, Qt::ControlModifier, kCode8, 0, 0);
        QApplication::sendEvent(pane(3).panel(), &event);
    }

    // The expected result is a half turn: (0, 0) now shows the former (2, 1). Running the command
    // twice for one stroke would cancel out and fail here.
    const Raster turned = shown(2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            ASSERT_EQ(turned.pixelColor(x, y), start.pixelColor(2 - x, 1 - y));
    // Pane 1 shows the same file, so this also proves that the turn stays with the one pane's
    // picture.
    EXPECT_TRUE(samePixels(shown(1), start));
}

} // namespace
} // namespace zorvik
