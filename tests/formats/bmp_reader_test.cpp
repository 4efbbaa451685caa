/*
 * Checks the BMP reader against files built in memory and against a folder of sample pictures.
 * Most tests start from one small valid palette picture, change a few header fields or pixel
 * bytes, turn the fields into file bytes and read them back. Results are compared as palette
 * indices or colours, top row first, while the bytes in the tests stand in file order, usually
 * bottom row first. Damaged variants must all end in the same error message. The sample files are
 * compared with each other, and that test is skipped where the folder is absent.
 */
#include "formats/bmp/bmp_reader.h"
#include "core/picture_errors.h"

#include "tests/common/test_bmp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace zorvik {
namespace {

using test::BmpFields;
using test::makeBmp;

Raster read(const std::vector<std::uint8_t>& bytes)
{
    return readBmp(bytes.data(), bytes.size());
}

// Lists the indices from the top row down, left to right. The leftmost pixel sits in the highest
// bits: at 4 bits an even x is the upper half of the byte, and at 1 bit x = 5 is found by shifting
// byte 0 right by 2. Formats other than 8 and 4 bits are taken as 1 bit, so it suits palette
// rasters only.
std::vector<unsigned> indicesOf(const Raster& raster)
{
    std::vector<unsigned> indices;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const int bits = Raster::bitsPerPixel(raster.pixelFormat());
            const std::uint8_t* row = raster.scanLine(y);
            indices.push_back(bits == 8   ? row[x]
                              : bits == 4 ? (x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4)
                                          : (row[x / 8] >> (7 - x % 8)) & 1);
        }
    return indices;
}

// A valid 4 x 2 picture with a 4-entry palette, used as the base of the damaged variants.
BmpFields smallPalettePicture()
{
    // The fields not set here keep their defaults. The number of colours must agree with the
    // palette, as the damaged variants change one or both.
    BmpFields f;
    f.colorsUsed = 4;
    f.palette = test::greyPaletteBytes(4);
    f.pixels = {0, 1, 2, 3, 3, 2, 1, 0};
    return f;
}

TEST(BmpReader, ReadsAPalettePictureBottomUp)
{
    const Raster raster = read(makeBmp(smallPalettePicture()));
    ASSERT_EQ(raster.pixelFormat(), PixelFormat::Bits8);
    EXPECT_EQ(raster.palette().size(), 4u);
    // The file holds 0 1 2 3 and then 3 2 1 0; the second row is the top one, so it comes out
    // first.
    EXPECT_EQ(indicesOf(raster), (std::vector<unsigned>{3, 2, 1, 0, 0, 1, 2, 3}));
    EXPECT_EQ(raster.pixelColor(0, 0), (PaletteEntry{255, 255, 255}));
}

TEST(BmpReader, TopDownRowsAndCoreHeader)
{
    BmpFields topDown = smallPalettePicture();
    // A negative height marks rows stored from the top down, so the same bytes now come out in
    // file order.
    topDown.height = -2;
    EXPECT_EQ(indicesOf(read(makeBmp(topDown))), (std::vector<unsigned>{0, 1, 2, 3, 3, 2, 1, 0}));

    BmpFields core;
    // The 12-byte core header has palette entries of three bytes, without the fourth filler byte
    // of the later headers.
    core.headerSize = 12;
    core.width = 3;
    core.height = 1;
    core.bitCount = 1;
    core.palette = {0, 0, 255, 0, 255, 0}; // red, green as B,G,R triples
    core.pixels = {0xA0, 0, 0, 0};         // 1 0 1
    const Raster raster = read(makeBmp(core));
    EXPECT_EQ(raster.pixelFormat(), PixelFormat::Bits1);
    // The first bit of 0xA0 is 1, which picks the second entry, green; the next bit is 0 and picks
    // red.
    EXPECT_EQ(raster.pixelColor(0, 0), (PaletteEntry{0, 255, 0}));
    EXPECT_EQ(raster.pixelColor(1, 0), (PaletteEntry{0, 0, 255}));
}

TEST(BmpReader, LastRowMayLackItsPadding)
{
    // Three pixels are padded to 4 bytes, so two full rows would take 8; the data has 7 and must
    // still be accepted.
    BmpFields f = smallPalettePicture();
    f.width = 3;
    f.pixels = {1, 2, 3, 0, 3, 2, 1}; // second row has no padding byte
    EXPECT_EQ(indicesOf(read(makeBmp(f))), (std::vector<unsigned>{3, 2, 1, 1, 2, 3}));
}

