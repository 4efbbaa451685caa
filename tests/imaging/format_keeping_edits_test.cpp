#include "imaging/format_keeping_edits.h"

#include "core/picture_errors.h"
#include "tests/common/case_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace zorvik {
namespace {

constexpr PixelFormat kFormats[] = {PixelFormat::Bits1,  PixelFormat::Bits4,  PixelFormat::Bits8, PixelFormat::Bits15,
                                    PixelFormat::Bits16, PixelFormat::Bits24, PixelFormat::Bits32};

// Widths that leave 1- and 4-bit rows ending inside a byte, sizes below and across the 8-row
// groups of the bilevel path and the 4 x 4 blocks of the others, and two past 512 pixels: rows long
// enough for the bilevel path's eight-byte words (61 ends inside its first word), and enough rows
// for its second sweep and for the others' tiles to split.
const std::pair<int, int> kSizes[] = {{13, 7}, {1, 9}, {9, 1}, {21, 19}, {530, 37}, {61, 530}};

// The stored value of pixel (x, y): its palette index, or its bytes read as a little-endian number
// (which, unlike its colour, includes the unused fourth byte of a 32-bit pixel).
std::uint32_t storedValue(const Raster& raster, int x, int y)
{
    const int bits = Raster::bitsPerPixel(raster.pixelFormat());
    const std::uint8_t* row = raster.scanLine(y);
    if (bits < 8) {
        const int bit = x * bits;
        return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
    }
    std::uint32_t value = 0;
    for (int b = bits / 8 - 1; b >= 0; --b)
        value = (value << 8) | row[x * (bits / 8) + b];
    return value;
}

void store(Raster& raster, int x, int y, std::uint32_t value)
{
    const int bits = Raster::bitsPerPixel(raster.pixelFormat());
    std::uint8_t* row = raster.scanLine(y);
    if (bits < 8) {
        const int bit = x * bits;
        const int shift = 8 - bits - bit % 8;
        row[bit / 8] = static_cast<std::uint8_t>((row[bit / 8] & ~(((1u << bits) - 1) << shift)) | (value << shift));
        return;
    }
    for (int b = 0; b < bits / 8; ++b)
        row[x * (bits / 8) + b] = static_cast<std::uint8_t>(value >> (8 * b));
}

// Pixel values with no pattern a wrong move could keep intact, as different as the format allows.
std::uint32_t scrambled(int x, int y)
{
    std::uint32_t v = static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    return v ^ (v >> 12);
}

// A raster of scrambled pixels; palette formats get a full palette of distinct colours, none of
// them on the default grey ramp, so that a palette lost or reset shows.
Raster scrambledRaster(int width, int height, PixelFormat format)
{
    Raster raster(width, height, format);
    const int valueBits = static_cast<int>(format);
    const std::uint32_t mask = valueBits == 32 ? 0xFFFFFFFFu : (1u << valueBits) - 1;
    if (Raster::isPaletteFormat(format)) {
        std::vector<PaletteEntry> palette(std::size_t{1} << valueBits);
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                          static_cast<std::uint8_t>(i * 37)};
        raster.setPalette(palette);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            store(raster, x, y, scrambled(x, y) & mask);
    return raster;
}

// Rows of pixels whose bits past the last pixel are not all zero.
int rowsWithPaddingSet(const Raster& raster)
{
    const std::size_t usedBits = static_cast<std::size_t>(raster.width()) * Raster::bitsPerPixel(raster.pixelFormat());
    int rows = 0;
    for (int y = 0; y < raster.height(); ++y) {
        const std::uint8_t* row = raster.scanLine(y);
        bool set = usedBits % 8 != 0 && (row[usedBits / 8] & (0xFF >> (usedBits % 8))) != 0;
        for (std::size_t i = (usedBits + 7) / 8; i < raster.stride(); ++i)
            set = set || row[i] != 0;
        rows += set;
    }
    return rows;
}

struct EditCase {
    const char* what;
    void (*apply)(Raster&);
    bool sideways;
    // Where pixel (x, y) of a width x height raster lands.
    std::pair<int, int> (*landing)(int x, int y, int width, int height);
};

const EditCase kEdits[] = {
    {"turn 90", [](Raster& r) { ASSERT_TRUE(turnKeepingFormat(90, r)); }, true,
     [](int x, int y, int w, int) {
         return std::pair{y, w - 1 - x};
     }},
    {"turn 180", [](Raster& r) { ASSERT_TRUE(turnKeepingFormat(180, r)); }, false,
     [](int x, int y, int w, int h) {
         return std::pair{w - 1 - x, h - 1 - y};
     }},
    {"turn 270", [](Raster& r) { ASSERT_TRUE(turnKeepingFormat(270, r)); }, true,
     [](int x, int y, int, int h) {
         return std::pair{h - 1 - y, x};
     }},
    {"mirror horizontal", [](Raster& r) { mirrorKeepingFormat(r, true); }, false,
     [](int x, int y, int w, int) {
         return std::pair{w - 1 - x, y};
     }},
    {"mirror vertical", [](Raster& r) { mirrorKeepingFormat(r, false); }, false,
     [](int x, int y, int, int h) {
         return std::pair{x, h - 1 - y};
     }},
};

void PrintTo(const EditCase& edit, std::ostream* out)
{
    *out << edit.what;
}

} // namespace

