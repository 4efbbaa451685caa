// A large BMP file's rows read in bands, those in view first: the same raster as a whole read.

#include "formats/bmp/bmp_in_bands.h"
#include "formats/bmp/bmp_reader.h"
#include "document/picture.h"
#include "core/picture_errors.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_bmp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace zorvik {
namespace {

// At 24 bits a row takes 111 bytes and is padded to 112.
constexpr int kWidth = 37;   // rows that need padding
constexpr int kHeight = 150; // a short last band

// Keeps every row sent, and which band came first.
class RasterSink : public RowSink {
public:
    // The raster takes size and format from the bands, so rows can be copied in without
    // conversion.
    RasterSink(const BmpBands& bands) : raster_(bands.width(), bands.height(), bands.format()) {}
    bool stopRequested() const override { return false; }
    // Rows may arrive in any order of bands but each one just once. The copy takes a full raster
    // stride from each source row, so the sender's stride must not be smaller than that.
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        if (firstRow_ < 0)
            firstRow_ = first;
        for (int i = 0; i < count; ++i) {
            EXPECT_FALSE(sent_[static_cast<std::size_t>(first + i)]) << "row " << first + i << " sent twice";
            sent_[static_cast<std::size_t>(first + i)] = true;
            std::memcpy(raster_.scanLine(first + i), rows + stride * static_cast<std::size_t>(i), raster_.stride());
        }
    }
    void advanced(double) override {}
    // Asks for the rows from 100 on until row 100 has arrived, then returns an empty span, which
    // leaves the order of the remaining bands to the reader.
    RowSpan wantedRows() const override { return sent_[static_cast<std::size_t>(wanted_.first)] ? RowSpan{} : wanted_; }

    Raster raster_;
    // Sized by the constant and not by the bands, so this sink fits pictures of up to kHeight
    // rows.
    std::vector<bool> sent_ = std::vector<bool>(kHeight, false);
    RowSpan wanted_{100, 20};
    int firstRow_ = -1;
};

// The multiple of 7 alone repeats every 256 bytes, so rows could look alike and hide a misplaced
// one. The added i / 251 shifts the pattern: byte 0 is 0, while byte 256 is 1.
std::vector<std::uint8_t> pixelsOf(int bytesPerRow)
{
    const int stride = (bytesPerRow + 3) / 4 * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return pixels;
}

struct BandsCase {
    const char* what;
    test::BmpFields fields;
};

// Found by the test framework through its name; without it a failing case would be printed as raw
// bytes.
void PrintTo(const BandsCase& c, std::ostream* out)
{
    *out << c.what;
}

std::vector<BandsCase> bandsCases()
{
    // The pixel bytes are the same for either sign of the height, so the top-down case shows the
    // same rows in reverse order. The defaults describe an uncompressed picture without palette or
    // masks.
    const auto fields = [](std::uint16_t bits, std::int32_t height, std::vector<std::uint8_t> palette = {},
                           std::uint32_t compression = 0, std::vector<std::uint32_t> masks = {}) {
        test::BmpFields f;
        f.width = kWidth;
        f.height = height;
        f.bitCount = bits;
        f.palette = std::move(palette);
        f.compression = compression;
        f.masks = std::move(masks);
        // Rounds the bits of a row up to whole bytes: 37 * 24 bits give 111; the helper adds the
        // padding.
        f.pixels = pixelsOf((kWidth * bits + 7) / 8);
        return f;
    };
    return {
        {"rgb24_bottom_up", fields(24, kHeight)},
        {"rgb24_top_down", fields(24, -kHeight)},
        {"indexed8_full_palette", fields(8, kHeight, test::greyPaletteBytes(256))},
        {"rgb565_bit_fields", fields(16, kHeight, {}, 3, {0xF800, 0x07E0, 0x001F})},
        {"bits32_odd_fields_converted", fields(32, kHeight, {}, 3, {0x3FF00000, 0x000FFC00, 0x000003FF})},
    };
}

class BmpInBandsTest : public ::testing::TestWithParam<BandsCase> {};