TEST(BmpReader, UnusualBitFieldsAreReadAsTrueColour)
{
    BmpFields f;
    f.width = 1;
    f.height = 1;
    f.bitCount = 32;
    f.compression = 3;
    // Read as a little-endian number the pixel is 0x10203000, and the masks cut out 0x10, 0x20 and
    // 0x30. No plain 32-bit layout has its colours in these places, so the rows are converted to
    // 24 bits.
    f.masks = {0xFF000000, 0x00FF0000, 0x0000FF00};
    f.pixels = {0x00, 0x30, 0x20, 0x10}; // red 0x10, green 0x20, blue 0x30
    Raster raster = read(makeBmp(f));
    EXPECT_EQ(raster.pixelFormat(), PixelFormat::Bits24);
    EXPECT_EQ(raster.pixelColor(0, 0), (PaletteEntry{0x30, 0x20, 0x10}));

    // The pixel is 0x0FF0. The largest 4-bit value, 15, must become 255 and not 240, as a plain
    // shift by four would give.
    BmpFields narrow = f; // 16-bit 4-4-4 fields scale to the full range
    narrow.bitCount = 16;
    narrow.masks = {0x0F00, 0x00F0, 0x000F};
    narrow.pixels = {0xF0, 0x0F, 0, 0}; // red 15, green 15, blue 0
    raster = read(makeBmp(narrow));
    EXPECT_EQ(raster.pixelColor(0, 0), (PaletteEntry{0, 255, 255}));
}

TEST(BmpReader, Rle8WithDeltaEndOfLineAndAbsoluteRuns)
{
    BmpFields f = smallPalettePicture();
    f.compression = 1;
    f.height = 3;
    // A pair is a count and an index; a count of 0 starts a command. After the middle row the
    // position is column 3, the delta moves it up one row at that column, and the last run of one
    // pixel fills the top right corner. Pixels that no run touches are expected to be 0.
    f.pixels = {
        2, 1, 0, 0,       // bottom row: 1 1, the rest left undefined
        0, 3, 3, 2, 1, 0, // middle row: absolute 3 2 1, padded to a word
        0, 2, 0, 1,       // delta: same column, one row up
        1, 3, 0, 1,       // top row: 3 in the last column, then end of bitmap
    };
    EXPECT_EQ(indicesOf(read(makeBmp(f))), (std::vector<unsigned>{0, 0, 0, 3, 3, 2, 1, 0, 1, 1, 0, 0}));
}

TEST(BmpReader, Rle4AlternatesNibbles)
{
    BmpFields f = smallPalettePicture();
    f.compression = 2;
    f.bitCount = 4;
    f.width = 5;
    f.height = 1;
    // One byte holds two pixels, upper half first. The absolute run of three pixels takes two
    // bytes, already an even number, so no padding follows; the lower half of its second byte is
    // unused.
    f.pixels = {2, 0x12, 0, 3, 0x13, 0x00, 0, 1}; // run 1 2, absolute 1 3 0, end of bitmap
    const Raster raster = read(makeBmp(f));
    EXPECT_EQ(raster.pixelFormat(), PixelFormat::Bits4);
    EXPECT_EQ(indicesOf(raster), (std::vector<unsigned>{1, 2, 1, 3, 0}));
}

