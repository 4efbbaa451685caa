/*
 * Exercises JpegImage with small JPEG files held in memory: loading, decoding on demand, replacing
 * the pixels, saving, and the answers given for cut, damaged or oversized input. Loading reads the
 * header, while bitmap() and decodedRaster() do the decoding, so an error can surface at either
 * step and the tests pin down which. The picture's state is the thread through them: original
 * bytes are written back until assign() replaces the raster, after which saving has to encode.
 * Error texts are compared by way of libjpeg's numeric message codes.
 */
#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_image.h"
#include "core/picture_errors.h"

#include "tests/common/test_jpeg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace zorvik {
namespace {

using testing::JpegKind;
using testing::Rgb;

// Quality 95, so that flat areas come back within a few levels of what was encoded.
std::vector<std::uint8_t> encodeTestJpeg(int width, int height, JpegKind kind, bool progressive,
                                         const testing::PixelPattern& colourAt)
{
    return testing::encodeJpeg(width, height, colourAt, {.kind = kind, .progressive = progressive, .quality = 95});
}

// Four flat quarters, so the colours survive compression almost exactly away from the edges.
Rgb quarters(int x, int y)
{
    // The split at 16 lies on the border of JPEG's 8x8 blocks, so no block mixes two quarters. A
    // picture no larger than 16x16 comes out red all over.
    if (y < 16)
        return x < 16 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
    return x < 16 ? Rgb{0, 0, 255} : Rgb{200, 200, 40};
}

// The string serves as a plain byte container, zeros included, so a result can be compared whole
// with the loaded file.
std::string savedBytes(const JpegImage& image)
{
    std::ostringstream out;
    image.saveToStream(out);
    return out.str();
}

// Naming the cause by its jerror.h constant keeps the tests independent of libjpeg's wording.
std::string expectedMessage(int code)
{
    return "JPEG error #" + std::to_string(code);
}

// Compares member by member because the two types list their channels in opposite order:
// PaletteEntry starts with blue, Rgb with red. The bytes are widened to int before subtracting, so
// 250 against 255 gives -5 and a distance of 5, with no wrap-around.
void expectNear(PaletteEntry actual, Rgb expected, int tolerance, const std::string& where)
{
    EXPECT_LE(std::abs(actual.red - expected.red), tolerance) << where;
    EXPECT_LE(std::abs(actual.green - expected.green), tolerance) << where;
    EXPECT_LE(std::abs(actual.blue - expected.blue), tolerance) << where;
}

TEST(JpegImage, LoadReadsTheHeaderOnly)
{
    struct Case {
        JpegKind kind;
        bool progressive;
    };
    for (const Case c : {Case{JpegKind::Colour, false}, Case{JpegKind::Colour, true}, Case{JpegKind::Grey, false},
                         Case{JpegKind::Grey, true}}) {
        JpegImage image;
        image.loadFromMemory(encodeTestJpeg(40, 24, c.kind, c.progressive, quarters));
        // Width and height differ, so a reader that swapped them would be caught.
        EXPECT_EQ(image.width(), 40);
        EXPECT_EQ(image.height(), 24);
        EXPECT_EQ(image.isProgressive(), c.progressive);
        EXPECT_EQ(image.isGrayscale(), c.kind == JpegKind::Grey);
        // Loading must leave the picture unmodified, since that state is what lets saving return
        // the original bytes.
        EXPECT_FALSE(image.modified());
        EXPECT_FALSE(image.empty());
    }
}

TEST(JpegImage, ColourDecodesToBgr24AndGreyTo8BitsWithGreyPalette)
{
    JpegImage colour;
    colour.loadFromMemory(encodeTestJpeg(32, 32, JpegKind::Colour, false, quarters));
    const Raster& bgr = colour.bitmap();
    ASSERT_EQ(bgr.pixelFormat(), PixelFormat::Bits24);
    // The samples lie at least 11 pixels from the split at 16, far enough that the blur along the
    // colour edges does not reach them.
    expectNear(bgr.pixelColor(4, 4), {255, 0, 0}, 6, "red quarter");
    expectNear(bgr.pixelColor(27, 4), {0, 255, 0}, 6, "green quarter");
    expectNear(bgr.pixelColor(4, 27), {0, 0, 255}, 6, "blue quarter");
    // Pixel 4 starts at byte 3 * 4 = 12, so byte 14 holds its red.
    EXPECT_EQ(bgr.scanLine(4)[3 * 4 + 2], bgr.pixelColor(4, 4).red); // byte order B, G, R

    JpegImage grey;
    // Green alone carries the value, and the checks below expect it back as the grey level. A luma
    // weighting would turn 30 into about 18, well outside the tolerance of 3.
    grey.loadFromMemory(encodeTestJpeg(32, 32, JpegKind::Grey, false, [](int x, int) {
        return Rgb{0, static_cast<std::uint8_t>(x < 16 ? 30 : 220), 0};
    }));
    const Raster& eight = grey.bitmap();
    ASSERT_EQ(eight.pixelFormat(), PixelFormat::Bits8);
    // With the plain 256-step ramp a stored index is the grey level itself, which is why the next
    // checks can read scan line bytes directly.
    EXPECT_EQ(eight.palette(), Raster::greyPalette(256));
    EXPECT_NEAR(eight.scanLine(10)[4], 30, 3);
    EXPECT_NEAR(eight.scanLine(10)[28], 220, 3);
}

TEST(JpegImage, AdobeCmykShowsItsColours)
{
    JpegImage image;
    image.loadFromMemory(encodeTestJpeg(32, 32, JpegKind::Cmyk, false, quarters));
    const Raster& bgr = image.bitmap();
    ASSERT_EQ(bgr.pixelFormat(), PixelFormat::Bits24);
    // Adobe files store the four inks inverted. If that were missed, red, which needs full magenta
    // and yellow but no cyan, would come out as a quite different colour and not merely a few
    // levels off.
    expectNear(bgr.pixelColor(4, 4), {255, 0, 0}, 8, "red quarter");
    expectNear(bgr.pixelColor(27, 27), {200, 200, 40}, 8, "olive quarter");
}

TEST(JpegImage, UnchangedPictureSavesTheLoadedBytes)
{
    // Neither 33 nor 17 is a multiple of 8, so the edge blocks are partly filled. The comparison
    // below is byte for byte: JPEG is lossy, and a picture encoded again would hardly match it.
    const std::vector<std::uint8_t> bytes = encodeTestJpeg(33, 17, JpegKind::Colour, true, quarters);
    JpegImage image;
    image.loadFromMemory(bytes);
    image.bitmap(); // decoding is not a change
    EXPECT_EQ(savedBytes(image), std::string(bytes.begin(), bytes.end()));
}

TEST(JpegImage, AssignedRasterIsEncodedAnewProgressiveExactlyWhenTheSourceWas)
{
    for (bool progressive : {false, true}) {
        JpegImage image;
        image.loadFromMemory(encodeTestJpeg(32, 32, JpegKind::Colour, progressive, quarters));
        Raster raster;
        // The pixels travel out to a separate raster and straight back in. Nothing in them
        // changes, yet assign() by itself must mark the picture as modified.
        image.assignTo(raster);
        image.assign(raster);
        EXPECT_TRUE(image.modified());
        // The loaded bytes no longer count as the picture once a raster is assigned, so keeping
        // them would risk saving the old file.
        EXPECT_TRUE(image.data().empty());

        const std::string saved = savedBytes(image);
        JpegImage reloaded;
        reloaded.loadFromMemory(std::vector<std::uint8_t>(saved.begin(), saved.end()));
        EXPECT_EQ(reloaded.isProgressive(), progressive);
        EXPECT_FALSE(reloaded.isGrayscale());
        // The tolerance is 8 here instead of 6, as the pixels have been through two lossy
        // encodings.
        expectNear(reloaded.bitmap().pixelColor(4, 27), {0, 0, 255}, 8, "blue quarter after re-encoding");
    }
}

TEST(JpegImage, AssignedGreyRasterIsSavedWithThreeComponents)
{
    JpegImage image;
    image.loadFromMemory(encodeTestJpeg(16, 16, JpegKind::Grey, false, quarters));
    // The raster assigned is the 8-bit grey one just decoded. That the source had a single
    // component does not carry over to the saved file, whereas its progressive setting does in the
    // test above.
    image.assign(image.bitmap());
    const std::string saved = savedBytes(image);
    // The question is settled by the component count in the header, so no pixels are decoded.
    const JpegHeader header = readJpegHeader(reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size());
    EXPECT_FALSE(header.grayscale);
    EXPECT_EQ(header.width, 16);
}

TEST(JpegImage, TruncatedFileDecodesWhatIsThereWithoutThrowing)
{
    for (bool progressive : {false, true}) {
        std::vector<std::uint8_t> bytes = encodeTestJpeg(64, 64, JpegKind::Colour, progressive, quarters);
        const long scan = testing::findMarker(bytes, 0xDA);
        // findMarker returns -1 when the marker is absent; stopping here keeps that value out of
        // the size arithmetic below.
        ASSERT_GT(scan, 0);
        // Keeps all that precedes the first scan and half of the rest. With the marker at 600 in a
        // file of 1000 bytes, 600 + 400 / 2 = 800 bytes remain, so the header still loads and the
        // loss falls in the image data.
        bytes.resize(static_cast<std::size_t>(scan) + (bytes.size() - static_cast<std::size_t>(scan)) / 2);
        JpegImage image;
        image.loadFromMemory(bytes);
        const Raster* raster = image.decodedRaster();
        // A null pointer is how decodedRaster() answers after a failed decode, so the test has to
        // stop before the raster is read.
        ASSERT_NE(raster, nullptr) << progressive;
        EXPECT_FALSE(image.decodeFailed());
        // A baseline file keeps its top rows; a progressive one has at least its coarse first scans.
        expectNear(raster->pixelColor(4, 4), {255, 0, 0}, progressive ? 40 : 6, "top left");
    }
}

// Wherever a file stops after its first scan began (inside scan data, inside the tables between two
// scans, inside a marker), the picture shows what arrived.
TEST(JpegImage, ProgressiveFileCutAnywhereAfterTheFirstScanStillDecodes)
{
    const std::vector<std::uint8_t> whole = encodeTestJpeg(40, 40, JpegKind::Colour, true, quarters);
    const long firstScan = testing::findMarker(whole, 0xDA);
    ASSERT_GT(firstScan, 0);
    // The first scan's header takes 14 bytes with three components, so the offset of 20 starts the
    // cuts just inside its data. The step of 7 then lets them fall at varying places in scans,
    // tables and markers.
    for (std::size_t cut = static_cast<std::size_t>(firstScan) + 20; cut < whole.size(); cut += 7) {
        JpegImage image;
        image.loadFromMemory(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NO_THROW(image.bitmap()) << "cut at " << cut << " of " << whole.size();
        // Decoding without an error must not hide the loss. Even a cut one byte short of the whole
        // file splits the two-byte end marker, so this holds for the full range of cuts.
        EXPECT_TRUE(image.incomplete()) << "cut at " << cut << " of " << whole.size();
    }
}

TEST(JpegImage, TellsWhetherTheFileStopsBeforeItsEnd)
{
    const std::vector<std::uint8_t> whole = encodeTestJpeg(24, 24, JpegKind::Colour, false, quarters);
    // One image takes all the loads in turn, so each load also has to reset what the previous one
    // found out about completeness.
    JpegImage image;
    image.loadFromMemory(whole);
    EXPECT_FALSE(image.incomplete());
    // Bytes trailing the end of the picture do not make it incomplete.
    std::vector<std::uint8_t> trailed = whole;
    // The junk ends in 0xFF, the byte that opens a marker. A check that looked just at the last
    // two bytes of the file would take this picture for a cut one.
    trailed.insert(trailed.end(), {0x00, 0x12, 0xFF});
    image.loadFromMemory(trailed);
    EXPECT_FALSE(image.incomplete());
    // Without its end marker, or cut inside the scan, it is.
    image.loadFromMemory(std::vector<std::uint8_t>(whole.begin(), whole.end() - 2));
    EXPECT_TRUE(image.incomplete());
    image.loadFromMemory(std::vector<std::uint8_t>(whole.begin(), whole.end() - 40));
    EXPECT_TRUE(image.incomplete());
    // An edited picture is a whole picture again.
    image.assign(image.bitmap());
    EXPECT_FALSE(image.incomplete());
}

TEST(JpegImage, BrokenHeadersGiveTheLibraryMessageNumber)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        int code;
    };
    // No bytes at all, the opening of a BMP file, and a start marker followed at once by the end
    // marker, which is well formed but holds no picture.
    const Case cases[] = {
        {{}, JERR_INPUT_EMPTY},
        {{'B', 'M', 0, 0, 0, 0}, JERR_NO_SOI},
        {{0xFF, 0xD8, 0xFF, 0xD9}, JERR_NO_IMAGE},
    };
    for (const Case& c : cases) {
        JpegImage image;
        try {
            image.loadFromMemory(c.bytes);
            ADD_FAILURE() << "no error for " << c.code;
        } catch (const JpegError& error) {
            EXPECT_EQ(error.message(), expectedMessage(c.code));
        }
        // A load that throws must leave a fresh image as it was, with nothing half read.
        EXPECT_TRUE(image.empty());
    }
}

