/*
 * Checks the PNG reader and writer against pixel values worked out separately in the tests. For
 * reading, sampleFile packs the values of sampleAt into a file and expectedColor turns the same
 * values into colours over white, so both sides follow one pattern. For writing, patterned rasters
 * go out through writePng and back through readPng, and the IHDR shows which kind of PNG was
 * chosen. The other tests bring cut, damaged, oversized and very large files, a stream that fills
 * up, and sinks that ask for an early stop.
 */
#include "core/picture_errors.h"
#include "formats/png/png_reader.h"
#include "formats/png/png_writer.h"

#include "tests/common/case_names.h"
#include "tests/common/test_png.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace zorvik {
namespace {

using test::makePng;
using test::PngFields;

constexpr PaletteEntry white{255, 255, 255};

// One kind of PNG in the table: how its file is made and what the reader must make of it.
struct PngKind {
    const char* name;
    int colorType;
    int bitDepth;
    PixelFormat expected;
    int paletteEntries = 0; // indexed: entries in PLTE, indices cycle through them
    int alphaEntries = 0;   // indexed: entries with a tRNS alpha
    bool keyed = false;     // grey or RGB: a tRNS colour that marks transparent pixels
};

void PrintTo(const PngKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Samples per pixel in the file. Plain grey and indexed pictures share the default of one; a tRNS
// chunk adds no channel.
int channelCount(int colorType)
{
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// True only for the kinds with an alpha sample in every pixel. Transparency by tRNS is treated
// separately in expectedColor.
bool hasAlpha(int colorType)
{
    return colorType == PNG_COLOR_TYPE_GRAY_ALPHA || colorType == PNG_COLOR_TYPE_RGB_ALPHA;
}

// Sample `channel` of pixel (x, y): every value from 0 to the maximum turns up, alphas of 0, full
// and in between among them.
unsigned sampleAt(const PngKind& kind, int x, int y, int channel)
{
    // The largest sample at this depth: 1 for 1 bit, 255 for 8, 65535 for 16.
    const unsigned maximum = (1u << kind.bitDepth) - 1;
    // The remainder keeps every index inside the palette, even when the depth allows more: a 2-bit
    // file with 3 entries never uses index 3.
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE)
        return static_cast<unsigned>(x * 3 + y * 5) % static_cast<unsigned>(kind.paletteEntries);
    // Alpha is the last channel. At 8 bits the four values are 0, 255, 85 and 191, and x + 2 * y
    // makes them change along rows as well as columns.
    if (hasAlpha(kind.colorType) && channel == channelCount(kind.colorType) - 1) {
        const unsigned alphas[] = {0, maximum, maximum / 3, maximum * 3 / 4};
        return alphas[(x + 2 * y) % 4];
    }
    // The large factors make both bytes of a sample vary. Pixel (1, 0) has 5003, which is 0x138B,
    // so a reader that mixed up the two bytes would give a clearly different level.
    if (kind.bitDepth == 16)
        return static_cast<unsigned>(x * 5003 + y * 7919 + channel * 15013) % 65536;
    return static_cast<unsigned>(x * 3 + y * 5 + channel * 7) % (maximum + 1);
}

// Entry 7 is red 259 % 256 = 3, green 255 - 77 = 178 and blue 511 % 256 = 255. In the green term
// the remainder is taken before the subtraction, so the result cannot go below zero.
png_color paletteColor(int i)
{
    return {static_cast<png_byte>(i * 37 % 256), static_cast<png_byte>(255 - i * 11 % 256),
            static_cast<png_byte>(i * 73 % 256)};
}
// Entry 0 is fully transparent; the next ones have 97 and 194, so partly transparent colours occur
// as well.
std::uint8_t paletteAlpha(int i)
{
    return static_cast<std::uint8_t>(i * 97 % 256);
}

// The tRNS colour: that of pixel (2, 0), so that some pixels carry it.
png_color_16 keyOf(const PngKind& kind)
{
    png_color_16 key{};
    // Channel 0 is the grey of a grey file and the red of an RGB one, so it fills both fields and
    // the colour type decides which counts. For "RGB 8 with tRNS" the key is 6, 13, 20.
    key.gray = static_cast<png_uint_16>(sampleAt(kind, 2, 0, 0));
    key.red = key.gray;
    key.green = static_cast<png_uint_16>(sampleAt(kind, 2, 0, 1));
    key.blue = static_cast<png_uint_16>(sampleAt(kind, 2, 0, 2));
    return key;
}

// An odd width makes rows of less than 8 bits a sample end inside a byte: 13 one-bit pixels fill
// one byte and five bits of the next.
constexpr int sampleWidth = 13;
constexpr int sampleHeight = 37; // more than two bands, the last one short

// Lays the samples out as PNG stores them: the leftmost pixel in the highest bits, 16-bit values
// high byte first, and each row starting on a new byte.
std::vector<std::uint8_t> sampleFile(const PngKind& kind, bool interlaced, png_color_16& key)
{
    PngFields f;
    f.width = sampleWidth;
    f.height = sampleHeight;
    f.colorType = kind.colorType;
    f.bitDepth = kind.bitDepth;
    f.interlaced = interlaced;
    const int channels = channelCount(kind.colorType);
    const int bitsPerPixel = channels * kind.bitDepth;
    for (int y = 0; y < f.height; ++y) {
        // Rounds up to whole bytes: 13 pixels of 2 bits are 26 bits, and (26 + 7) / 8 gives 4. The
        // bytes start at zero, which the |= below relies on.
        std::vector<std::uint8_t> row(static_cast<std::size_t>((f.width * bitsPerPixel + 7) / 8));
        for (int x = 0; x < f.width; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned v = sampleAt(kind, x, y, c);
                const int bit = (x * channels + c) * kind.bitDepth;
                if (kind.bitDepth == 16) {
                    row[static_cast<std::size_t>(bit / 8)] = static_cast<std::uint8_t>(v >> 8);
                    row[static_cast<std::size_t>(bit / 8 + 1)] = static_cast<std::uint8_t>(v);
                } else {
                    // Moves the sample to its place counted from the top of the byte. At 2 bits,
                    // pixel 5 starts at bit 10, that is bit 2 of byte 1, and is shifted left by 8
                    // - 2 - 2 = 4.
                    row[static_cast<std::size_t>(bit / 8)] |=
                        static_cast<std::uint8_t>(v << (8 - kind.bitDepth - bit % 8));
                }
            }
        f.rows.push_back(row);
    }
    for (int i = 0; i < kind.paletteEntries; ++i)
        f.palette.push_back(paletteColor(i));
    for (int i = 0; i < kind.alphaEntries; ++i)
        f.paletteAlpha.push_back(paletteAlpha(i));
    // The caller owns the key because PngFields takes only a pointer to it, which must stay valid
    // while makePng works.
    key = keyOf(kind);
    if (kind.keyed)
        f.transparentKey = &key;
    return makePng(f);
}

// Straight from the definitions, in floating point: a sample scaled to 0..255, and a colour with
// alpha laid over white.
std::uint8_t scaled(unsigned v, unsigned maximum)
{
    // Rounds to the nearest level. A 16-bit sample of 200 is 0.78 and becomes 1, where keeping
    // just the high byte would give 0.
    return static_cast<std::uint8_t>(std::lround(v * 255.0 / maximum));
}
std::uint8_t overWhite(unsigned v, unsigned alpha, unsigned maximum)
{
    // With sample 0 and alpha 85 of 255, a is one third; white shows through with the other two
    // thirds and the result is 170.
    const double a = static_cast<double>(alpha) / maximum;
    return static_cast<std::uint8_t>(std::lround((static_cast<double>(v) / maximum * a + (1 - a)) * 255.0));
}

// Works out one pixel from the kind alone, without looking at the file, and returns it in
// PaletteEntry's order of blue, green, red.
PaletteEntry expectedColor(const PngKind& kind, int x, int y)
{
    const unsigned maximum = (1u << kind.bitDepth) - 1;
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        const int i = static_cast<int>(sampleAt(kind, x, y, 0));
        const png_color c = paletteColor(i);
        // A tRNS chunk may be shorter than the palette; the entries past its end are opaque.
        const unsigned alpha = i < kind.alphaEntries ? paletteAlpha(i) : 255;
        return {overWhite(c.blue, alpha, 255), overWhite(c.green, alpha, 255), overWhite(c.red, alpha, 255)};
    }
    const int channels = channelCount(kind.colorType);
    const bool alpha = hasAlpha(kind.colorType);
    const unsigned a = alpha ? sampleAt(kind, x, y, channels - 1) : maximum;
    std::vector<unsigned> v;
    // Collects the colour samples only: one for grey, three for RGB, with the alpha left out.
    for (int c = 0; c < channels - (alpha ? 1 : 0); ++c)
        v.push_back(sampleAt(kind, x, y, c));
    if (kind.keyed) {
        const png_color_16 key = keyOf(kind);
        // The key is compared at the file's own depth and on all channels at once. At 16 bits, 300
        // and 301 both become level 1, yet only the exact match is transparent, so a reader that
        // compared after reducing to 8 bits would clear too many pixels.
        const bool clear = v.size() == 1 ? v[0] == key.gray : v[0] == key.red && v[1] == key.green && v[2] == key.blue;
        if (clear)
            return white;
    }
    const auto level = [&](unsigned sample) { return alpha ? overWhite(sample, a, maximum) : scaled(sample, maximum); };
    if (v.size() == 1)
        return {level(v[0]), level(v[0]), level(v[0])};
    return {level(v[2]), level(v[1]), level(v[0])};
}

// Other tests pick rows by index, 0 for "grey 1", 3 for "grey 8" and 18 for "RGB 8", so a new kind
// inserted before those would change what they test. Indexed files are expected as 8-bit rasters
// even at one bit a pixel, and one-bit rasters come from one-bit grey alone.
const PngKind pngKinds[] = {
    {"grey 1", PNG_COLOR_TYPE_GRAY, 1, PixelFormat::Bits1},
    {"grey 2", PNG_COLOR_TYPE_GRAY, 2, PixelFormat::Bits8},
    {"grey 4", PNG_COLOR_TYPE_GRAY, 4, PixelFormat::Bits8},
    {"grey 8", PNG_COLOR_TYPE_GRAY, 8, PixelFormat::Bits8},
    {"grey 16", PNG_COLOR_TYPE_GRAY, 16, PixelFormat::Bits8},
    {"grey 1 with tRNS", PNG_COLOR_TYPE_GRAY, 1, PixelFormat::Bits1, 0, 0, true},
    {"grey 4 with tRNS", PNG_COLOR_TYPE_GRAY, 4, PixelFormat::Bits8, 0, 0, true},
    {"grey 16 with tRNS", PNG_COLOR_TYPE_GRAY, 16, PixelFormat::Bits8, 0, 0, true},
    {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, PixelFormat::Bits8, 2},
    {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, PixelFormat::Bits8, 3},
    {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, PixelFormat::Bits8, 16},
    {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, PixelFormat::Bits8, 200},
    {"palette 1 with tRNS", PNG_COLOR_TYPE_PALETTE, 1, PixelFormat::Bits8, 2, 1},
    {"palette 2 with tRNS", PNG_COLOR_TYPE_PALETTE, 2, PixelFormat::Bits8, 4, 3},
    {"palette 4 with tRNS", PNG_COLOR_TYPE_PALETTE, 4, PixelFormat::Bits8, 11, 6},
    {"palette 8 with tRNS", PNG_COLOR_TYPE_PALETTE, 8, PixelFormat::Bits8, 200, 150},
    {"grey alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PixelFormat::Bits8},
    {"grey alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, PixelFormat::Bits8},
    {"RGB 8", PNG_COLOR_TYPE_RGB, 8, PixelFormat::Bits24},
    {"RGB 16", PNG_COLOR_TYPE_RGB, 16, PixelFormat::Bits24},
    {"RGB 8 with tRNS", PNG_COLOR_TYPE_RGB, 8, PixelFormat::Bits24, 0, 0, true},
    {"RGB 16 with tRNS", PNG_COLOR_TYPE_RGB, 16, PixelFormat::Bits24, 0, 0, true},
    {"RGBA 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, PixelFormat::Bits24},
    {"RGBA 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, PixelFormat::Bits24},
};

class PngKindTest : public ::testing::TestWithParam<std::tuple<PngKind, bool>> {};

TEST_P(PngKindTest, EveryPixelHasItsColourAtTheKindsOwnDepth)
{
    const auto& [kind, interlaced] = GetParam();
    png_color_16 key{};
    const std::vector<std::uint8_t> file = sampleFile(kind, interlaced, key);

    // The header alone must already announce the format that readPng delivers further down.
    const PngHeader header = readPngHeader(file);
    EXPECT_EQ(header.width, sampleWidth);
    EXPECT_EQ(header.height, sampleHeight);
    EXPECT_EQ(header.format, kind.expected);

    const Raster raster = readPng(file);
    ASSERT_EQ(raster.pixelFormat(), kind.expected);
    ASSERT_EQ(raster.width(), sampleWidth);
    ASSERT_EQ(raster.height(), sampleHeight);
    // Laying 16-bit alpha over white and then rounding to 8 bits may land one step off the exact value.
    const int tolerance = hasAlpha(kind.colorType) && kind.bitDepth == 16 ? 1 : 0;
    int wrong = 0;
    for (int y = 0; y < sampleHeight; ++y)
        for (int x = 0; x < sampleWidth; ++x) {
            const PaletteEntry got = raster.pixelColor(x, y);
            const PaletteEntry want = expectedColor(kind, x, y);
            const bool near = std::abs(got.red - want.red) <= tolerance &&
                              std::abs(got.green - want.green) <= tolerance &&
                              std::abs(got.blue - want.blue) <= tolerance;
            // Every bad pixel is counted but only the first three are printed, so a kind that
            // fails throughout does not bury the log under 481 messages.
            if (!near && ++wrong <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): got " << int(got.red) << "," << int(got.green)
                              << "," << int(got.blue) << " want " << int(want.red) << "," << int(want.green) << ","
                              << int(want.blue);
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PngKindTest, ::testing::Combine(::testing::ValuesIn(pngKinds), ::testing::Bool()),
                         [](const auto& info) {
                             // The suffix keeps the two runs of one kind apart, as test names in a
                             // suite have to be unique.
                             return testing::caseName(std::string(std::get<0>(info.param).name) +
                                                      (std::get<1>(info.param) ? " interlaced" : ""));
                         });

TEST(PngReader, GreyPicturesKeepTheRastersRampAndBilevelOnesBlackAndWhite)
{
    png_color_16 key{};
    // An empty palette in the header means that the raster's own default ramp applies. One-bit
    // grey spells out its two colours, with index 0 black as in the PNG sample.
    EXPECT_TRUE(readPngHeader(sampleFile(pngKinds[3], false, key)).palette.empty());
    const std::vector<PaletteEntry> blackAndWhite{{0, 0, 0}, white};
    EXPECT_EQ(readPngHeader(sampleFile(pngKinds[0], false, key)).palette, blackAndWhite);
    EXPECT_EQ(readPng(sampleFile(pngKinds[0], false, key)).palette(), blackAndWhite);
}

// --- Writing ---

std::vector<std::uint8_t> written(const Raster& raster)
{
    std::ostringstream out;
    writePng(raster, out);
    const std::string bytes = out.str();
    return {bytes.begin(), bytes.end()};
}

// Colour type and bit depth from the IHDR of a written file.
std::pair<int, int> kindOf(const std::vector<std::uint8_t>& file)
{
    // The signature takes 8 bytes and the chunk's length and type 8 more. Width and height fill 16
    // to 23, which puts the bit depth at 24 and the colour type at 25.
    return {file.at(25), file.at(24)};
}

// Fills the raw bytes and not the colours, so one loop serves every format from 1 to 32 bits a
// pixel. The palette is set first because the correction for short palettes reads its size and
// colours.
Raster patterned(int width, int height, PixelFormat format, std::vector<PaletteEntry> palette = {})
{
    Raster raster(width, height, format);
    if (!palette.empty())
        raster.setPalette(palette);
    const int bits = Raster::bitsPerPixel(format);
    for (int y = 0; y < height; ++y)
        for (std::size_t i = 0; i < raster.stride(); ++i)
            raster.scanLine(y)[i] = static_cast<std::uint8_t>(i * 29 + static_cast<std::size_t>(y) * 13);
    // Indices past a short palette would read back as another colour of the written palette.
    if (Raster::isPaletteFormat(format) && raster.palette().size() < (std::size_t{1} << bits))
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                raster.setPixelColor(x, y, raster.palette()[static_cast<std::size_t>(x + y) % raster.palette().size()]);
    return raster;
}

// Compares colours and not stored bytes, since a raster may come back in another format than it
// went out in. The size checks end the helper before it could read pixels that are not there.
void expectSamePixels(const Raster& got, const Raster& want)
{
    ASSERT_EQ(got.width(), want.width());
    ASSERT_EQ(got.height(), want.height());
    int wrong = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixelColor(x, y) != want.pixelColor(x, y) && ++wrong <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
    EXPECT_EQ(wrong, 0);
}

// One raster to write and what must come of it: the PNG colour type and depth in the file, and the
// raster format after reading. That format need not be the original one; 4-bit rasters come back
// as 8-bit.
struct RoundTrip {
    const char* name;
    Raster raster;
    PixelFormat readBack;
    int colorType;
    int bitDepth;
};

// Blue comes first in PaletteEntry, so these are red, green and blue in that order.
const std::vector<PaletteEntry> threeColours{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}};

std::vector<RoundTrip> roundTrips()
{
    const PaletteEntry black{};
    // Forty entries are more than the 16 that 4 bits can address, which forces an 8-bit palette
    // file. The first channel rises by 5 from 0 to 195, so no two entries are equal.
    std::vector<PaletteEntry> colours(40);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = {static_cast<std::uint8_t>(i * 5), static_cast<std::uint8_t>(255 - i),
                      static_cast<std::uint8_t>(i * 3)};
    // Indexed rasters are expected at the smallest of 1, 2, 4 or 8 bits that holds the palette:
    // three colours need 2. "white and black" has its palette reversed but is still to be written
    // as 1-bit grey, where 0 means black, so the writer has to flip its bits to keep the colours.
    return {
        {"black and white", patterned(21, 19, PixelFormat::Bits1), PixelFormat::Bits1, PNG_COLOR_TYPE_GRAY, 1},
        {"white and black", patterned(21, 19, PixelFormat::Bits1, {white, black}), PixelFormat::Bits1,
         PNG_COLOR_TYPE_GRAY, 1},
        {"two colours", patterned(21, 19, PixelFormat::Bits1, {threeColours[0], threeColours[2]}), PixelFormat::Bits8,
         PNG_COLOR_TYPE_PALETTE, 1},
        {"grey ramp", patterned(21, 19, PixelFormat::Bits8), PixelFormat::Bits8, PNG_COLOR_TYPE_GRAY, 8},
        {"three colours", patterned(21, 19, PixelFormat::Bits8, threeColours), PixelFormat::Bits8,
         PNG_COLOR_TYPE_PALETTE, 2},
        {"forty colours", patterned(21, 19, PixelFormat::Bits8, colours), PixelFormat::Bits8, PNG_COLOR_TYPE_PALETTE,
         8},
        {"sixteen greys", patterned(21, 19, PixelFormat::Bits4), PixelFormat::Bits8, PNG_COLOR_TYPE_PALETTE, 4},
        {"true colour", patterned(21, 19, PixelFormat::Bits24), PixelFormat::Bits24, PNG_COLOR_TYPE_RGB, 8},
        {"32 bits", patterned(21, 19, PixelFormat::Bits32), PixelFormat::Bits24, PNG_COLOR_TYPE_RGB, 8},
        {"15 bits", patterned(21, 19, PixelFormat::Bits15), PixelFormat::Bits24, PNG_COLOR_TYPE_RGB, 8},
        {"16 bits", patterned(21, 19, PixelFormat::Bits16), PixelFormat::Bits24, PNG_COLOR_TYPE_RGB, 8},
    };
}

class PngRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

void PrintTo(const RoundTrip& trip, std::ostream* out)
{
    *out << trip.name;
}

TEST_P(PngRoundTripTest, ReadsBackTheSamePixelsFromTheNarrowestKind)
{
    const RoundTrip& trip = GetParam();
    const std::vector<std::uint8_t> file = written(trip.raster);
    // Checks the choice of kind apart from the pixels: a writer that put everything out as RGB
    // would still pass the comparison below.
    EXPECT_EQ(kindOf(file), std::make_pair(trip.colorType, trip.bitDepth));
    const Raster back = readPng(file);
    EXPECT_EQ(back.pixelFormat(), trip.readBack);
    // For the 15- and 16-bit rasters this also demands that the writer widens the short channels
    // to 8 bits exactly as pixelColor does.
    expectSamePixels(back, trip.raster);
}

INSTANTIATE_TEST_SUITE_P(Rasters, PngRoundTripTest, ::testing::ValuesIn(roundTrips()),
                         [](const auto& info) { return testing::caseName(info.param.name); });

TEST(PngWriter, AStripOfMoreThanAMillionRowsRoundTrips)
{
    // libpng by default refuses pictures of more than a million rows, so both the writer and the
    // reader have to raise that limit. The marked rows lie on both sides of it.
    Raster strip(3, 1'000'003, PixelFormat::Bits1);
    for (const int y : {0, 999'999, 1'000'002})
        strip.scanLine(y)[0] = 0xA0; // white, black, white
    const Raster back = readPng(written(strip));
    ASSERT_EQ(back.height(), strip.height());
    for (const int y : {0, 1, 999'999, 1'000'002})
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(back.pixelColor(x, y), strip.pixelColor(x, y)) << x << ", " << y;
}

// Takes `room` bytes, then refuses everything.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(std::streamsize room) : room_(room) {}

protected:
    // With no buffer set, blocks of bytes arrive here and single characters in overflow, so both
    // have to draw on the same remaining room. Returning less than `count` is what makes the
    // stream report a failure.
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        const std::streamsize taken = std::min(count, room_);
        room_ -= taken;
        return taken;
    }
    // Counts one byte through xsputn, which never looks at its pointer and so can be given null.
    int_type overflow(int_type c) override { return xsputn(nullptr, 1) == 1 ? c : traits_type::eof(); }

private:
    std::streamsize room_;
};

TEST(PngWriter, AFailingStreamIsAWriteError)
{
    const Raster raster = patterned(300, 300, PixelFormat::Bits24);
    const auto size = static_cast<std::streamsize>(written(raster).size());
    // The room ends before the first byte, soon after the 8-byte signature, halfway, and one byte
    // short of the full file. The last shows that a failure at the very end is reported too.
    for (const std::streamsize room : {std::streamsize{0}, std::streamsize{20}, size / 2, size - 1}) {
        FullDisk disk(room);
        std::ostream out(&disk);
        try {
            writePng(raster, out);
            ADD_FAILURE() << "no error with room for " << room << " bytes";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), kStreamWriteError);
        }
    }
}

// --- Damaged files and stopping ---

std::vector<std::uint8_t> soundFile(bool interlaced = false)
{
    png_color_16 key{};
    return sampleFile(pngKinds[18], interlaced, key); // RGB 8
}

template <typename Read>
void expectRefused(const std::vector<std::uint8_t>& file, const std::string& what, Read read)
{
    // A refusal means this exception type and a message that mentions PNG. An exception of another
    // type is not caught here and fails the test.
    try {
        read(file);
        ADD_FAILURE() << what << " was read";
    } catch (const InvalidPictureError& e) {
        EXPECT_NE(std::string(e.what()).find("PNG"), std::string::npos) << what;
    }
}

TEST(PngReader, RefusesTruncatedDamagedAndForeignFiles)
{
    for (const bool interlaced : {false, true}) {
        const std::vector<std::uint8_t> sound = soundFile(interlaced);
        // Of the lengths below, 8 ends right after the signature and 33 right after the IHDR chunk
        // (8 + 25), while 7 and 20 stop inside them.
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> damaged;
        // Cut before any row decodes; files cut later show their rows (see cut_files_test.cpp).
        for (const std::size_t size :
             {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{20}, std::size_t{33}, std::size_t{50}})
            damaged.push_back(
                {"cut at " + std::to_string(size), {sound.begin(), sound.begin() + static_cast<long>(size)}});
        // One flipped bit spoils a checksum. Unlike a file that merely ends early, such a file is
        // refused as a whole and no partial raster is returned.
        std::vector<std::uint8_t> badCrc = sound;
        badCrc[sound.size() / 2] ^= 0x10;
        damaged.push_back({"bad CRC", badCrc});
        std::vector<std::uint8_t> garbage(600);
        // A formula in place of random numbers, so every run tests the same bytes.
        for (std::size_t i = 0; i < garbage.size(); ++i)
            garbage[i] = static_cast<std::uint8_t>(i * 151 + 7);
        damaged.push_back({"garbage", garbage});
        // The signature in front gets the same bytes past the first check, so the refusal now has
        // to come from reading the chunks.
        garbage.insert(garbage.begin(), test::pngSignature.begin(), test::pngSignature.end());
        damaged.push_back({"garbage after the signature", garbage});
        for (const auto& [what, file] : damaged) {
            expectRefused(file, what, [](const auto& f) { readPng(f); });
            // What the header alone shows may be sound; the rows cannot be.
            if (file.size() > 100)
                expectRefused(file, what, [](const auto& f) {
                    // Discards the rows. Sound bands may well arrive before the damage is reached,
                    // so only the exception counts.
                    struct Ignore : RowSink {
                        bool stopRequested() const override { return false; }
                        void storeRows(int, int, const std::uint8_t*, std::size_t) override {}
                        void advanced(double) override {}
                    } sink;
                    decodePngRows(f, sink);
                });
        }
    }
}

TEST(PngReader, AHugeDeclaredSizeIsRefusedAtTheHeader)
{
    // 100000 x 1000000 8-bit grey, and no pixel data at all.
    std::vector<std::uint8_t> file = test::pngSignature;
    // The dimensions are four bytes each, high byte first: 0x000186A0 and 0x000F4240. At one byte
    // a pixel they would need 100 GB.
    const std::vector<std::uint8_t> ihdr{0, 1, 0x86, 0xA0, 0, 0x0F, 0x42, 0x40, 8, 0, 0, 0, 0};
    const auto append = [&file](const std::vector<std::uint8_t>& chunk) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    };
    append(test::pngChunk("IHDR", ihdr));
    append(test::pngChunk("IEND", {}));
    // The file has no pixel data to read, so the type of this exception shows that the size was
    // tested first; a later failure would be reported as a damaged picture.
    EXPECT_THROW(readPngHeader(file), OutOfMemoryError);
    EXPECT_THROW(readPng(file), OutOfMemoryError);
}

TEST(PngReader, LargeChunksOfASoundFileAreNoReasonToRefuseIt)
{
    // One pixel-data chunk of 18 MB of stored (uncompressed) deflate, and a 20 MB comment before it:
    // the limits against hostile files must pass over the comment and leave the pixels alone.
    const int width = 3000, height = 2000;
    // Holds the data as PNG compresses it: each row is one filter byte and 9000 colour bytes, 9001
    // in all. It is kept as the reference for the pixel checks at the end.
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        for (int x = 0; x < width * 3; ++x)
            rows.push_back(static_cast<std::uint8_t>((x * 7 + y * 13) ^ (x >> 5)));
    }
    // deflatedSize works both ways: it passes the capacity of the buffer to compress2 and comes
    // back as the length really used, hence the resize afterwards. Level 0 stores the data without
    // shrinking it, which is what keeps the chunk large.
    uLongf deflatedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> deflated(deflatedSize);
    ASSERT_EQ(compress2(deflated.data(), &deflatedSize, rows.data(), static_cast<uLong>(rows.size()), 0), Z_OK);
    deflated.resize(deflatedSize);

    std::vector<std::uint8_t> file = test::pngSignature;
    const auto append = [&file](const std::vector<std::uint8_t>& chunk) {
        file.insert(file.end(), chunk.begin(), chunk.end());
    };
    // 0x0BB8 is 3000 and 0x07D0 is 2000, matching width and height above.
    append(test::pngChunk("IHDR", {0, 0, 0x0B, 0xB8, 0, 0, 0x07, 0xD0, 8, PNG_COLOR_TYPE_RGB, 0, 0, 0}));
    // A tEXt chunk is a keyword, a zero byte and the text. The zero ends the keyword, and the
    // resize then fills the text with letters up to 20 MB.
    std::vector<std::uint8_t> comment{'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    comment.resize(20u << 20, 'a');
    append(test::pngChunk("tEXt", comment));
    append(test::pngChunk("IDAT", deflated));
    append(test::pngChunk("IEND", {}));

    const Raster raster = readPng(file);
    ASSERT_EQ(raster.width(), width);
    ASSERT_EQ(raster.height(), height);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1234, 567}, std::pair{width - 1, height - 1}}) {
        // Skips whole rows of 9001 bytes, the filter byte, and three bytes for each pixel to the
        // left: (1234, 567) is at 567 * 9001 + 1 + 3702 = 5107270. The file stores red first and
        // PaletteEntry blue, so the bytes are taken in reverse below.
        const std::uint8_t* pixel =
            &rows[static_cast<std::size_t>(y) * (width * 3 + 1) + 1 + static_cast<std::size_t>(x) * 3];
        EXPECT_EQ(raster.pixelColor(x, y), (PaletteEntry{pixel[2], pixel[1], pixel[0]})) << x << ", " << y;
    }
}

// Keeps what it is sent, and asks to stop once it has `wanted` rows.
class CountingSink : public RowSink {
public:
    explicit CountingSink(int wanted) : wanted_(wanted) {}
    bool stopRequested() const override { return rows >= wanted_; }
    void storeRows(int first, int count, const std::uint8_t*, std::size_t) override
    {
        // Each row must come exactly once and in order, for interlaced files too, so the reader
        // may not send rows anew for each pass. A band may be short only at the end, or the next
        // one would not start on a multiple of bandRows.
        EXPECT_EQ(first, rows);
        EXPECT_EQ(first % bandRows, 0);
        rows += count;
    }
    void advanced(double fraction) override
    {
        EXPECT_GE(fraction, progress);
        progress = fraction;
    }
    int rows = 0;
    double progress = 0;

private:
    int wanted_;
};

TEST(PngReader, SendsBandsInOrderAndStopsWhenAsked)
{
    for (const bool interlaced : {false, true}) {
        const std::vector<std::uint8_t> file = soundFile(interlaced);
        // This sink asks to stop only once the last row has come, and the progress must still
        // reach 1.0.
        CountingSink all(sampleHeight);
        decodePngRows(file, all);
        EXPECT_EQ(all.rows, sampleHeight);
        EXPECT_DOUBLE_EQ(all.progress, 1.0);

        CountingSink oneBand(1);
        decodePngRows(file, oneBand);
        // Wanting a single row still yields a full band, because the request is looked at between
        // bands and not within one. The interlaced file must stop at the same place.
        EXPECT_EQ(oneBand.rows, RowSink::bandRows) << "interlaced: " << interlaced;
        EXPECT_LT(oneBand.progress, 1.0);

        // Wants nothing from the start, so the request has to be seen before the first band is
        // sent.
        CountingSink none(0);
        decodePngRows(file, none);
        EXPECT_EQ(none.rows, 0);
    }
}

} // namespace
} // namespace zorvik