TEST(BmpReader, DamagedFilesAreRejectedWithTheBitmapMessage)
{
    // The first function edits the fields before the file is built, the second edits the finished
    // bytes. Cuts and a wrong signature need the second; the other cases leave it at its default,
    // which changes nothing.
    struct Case {
        const char* what;
        std::function<void(BmpFields&)> damage;
        std::function<void(std::vector<std::uint8_t>&)> damageBytes = [](std::vector<std::uint8_t>&) {};
    };
    const Case cases[] = {
        {"not BM", [](BmpFields&) {}, [](std::vector<std::uint8_t>& b) { b[0] = 'X'; }},
        {"cut inside the file header", [](BmpFields&) {}, [](std::vector<std::uint8_t>& b) { b.resize(10); }},
        {"cut inside the info header", [](BmpFields&) {}, [](std::vector<std::uint8_t>& b) { b.resize(30); }},
        {"cut inside the pixels", [](BmpFields&) {}, [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 5); }},
        {"unknown header size", [](BmpFields& f) { f.headerSize = 20; }},
        {"zero width", [](BmpFields& f) { f.width = 0; }},
        {"negative width", [](BmpFields& f) { f.width = -4; }},
        {"zero height", [](BmpFields& f) { f.height = 0; }},
        {"most negative height", [](BmpFields& f) { f.height = INT32_MIN; }},
        {"huge width", [](BmpFields& f) { f.width = 0x7FFFFFFF; }},
        {"huge both",
         [](BmpFields& f) {
             // A row rounded up to a multiple of 4 is already 2147483648 bytes, one more than a
             // signed 32-bit number holds, before it is multiplied by the height.
             f.width = 0x7FFFFFFF;
             f.height = 0x7FFFFFFF;
         }},
        {"bit count 7", [](BmpFields& f) { f.bitCount = 7; }},
        {"PNG compression", [](BmpFields& f) { f.compression = 5; }},
        {"RLE8 on 24 bits",
         [](BmpFields& f) {
             f.compression = 1;
             f.bitCount = 24;
         }},
        {"bit fields on 8 bits", [](BmpFields& f) { f.compression = 3; }},
        {"pixel offset past the end", [](BmpFields& f) { f.pixelOffset = 5000; }},
        {"pixel offset inside the header", [](BmpFields& f) { f.pixelOffset = 20; }},
        {"palette index out of range",
         [](BmpFields& f) {
             // Two entries of 4 bytes remain while the pixels still use the indices 2 and 3.
             f.colorsUsed = 2;
             f.palette.resize(8);
         }},
        {"RLE run past the end of the row",
         [](BmpFields& f) {
             // A run of 10 pixels in a row of 4.
             f.compression = 1;
             f.pixels = {10, 1, 0, 1};
         }},
        {"RLE absolute run past the row",
         [](BmpFields& f) {
             // Five literal pixels for a row of 4. The data itself is complete, with its padding
             // byte and end mark, so just the width is at fault.
             f.compression = 1;
             f.pixels = {0, 5, 1, 1, 1, 1, 1, 0, 0, 1};
         }},
        {"RLE absolute run past the data",
         [](BmpFields& f) {
             // Four literal pixels are announced and two follow.
             f.compression = 1;
             f.pixels = {0, 4, 1, 1};
         }},
        {"RLE delta leaves the picture",
         [](BmpFields& f) {
             // The delta goes up nine rows in a picture of two.
             f.compression = 1;
             f.pixels = {0, 2, 0, 9, 0, 1};
         }},
        {"RLE rows past the top",
         [](BmpFields& f) {
             // Two ends of row use up both rows, so the run after them would land above the top.
             f.compression = 1;
             f.pixels = {0, 0, 0, 0, 1, 1, 0, 1};
         }},
        {"RLE data stops early",
         [](BmpFields& f) {
             // The first row is full, but neither the second row nor an end mark follows.
             f.compression = 1;
             f.pixels = {4, 1};
         }},
        {"RLE index beyond the palette",
         [](BmpFields& f) {
             // Index 9 with a palette of four.
             f.compression = 1;
             f.pixels = {2, 9, 0, 1};
         }},
        {"scattered bit field mask",
         [](BmpFields& f) {
             // 0x5400 has bits 14, 12 and 10 set with gaps between them, while a channel must be
             // one unbroken group of bits. The palette is removed because 16-bit pixels hold their
             // colour themselves.
             f.bitCount = 16;
             f.compression = 3;
             f.palette.clear();
             f.colorsUsed = 0;
             f.masks = {0x5400, 0x03E0, 0x001F};
         }},
        {"32-bit mask on 16 bits",
         [](BmpFields& f) {
             // The red mask lies wholly above bit 15, where a 16-bit pixel has nothing.
             f.bitCount = 16;
             f.compression = 3;
             f.palette.clear();
             f.colorsUsed = 0;
             f.masks = {0xFF0000, 0xFF00, 0xFF};
         }},
    };
    for (const Case& c : cases) {
        BmpFields fields = smallPalettePicture();
        c.damage(fields);
        std::vector<std::uint8_t> bytes = makeBmp(fields);
        c.damageBytes(bytes);
        // A case that is accepted or throws something else, such as a failed allocation for a huge
        // size, is recorded under its name and the loop goes on to the next case.
        try {
            read(bytes);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const InvalidPictureError& error) {
            EXPECT_EQ(error.message(), "Bitmap image is not valid") << c.what;
        } catch (const std::exception& error) {
            ADD_FAILURE() << c.what << ": " << error.what();
        }
    }
}