TEST(JpegImage, FailedLoadKeepsThePreviousPicture)
{
    JpegImage image;
    image.loadFromMemory(encodeTestJpeg(8, 8, JpegKind::Colour, false, quarters));
    EXPECT_THROW(image.loadFromMemory({1, 2, 3}), JpegError);
    EXPECT_EQ(image.width(), 8);
    // Matching dimensions alone would not prove much: the old picture must still decode, so its
    // bytes have to survive the failed load as well.
    EXPECT_NO_THROW(image.bitmap());
}

// Damage behind the header is met only when the picture is first decoded; it is reported once to
// the painter, and every command that needs the pixels gets the same error without a new attempt.
TEST(JpegImage, DecodingErrorIsRememberedNotRetried)
{
    std::vector<std::uint8_t> bytes = encodeTestJpeg(32, 32, JpegKind::Colour, true, quarters);
    const long secondScan = testing::findMarker(bytes, 0xDA, 1);
    ASSERT_GT(secondScan, 0);
    // A scan header holds the marker (2 bytes), the length (2), the component count at offset 4,
    // two bytes for each component, and then the spectral start. For a scan of one component that
    // last byte is at offset 5 + 2 = 7.
    const int components = bytes[static_cast<std::size_t>(secondScan) + 4];
    bytes[static_cast<std::size_t>(secondScan) + 5 + 2 * components] = 70; // spectral start past 63

    JpegImage image;
    image.loadFromMemory(bytes);
    try {
        image.decodedRaster();
        ADD_FAILURE() << "the first attempt must report the error";
    } catch (const JpegError& error) {
        EXPECT_EQ(error.message(), expectedMessage(JERR_BAD_PROGRESSION));
    }
    EXPECT_TRUE(image.decodeFailed());
    // After the first exception decodedRaster() answers null, while bitmap() keeps throwing. Code
    // that draws can go on without a picture; code that needs pixels cannot overlook the error.
    EXPECT_EQ(image.decodedRaster(), nullptr);
    EXPECT_THROW(image.bitmap(), JpegError);
    EXPECT_EQ(savedBytes(image), std::string(bytes.begin(), bytes.end())); // the file itself is kept
}