TEST_P(BmpInBandsTest, RowsInViewComeFirstAndTheRasterEqualsAWholeRead)
{
    const std::vector<std::uint8_t> bytes = test::makeBmp(GetParam().fields);
    // The whole read is the reference for pixels, format and palette.
    const Raster whole = readBmp(bytes.data(), bytes.size());
    const auto bands = BmpBands::open(std::make_shared<MemorySource>(bytes.data(), bytes.size()));
    ASSERT_NE(bands, nullptr);
    RasterSink sink(*bands);
    ASSERT_TRUE(readBmpInBands(*bands, sink));
    EXPECT_EQ(sink.firstRow_, 96); // the band that holds the first row in view
    ASSERT_EQ(sink.raster_.pixelFormat(), whole.pixelFormat());
    EXPECT_EQ(bands->palette(), whole.palette());
    // Compares just the bytes that hold pixels, for example 111 of the 112 in a 24-bit row, since
    // padding carries no picture.
    for (int y = 0; y < kHeight; ++y)
        EXPECT_EQ(std::memcmp(sink.raster_.scanLine(y), whole.scanLine(y),
                              (kWidth * Raster::bitsPerPixel(whole.pixelFormat()) + 7) / 8),
                  0)
            << "row " << y;
}

// The framework accepts only letters, digits and underscores in these names, which binds the text
// in each case.
INSTANTIATE_TEST_SUITE_P(Formats, BmpInBandsTest, ::testing::ValuesIn(bandsCases()),
                         [](const ::testing::TestParamInfo<BandsCase>& info) { return std::string(info.param.what); });

// Files whose rows must be checked or unpacked as a whole are left to the whole read.
TEST(BmpBandsTest, RleAndShortPalettesAreReadWhole)
{
    test::BmpFields rle;
    rle.width = 4;
    rle.height = 2;
    rle.compression = 1;
    rle.palette = test::greyPaletteBytes(256);
    // Four pixels of 1, end of row, four pixels of 2, end of bitmap: a valid file, so the null
    // result is not due to damage.
    rle.pixels = {4, 1, 0, 0, 4, 2, 0, 1};
    test::BmpFields shortPalette;
    // With 4 colours most byte values have no entry, unlike the 256-colour case above, where every
    // byte is a valid index.
    shortPalette.palette = test::greyPaletteBytes(4);
    shortPalette.pixels = std::vector<std::uint8_t>(8, 1);
    for (const test::BmpFields& fields : {rle, shortPalette}) {
        const std::vector<std::uint8_t> bytes = test::makeBmp(fields);
        EXPECT_EQ(BmpBands::open(std::make_shared<MemorySource>(bytes.data(), bytes.size())), nullptr);
    }
}

// Opened for the background, a large BMP is its size and format at once, rows to come; it is
// never saved without them.
TEST(BmpBandsTest, LargeFileOpensWithoutItsRowsAndIsNotSavedWithoutThem)
{
    testing::TempDir directory;
    const std::string path = directory.file("large.bmp");
    Picture written;
    // 700 * 3 * 600 = 1260000 bytes of pixels, which puts the file above the 1048576 checked
    // below.
    written.assign(Raster(700, 600, PixelFormat::Bits24));
    written.saveToFile(path);
    ASSERT_GT(std::filesystem::file_size(path), std::uintmax_t{1} << 20);

    Picture opened;
    // openFile leaves the rows pending where loadFromFile, used at the end on the same file,
    // returns with none pending.
    opened.openFile(path);
    ASSERT_NE(opened.pendingRows(), nullptr);
    EXPECT_EQ(opened.width(), 700);
    EXPECT_EQ(opened.height(), 600);
    const std::string copy = directory.file("copy.bmp");
    // The save must fail before it creates the target, as the next check shows.
    EXPECT_THROW(opened.saveToFile(copy), Exception);
    EXPECT_FALSE(std::filesystem::exists(copy));

    Picture loaded;
    loaded.loadFromFile(path);
    EXPECT_EQ(loaded.pendingRows(), nullptr);
}

} // namespace
} // namespace zorvik