// The fixtures hold one picture in many variants: each must decode like its plain sibling.
TEST(BmpReader, FixtureVariantsDecodeLikeTheirSiblings)
{
    const std::filesystem::path folder = std::filesystem::path(ZORVIK_FIXTURES_DIR) / "bmpsuite-good";
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no fixtures at " << folder;
    struct Case {
        const char* file;
        PixelFormat format;
        const char* sibling;
        // Largest difference allowed in one colour channel. A 5-bit channel drops the three low
        // bits, worth up to 7, so the 15-bit and 16-bit files get 7 and the others must match
        // exactly.
        int tolerance;
    };
    // A file that names itself as sibling is checked for format and size only, and serves as the
    // reference for its variants.
    const Case cases[] = {
        {"rgb24.bmp", PixelFormat::Bits24, "rgb24.bmp", 0},
        {"rgb24pal.bmp", PixelFormat::Bits24, "rgb24.bmp", 0},
        {"rgb32.bmp", PixelFormat::Bits32, "rgb24.bmp", 0},
        {"rgb32bfdef.bmp", PixelFormat::Bits32, "rgb24.bmp", 0},
        {"rgb32bf.bmp", PixelFormat::Bits24, "rgb24.bmp", 0},
        {"rgb16.bmp", PixelFormat::Bits15, "rgb24.bmp", 7},
        {"rgb16bfdef.bmp", PixelFormat::Bits15, "rgb24.bmp", 7},
        {"rgb16-565.bmp", PixelFormat::Bits16, "rgb24.bmp", 7},
        {"rgb16-565pal.bmp", PixelFormat::Bits16, "rgb24.bmp", 7},
        {"pal8.bmp", PixelFormat::Bits8, "pal8.bmp", 0},
        {"pal8-0.bmp", PixelFormat::Bits8, "pal8.bmp", 0},
        {"pal8os2.bmp", PixelFormat::Bits8, "pal8.bmp", 0},
        {"pal8rle.bmp", PixelFormat::Bits8, "pal8.bmp", 0},
        {"pal8topdown.bmp", PixelFormat::Bits8, "pal8.bmp", 0},
        {"pal8v4.bmp", PixelFormat::Bits8, "pal8.bmp", 0},
        {"pal8v5.bmp", PixelFormat::Bits8, "pal8.bmp", 0},
        {"pal4.bmp", PixelFormat::Bits4, "pal4.bmp", 0},
        {"pal4rle.bmp", PixelFormat::Bits4, "pal4.bmp", 0},
        {"pal1.bmp", PixelFormat::Bits1, "pal1.bmp", 0},
        {"pal1wb.bmp", PixelFormat::Bits1, "pal1.bmp", 0},
        {"pal1bg.bmp", PixelFormat::Bits1, "pal1bg.bmp", 0},
        {"pal4gs.bmp", PixelFormat::Bits4, "pal4gs.bmp", 0},
        {"pal8gs.bmp", PixelFormat::Bits8, "pal8gs.bmp", 0},
    };
    for (const Case& c : cases) {
        Raster raster = readBmpFile((folder / c.file).string());
        EXPECT_EQ(raster.pixelFormat(), c.format) << c.file;
        Raster sibling = readBmpFile((folder / c.sibling).string());
        // Both are brought to one format for the comparison, after the original format has been
        // checked.
        raster.setPixelFormat(PixelFormat::Bits24);
        sibling.setPixelFormat(PixelFormat::Bits24);
        // The loops below run over fixed bounds, so a wrong size has to stop the test here.
        ASSERT_EQ(raster.width(), 127) << c.file;
        ASSERT_EQ(raster.height(), 64) << c.file;
        int worst = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 127; ++x) {
                const PaletteEntry a = raster.pixelColor(x, y), b = sibling.pixelColor(x, y);
                worst =
                    std::max({worst, std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
            }
        EXPECT_LE(worst, c.tolerance) << c.file;
    }

    // The palette variants are a quantised picture: close to the true-colour one on average, and
    // much further from it with red and blue exchanged, which catches a palette read as R,G,B.
    Raster reference = readBmpFile((folder / "rgb24.bmp").string());
    Raster pal8 = readBmpFile((folder / "pal8.bmp").string());
    pal8.setPixelFormat(PixelFormat::Bits24);
    long difference = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 127; ++x) {
            const PaletteEntry a = pal8.pixelColor(x, y), b = reference.pixelColor(x, y);
            difference += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
        }
    // The sum is divided by 3 channels of 127 * 64 pixels, 24384 values, so the average difference
    // must stay below 20.
    EXPECT_LT(difference / (3 * 127 * 64), 20);

    struct Size {
        const char* file;
        int width, height;
    };
    // At 8 bits the widths 124, 125 and 126 need 0, 3 and 2 bytes of padding. The first file must
    // keep its stored size of 127 x 32 and not be stretched.
    for (const Size& s : {Size{"pal8nonsquare.bmp", 127, 32}, Size{"pal8w124.bmp", 124, 61},
                          Size{"pal8w125.bmp", 125, 62}, Size{"pal8w126.bmp", 126, 63}}) {
        const Raster raster = readBmpFile((folder / s.file).string());
        EXPECT_EQ(raster.width(), s.width) << s.file;
        EXPECT_EQ(raster.height(), s.height) << s.file;
    }
}

} // namespace
} // namespace zorvik
