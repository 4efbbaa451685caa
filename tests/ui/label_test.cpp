// Text labels stamped into a pane's picture through the label dialog.

#include "formats/jpeg/jpeg_image.h"
#include "document/picture.h"
#include "formats/picture_formats.h"
#include "tests/common/picture_files.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/text_label.h"
#include "formats/jpeg/jpeg_picture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>

namespace zorvik {

// Also supplies the names of the parameterized format tests, so the result must stay free of
// characters other than letters, digits and underscores.
std::string pixelFormatName(PixelFormat format)
{
    return "Bits" + std::to_string(static_cast<int>(format));
}
// Test lists name a format case by its bits rather than by the enum's bytes.
void PrintTo(PixelFormat format, std::ostream* out)
{
    *out << pixelFormatName(format);
}

namespace {

// The initialiser lists blue first, so {255, 0, 0} is blue here and not red.
constexpr PaletteEntry kBlue{255, 0, 0};
constexpr PaletteEntry kWhite{255, 255, 255};

// In a palette format the requested colour may not be available, so read the pixels back rather
// than assume they equal the colour passed in.
Raster filledRaster(int width, int height, PixelFormat format, PaletteEntry color)
{
    Raster raster(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            raster.setPixelColor(x, y, color);
    return raster;
}

// The smallest rectangle holding every pixel that differs; empty when none does.
QRect changedArea(const Raster& before, const Raster& after)
{
    // Starts as a null rectangle; uniting it with the first changed pixel gives just that pixel,
    // so no special case is needed. The loops follow the size of the first raster, so the second
    // must be at least as large.
    QRect area;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (!(before.pixelColor(x, y) == after.pixelColor(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

bool isRed(PaletteEntry color)
{
    // The margins admit slightly blended or approximated reds but leave out glyph edges: a half
    // mix with white, about (255, 128, 128), does not count.
    return color.red >= 200 && color.green <= 60 && color.blue <= 60;
}

class LabelTest : public testing::PaneFormTest {
protected:
    // The members are complete by the time the constructor's body runs, so the form receives a
    // finished dialog.
    LabelTest() { form.attachDialogs(nullptr, &dialog); }

    ImageControl& image() { return *form.pane(1).image(); }
    // Assigns the raster without naming a format. Such a picture keeps its pixel format and
    // palette when stamped, unlike one given to showAsTiff.
    void show(Raster raster)
    {
        Picture picture;
        picture.assign(std::move(raster));
        image().setPicture(std::move(picture));
    }
    // Refers to the live picture, so copy the raster before stamping or showing another if the old
    // pixels are still needed.
    const Raster& shownRaster() { return *image().picture().raster(); }
    // A raster of a format that keeps its own depth through edits.
    void showAsTiff(Raster raster)
    {
        Picture picture;
        picture.assign(std::move(raster), tiffFormat());
        image().setPicture(std::move(picture));
    }

    // Types `text` into the label dialog and confirms it.
    bool stamp(int x, int y, const std::string& text)
    {
        // The script stays installed after stamp returns, so it holds the text by value; a
        // reference would dangle if another dialog opened later. It replaces whatever script a
        // test had set before.
        prompts.dialogScript = [this, text](QDialog& shown) {
            auto* edit = shown.findChild<QLineEdit*>(QStringLiteral("Edit_Label"));
            // Recorded before the new text is typed, so a test can check what the field held on
            // opening.
            textsShown.push_back(edit->text());
            edit->setText(QString::fromStdString(text));
            return true;
        };
        return form.stampTextLabel(&image(), x, y);
    }
    // The same label stamped into a fresh picture, for comparison.
    Raster stampedCopy(Raster picture, int x, int y, const std::string& text)
    {
        // Replaces the shown picture each time, so labels from earlier calls do not add up. The
        // dialog's font, colours and transparency do carry over from call to call.
        show(std::move(picture));
        EXPECT_TRUE(stamp(x, y, text));
        return shownRaster();
    }
    void chooseFont(const QFont& font, const QColor& color)
    {
        // The font choice asks for a font and then for its colour, so both answers have to be
        // queued before the call.
        prompts.fontAnswers = {font};
        prompts.colorAnswers = {color};
        dialog.chooseFont();
    }
    void setTransparent(bool transparent)
    {
        dialog.findChild<QCheckBox*>(QStringLiteral("CB_YesTransparent"))->setChecked(transparent);
    }

    // Destroyed before the form it is given, because the form belongs to the base class and
    // derived members go first.
    LabelDialog dialog{prompts, &form};
    std::vector<QString> textsShown;
};

TEST_F(LabelTest, ClickNearTheTopShowsOnlyTheLowestRowsOfTheCell)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The pixel size that yields a 16-row cell depends on the installed font, so sizes are tried
    // until one fits. The last size set is not tested by the loop, which is why the assertion
    // follows.
    for (int pixels = 8; pixels < 40 && labelCellHeight(font) != 16; ++pixels)
        font.setPixelSize(pixels);
    ASSERT_EQ(labelCellHeight(font), 16);
    chooseFont(font, Qt::red);
    const Raster blue = filledRaster(60, 30, PixelFormat::Bits24, kBlue);

    // The clicked point is the bottom left of the cell: at y = 16 a cell 16 high fills rows 0 to
    // 15. Its white background differs from the blue everywhere, so the changed area is the whole
    // cell.
    const Raster whole = stampedCopy(blue, 10, 16, "HH");
    const QRect cell = changedArea(blue, whole);
    ASSERT_EQ(cell.topLeft(), QPoint(10, 0));
    ASSERT_EQ(cell.height(), 16);

    const Raster cut = stampedCopy(blue, 10, 5, "HH");
    EXPECT_EQ(changedArea(blue, cut), QRect(10, 0, cell.width(), 5));
    // With the click at y = 5 the cell would span rows -11 to 4. The rows that remain are its
    // lowest five, so row y of the cut label matches row y + 11 of the whole one.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(cut.pixelColor(x, y), whole.pixelColor(x, y + 11)) << x << ", " << y;
}

TEST_F(LabelTest, TextBeyondTheRightEdgeIsCutOffAndThePictureKeepsItsSize)
{
    const Raster wide = stampedCopy(filledRaster(120, 20, PixelFormat::Bits24, kBlue), 30, 18, "HHHHHH");
    // Makes sure the label really runs past column 39, the last one of the narrow picture;
    // otherwise the test would pass without cutting anything.
    ASSERT_GT(changedArea(filledRaster(120, 20, PixelFormat::Bits24, kBlue), wide).right(), 40);

    show(filledRaster(40, 20, PixelFormat::Bits24, kBlue));
    // A position other than the origin, so that a stamp which resets the view is noticed.
    image().setOffset({-7, 3});
    ASSERT_TRUE(stamp(30, 18, "HHHHHH"));

    EXPECT_EQ(shownRaster().width(), 40);
    EXPECT_EQ(image().size(), QSize(40, 20));
    EXPECT_EQ(image().offset(), QPoint(-7, 3));
    // The narrow picture must equal the left 40 columns of the wide one, so cutting the text may
    // not shift or reshape what remains.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(shownRaster().pixelColor(x, y), wide.pixelColor(x, y)) << x << ", " << y;
}

TEST_F(LabelTest, SurroundingSpacesAreTrimmedAndSpacesAloneStampNothing)
{
    const Raster blue = filledRaster(50, 20, PixelFormat::Bits24, kBlue);
    const Raster plain = stampedCopy(blue, 2, 15, "abc");
    const Raster padded = stampedCopy(blue, 2, 15, "  abc  ");
    EXPECT_EQ(changedArea(plain, padded), QRect());
    // Guards the comparison above, which would also hold if neither label had been drawn.
    EXPECT_NE(changedArea(blue, padded), QRect());

    show(blue);
    // Confirming with OK is not enough: text that trims to nothing makes the stamp report false
    // and leaves the picture alone.
    EXPECT_FALSE(stamp(2, 15, "    "));
    EXPECT_EQ(changedArea(blue, shownRaster()), QRect());
    // Every use opens with an empty text field.
    EXPECT_EQ(textsShown, std::vector<QString>(3, QString()));
}

TEST_F(LabelTest, TransparentLabelChangesOnlyTheGlyphs)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(18);
    chooseFont(font, Qt::black);
    const Raster blue = filledRaster(80, 30, PixelFormat::Bits24, kBlue);
    // The opaque label has to come first, since the transparent setting stays on in the dialog
    // once made.
    const Raster opaque = stampedCopy(blue, 3, 25, "Hx");
    setTransparent(true);
    const Raster transparent = stampedCopy(blue, 3, 25, "Hx");

    const QRect cell = changedArea(blue, opaque);
    int glyphPixels = 0;
    int backgroundPixels = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool changed = !(transparent.pixelColor(x, y) == blue.pixelColor(x, y));
            // In the opaque label a white pixel is cell background with no glyph on it, as the
            // text is black and the picture blue. The transparent label must leave the picture
            // untouched there. Partly covered edge pixels are neither white nor black, so they
            // merely have to lie inside the cell.
            if (opaque.pixelColor(x, y) == kWhite) {
                ++backgroundPixels;
                ASSERT_FALSE(changed) << "background pixel " << x << ", " << y;
            } else if (changed) {
                ++glyphPixels;
                ASSERT_TRUE(cell.contains(x, y));
                // Where a glyph covers a pixel fully, both labels show the font's colour.
                if (opaque.pixelColor(x, y) == PaletteEntry{0, 0, 0}) {
                    ASSERT_EQ(transparent.pixelColor(x, y), (PaletteEntry{0, 0, 0}));
                }
            }
        }
    // Without these counts the loop would also pass for a label that drew nothing.
    EXPECT_GT(glyphPixels, 0);
    EXPECT_GT(backgroundPixels, glyphPixels);
}

TEST_F(LabelTest, RedFontChosenInACancelledDialogDrawsTheNextLabel)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    font.setBold(true);
    prompts.fontAnswers = {font};
    prompts.colorAnswers = {QColor(Qt::red)};
    show(filledRaster(60, 30, PixelFormat::Bits24, kBlue));
    prompts.dialogScript = [](QDialog& shown) {
        // Clicks the font button inside the open dialog, which uses up the two queued answers, and
        // then cancels. The picture must stay as it is while the font choice survives.
        shown.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
        return false;
    };
    EXPECT_FALSE(form.stampTextLabel(&image(), 2, 25));
    EXPECT_EQ(changedArea(filledRaster(60, 30, PixelFormat::Bits24, kBlue), shownRaster()), QRect());

    ASSERT_TRUE(stamp(2, 25, "HH"));
    int red = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            red += isRed(shownRaster().pixelColor(x, y)) ? 1 : 0;
    // A low bar is enough, because smoothed glyph edges blend with the background and do not count
    // as red.
    EXPECT_GT(red, 10);
}

// A black label leaves a bilevel scan at one bit; a red one gives it the colours the label needs,
// at 8 bits while a palette holds them, and a full grey picture becomes colour. A BMP keeps its
// format and takes the nearest palette colours, as before.
TEST_F(LabelTest, APictureKeptAtItsOwnDepthGainsOnlyTheColoursTheLabelNeeds)
{
    Raster bilevel(90, 40, PixelFormat::Bits1);
    bilevel.setPalette({{255, 255, 255}, {0, 0, 0}});
    // Dots on row 35, below the label, which ends above y = 30. They reveal whether a change of
    // depth or palette disturbed the rest of the scan.
    for (int x = 0; x < 90; x += 3)
        bilevel.setPixelColor(x, 35, {0, 0, 0});
    // Compares three rows the label does not reach: the top, the dotted row and the bottom.
    // Colours are compared rather than palette indices, as the index of a colour may change with
    // the depth.
    auto sameOutsideTheCell = [](const Raster& before, const Raster& after) {
        for (int x = 0; x < before.width(); ++x)
            for (int y : {0, 35, 39})
                if (before.pixelColor(x, y) != after.pixelColor(x, y))
                    return false;
        return true;
    };

    showAsTiff(bilevel);
    chooseFont(QFont(QStringLiteral("DejaVu Sans"), 14), Qt::black);
    ASSERT_TRUE(stamp(5, 30, "Hx"));
    EXPECT_EQ(shownRaster().pixelFormat(), PixelFormat::Bits1);
    EXPECT_TRUE(sameOutsideTheCell(bilevel, shownRaster()));

    showAsTiff(bilevel);
    chooseFont(QFont(QStringLiteral("DejaVu Sans"), 14), Qt::red);
    ASSERT_TRUE(stamp(5, 30, "Hx"));
    // Black, white and red with its blends go beyond two entries but still fit a palette, so the
    // depth grows to 8 bits and no further.
    EXPECT_EQ(shownRaster().pixelFormat(), PixelFormat::Bits8);
    EXPECT_TRUE(sameOutsideTheCell(bilevel, shownRaster()));
    int red = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 90; ++x)
            red += isRed(shownRaster().pixelColor(x, y));
    EXPECT_GT(red, 20);

    // The dialog still has the red font from above. A full grey palette has no free entry for red,
    // so this picture must go to 24 bits.
    Raster grey(90, 40, PixelFormat::Bits8);
    showAsTiff(grey);
    ASSERT_TRUE(stamp(5, 30, "Hx"));
    EXPECT_EQ(shownRaster().pixelFormat(), PixelFormat::Bits24);

    // The same scan and red font, but shown without a format of its own: now the depth stays at
    // one bit and the label gives up its red.
    show(bilevel);
    ASSERT_TRUE(stamp(5, 30, "Hx"));
    EXPECT_EQ(shownRaster().pixelFormat(), PixelFormat::Bits1);
}

TEST_F(LabelTest, EmptyPictureOrNoDialogStampsNothingAndAsksNothing)
{
    int dialogsShown = 0;
    // Counts openings, since a false result alone would not tell a refusal up front from a dialog
    // that was shown in vain.
    prompts.dialogScript = [&](QDialog&) {
        ++dialogsShown;
        return true;
    };
    image().setPicture(Picture());
    EXPECT_FALSE(form.stampTextLabel(&image(), 5, 5));
    EXPECT_TRUE(image().picture().empty());

    // A second window to which no dialog was attached; the fixture's own form cannot serve, as its
    // constructor attaches one.
    MainWindow withoutDialog{prompts, directory.withSlash()};
    EXPECT_FALSE(withoutDialog.stampTextLabel(withoutDialog.pane(1).image(), 5, 5));
    EXPECT_EQ(dialogsShown, 0);
}

class LabelFormatTest : public LabelTest, public ::testing::WithParamInterface<PixelFormat> {};

// The picture keeps its format and palette; only pixels of the label's cell change.
TEST_P(LabelFormatTest, LabelKeepsThePicturesFormat)
{
    const PaletteEntry darkBlue{160, 0, 0};
    const Raster reference = filledRaster(50, 20, PixelFormat::Bits24, darkBlue);
    // The cell is measured at 24 bits, where the white background is stored exactly and differs
    // from the dark blue at every pixel.
    const QRect cell = changedArea(reference, stampedCopy(reference, 4, 16, "Hi"));
    ASSERT_FALSE(cell.isEmpty());

    // At low depths the fill may land on another palette colour, so the label is compared with
    // this raster as stored and not with darkBlue.
    const Raster before = filledRaster(50, 20, GetParam(), darkBlue);
    const Raster after = stampedCopy(before, 4, 16, "Hi");

    EXPECT_EQ(after.pixelFormat(), GetParam());
    EXPECT_EQ(after.palette(), before.palette());
    EXPECT_EQ(after.width(), 50);
    const QRect changed = changedArea(before, after);
    EXPECT_FALSE(changed.isEmpty());
    // Contained rather than equal: in a small palette a label pixel can map to the colour already
    // there and so count as unchanged.
    EXPECT_TRUE(cell.contains(changed)) << changed.x() << "," << changed.y() << " " << changed.width() << "x"
                                        << changed.height();
}

// Bits24 is absent because the reference cell in the test is itself measured in that format.
INSTANTIATE_TEST_SUITE_P(Formats, LabelFormatTest,
                         ::testing::Values(PixelFormat::Bits1, PixelFormat::Bits4, PixelFormat::Bits8,
                                           PixelFormat::Bits15, PixelFormat::Bits16, PixelFormat::Bits32),
                         [](const auto& info) { return pixelFormatName(info.param); });

class LabelledJpegTest : public LabelTest, public ::testing::WithParamInterface<bool> {};

// A colour and a greyscale JPEG: the label is kept in memory and reaches the file, as a new
// 24-bit encoding, only on a save.
TEST_P(LabelledJpegTest, IsEncodedAnewOnlyWhenSaved)
{
    const bool grey = GetParam();
    const std::string path = directory.file("scan.jpg");
    if (grey)
        testing::writeGreyJpeg(path, 64, 32);
    else
        testing::writeTestJpeg(path, 64, 32);
    // The bytes on disk before the stamp, against which both the untouched and the rewritten file
    // are checked.
    const std::string original = testing::readFile(path);
    Picture picture;
    picture.loadFromFile(path);
    image().setPicture(std::move(picture));
    // Keeps the dialog's current font and changes just the colour, so that the label needs real
    // colour even on the grey picture.
    chooseFont(dialog.labelFont().font, Qt::red);

    ASSERT_TRUE(stamp(4, 20, "HH"));
    JpegImage jpeg = *jpegImageOf(image().picture()); // a copy: the shown picture changes only through its control
    ASSERT_TRUE(jpeg.modified());
    EXPECT_EQ(jpeg.width(), 64);
    EXPECT_EQ(image().size(), QSize(64, 32));
    // Stamping must not write to the file, although the picture was loaded from it.
    EXPECT_EQ(testing::readFile(path), original);
    const Raster labelled = jpeg.bitmap();
    ASSERT_EQ(labelled.pixelFormat(), PixelFormat::Bits24);

    image().picture().saveToFile(path);
    EXPECT_NE(testing::readFile(path), original);
    JpegImage reloaded;
    reloaded.loadFromFile(path);
    // Holds for the grey source too: once a red label is on it, one component can no longer carry
    // the picture.
    EXPECT_FALSE(reloaded.isGrayscale());
    const Raster& saved = reloaded.bitmap();
    ASSERT_EQ(saved.width(), 64);
    ASSERT_EQ(saved.height(), 32);
    // The white cell survives the lossy encoding, close to white.
    const PaletteEntry corner = saved.pixelColor(4, 20 - labelCellHeight(dialog.labelFont().font));
    // The top left corner of the label's cell, before encoding: the click row minus the cell's
    // height. Being exactly white here, it gives the check on the saved file a known starting
    // point.
    EXPECT_EQ(labelled.pixelColor(4, 20 - labelCellHeight(dialog.labelFont().font)), kWhite);
    // The three channels together must exceed 600 of a possible 765, an average above 200, which
    // leaves room for the loss in encoding.
    EXPECT_GT(corner.red + corner.green + corner.blue, 3 * 200);
}

INSTANTIATE_TEST_SUITE_P(Kinds, LabelledJpegTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Grey" : "Colour"; });

} // namespace
} // namespace zorvik