// Beside the format's own namespace, where the test framework looks for it, so that a case reads
// "8 bits" rather than the enum's bytes.
void PrintTo(PixelFormat format, std::ostream* out)
{
    *out << static_cast<int>(format) << " bits";
}

namespace {

using FormatAndEdit = std::tuple<PixelFormat, EditCase>;

class FormatKeepingEditTest : public ::testing::TestWithParam<FormatAndEdit> {};

TEST_P(FormatKeepingEditTest, EveryPixelLandsWhereItShouldInTheSameFormatAndPalette)
{
    const auto& [format, edit] = GetParam();
    for (const auto& [width, height] : kSizes) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        const Raster source = scrambledRaster(width, height, format);
        Raster edited = source;
        edit.apply(edited);
        ASSERT_EQ(edited.pixelFormat(), format);
        EXPECT_EQ(edited.palette(), source.palette());
        ASSERT_EQ(edited.width(), edit.sideways ? height : width);
        ASSERT_EQ(edited.height(), edit.sideways ? width : height);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const auto [tx, ty] = edit.landing(x, y, width, height);
                wrong += edited.pixelColor(tx, ty) != source.pixelColor(x, y) ||
                         storedValue(edited, tx, ty) != storedValue(source, x, y);
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(rowsWithPaddingSet(edited), 0);
    }
}

std::string formatAndEditName(const ::testing::TestParamInfo<FormatAndEdit>& info)
{
    return testing::caseName(std::to_string(static_cast<int>(std::get<0>(info.param))) + " bits " +
                             std::get<1>(info.param).what);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, FormatKeepingEditTest,
                         ::testing::Combine(::testing::ValuesIn(kFormats), ::testing::ValuesIn(kEdits)),
                         formatAndEditName);

bool sameBytes(const Raster& a, const Raster& b)
{
    return a.width() == b.width() && a.height() == b.height() && a.pixelFormat() == b.pixelFormat() &&
           a.palette() == b.palette() && a.byteSize() == b.byteSize() &&
           (a.byteSize() == 0 || std::memcmp(a.scanLine(0), b.scanLine(0), a.byteSize()) == 0);
}

TEST(TurnKeepingFormatTest, FourQuarterTurnsGiveTheOriginalBytesBack)
{
    for (PixelFormat format : kFormats)
        for (const auto& [width, height] : {std::pair{13, 7}, std::pair{21, 19}}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(format) << " bits " << width << "x" << height);
            const Raster original = scrambledRaster(width, height, format);
            Raster raster = original;
            for (int turn = 0; turn < 4; ++turn)
                ASSERT_TRUE(turnKeepingFormat(90, raster));
            EXPECT_TRUE(sameBytes(raster, original));
        }
}

TEST(TurnKeepingFormatTest, OnlyWholeQuarterTurnsAreTakenAndAnyOtherAngleLeavesTheRasterAlone)
{
    for (PixelFormat format : {PixelFormat::Bits1, PixelFormat::Bits24}) {
        const Raster original = scrambledRaster(13, 7, format);
        Raster raster = original;
        EXPECT_TRUE(turnKeepingFormat(0, raster));
        EXPECT_TRUE(sameBytes(raster, original)) << "no turn";
        for (int angle : {-90, -270, -1, 1, 45, 89, 91, 360, 450}) {
            EXPECT_FALSE(turnKeepingFormat(angle, raster)) << angle;
            EXPECT_TRUE(sameBytes(raster, original)) << angle;
        }
    }
}

TEST(TurnKeepingFormatTest, ARasterWhoseTurnedCopyCannotBeHadIsLeftAsItWas)
{
    // One bilevel row turned becomes one 4-byte row per pixel: 32 times its size. A row just over
    // a quarter of the limit wide has a turned copy over the limit; its own pixel pages are never
    // touched, so it costs no memory.
    const std::uint64_t width = Raster::maxBytes() / 4 + 64;
    if (width > static_cast<std::uint64_t>(INT_MAX))
        GTEST_SKIP() << "the raster limit is too large for a turned copy of one row to pass it";
    Raster raster(static_cast<int>(width), 1, PixelFormat::Bits1);
    raster.setPalette({{0, 0, 255}, {255, 0, 0}});
    raster.scanLine(0)[0] = 0xA5;
    for (int angle : {90, 270}) {
        EXPECT_THROW(turnKeepingFormat(angle, raster), OutOfMemoryError) << angle;
        EXPECT_EQ(raster.width(), static_cast<int>(width));
        EXPECT_EQ(raster.height(), 1);
        EXPECT_EQ(raster.pixelFormat(), PixelFormat::Bits1);
        EXPECT_EQ(raster.palette(), (std::vector<PaletteEntry>{{0, 0, 255}, {255, 0, 0}}));
        EXPECT_EQ(raster.scanLine(0)[0], 0xA5);
    }
}

} // namespace
} // namespace zorvik