// libjpeg only warns about repeated scans. Over a small picture even twelve hundred of them are
// little work: every one is read, and the picture is whole.
TEST(JpegImage, ThousandsOfScansOverASmallPictureAreAllRead)
{
    const std::vector<std::uint8_t> bytes = encodeTestJpeg(16, 16, JpegKind::Colour, true, quarters);
    // The third argument counts from zero, so 9 asks for the tenth scan. The assertion that index
    // 10 is absent confirms it is the last one.
    const long lastScan = testing::findMarker(bytes, 0xDA, 9); // jpeg_simple_progression writes 10 scans
    const long end = testing::findMarker(bytes, 0xD9);
    ASSERT_GT(lastScan, 0);
    ASSERT_EQ(testing::findMarker(bytes, 0xDA, 10), -1);
    // Everything up to the end marker is kept and the last scan is appended again and again. The
    // copied span starts at the scan marker and leaves out tables ahead of it; those stay in force
    // once read. The end marker goes back on only after the final copy.
    std::vector<std::uint8_t> repeated(bytes.begin(), bytes.begin() + end);
    for (int i = 0; i < 1200; ++i)
        repeated.insert(repeated.end(), bytes.begin() + lastScan, bytes.begin() + end);
    repeated.insert(repeated.end(), {0xFF, 0xD9});

    JpegImage image;
    image.loadFromMemory(repeated);
    EXPECT_EQ(image.bitmap().width(), 16);
    EXPECT_FALSE(image.incomplete());
}

TEST(JpegImage, HeaderAskingForTooMuchMemoryIsRefused)
{
    std::vector<std::uint8_t> bytes = encodeTestJpeg(8, 8, JpegKind::Colour, false, quarters);
    const long frame = testing::findMarker(bytes, 0xC0);
    ASSERT_GT(frame, 0);
    // In the frame header the height is at offset 5 and the width at 7, high byte first: 0xFDE8 is
    // 65000. That is still a size libjpeg accepts, so the refusal has to come from the memory
    // estimate, about 12.7 GB at three bytes a pixel, and it must come while loading.
    for (int i : {5, 7}) { // height, then width: 65000 each
        bytes[static_cast<std::size_t>(frame + i)] = 0xFD;
        bytes[static_cast<std::size_t>(frame + i + 1)] = 0xE8;
    }
    JpegImage image;
    EXPECT_THROW(image.loadFromMemory(bytes), OutOfMemoryError);
}

} // namespace
} // namespace zorvik
