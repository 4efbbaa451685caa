// What a picture is counted for in the memory for pictures, from its header alone, is what it
// takes once shown at every zoom: its raster and every reduced copy made of it.

#include "document/picture.h"
#include "document/picture_memory.h"
#include "render/reduced_copies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvik {
namespace {

struct CountedCase {
    const char* what;
    int width;
    int height;
    PixelFormat format;
    std::vector<PaletteEntry> palette; // empty: the format's grey ramp
};

TEST(PictureMemory, CountsTheRasterWithEveryReducedCopyItWillHave)
{
    const std::vector<PaletteEntry> colours = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {9, 9, 9}};
    const CountedCase cases[] = {
        {"bilevel strip", 2769, 2281, PixelFormat::Bits1, {}},
        {"bilevel odd sizes", 333, 1001, PixelFormat::Bits1, {}},
        {"coloured bilevel", 640, 480, PixelFormat::Bits1, {{255, 255, 255}, {0, 0, 200}}},
        {"grey", 1000, 3001, PixelFormat::Bits8, {}},
        {"palette of colours", 517, 999, PixelFormat::Bits4, colours},
        {"565 words", 301, 203, PixelFormat::Bits16, {}},
        {"colour", 2769, 1141, PixelFormat::Bits24, {}},
        {"colour with a spare byte", 127, 4099, PixelFormat::Bits32, {}},
        {"one pixel", 1, 1, PixelFormat::Bits24, {}},
    };
    for (const CountedCase& c : cases) {
        Raster raster(c.width, c.height, c.format);
        if (!c.palette.empty())
            raster.setPalette(c.palette);
        ReducedCopies copies;
        copies.level(raster, 64);
        Picture picture;
        picture.assign(raster);
        const PictureShape shape = shapeOf(picture);
        EXPECT_EQ(pictureBytes(shape), raster.byteSize()) << c.what;
        EXPECT_EQ(pictureBytesWithCopies(shape), raster.byteSize() + copies.byteSize()) << c.what;
    }
}

TEST(PictureMemory, EachHolderMayTakeWhatTheOthersLeave)
{
    PicturesMemory memory(100);
    memory.hold(1, 30);
    memory.hold(2, 50);
    EXPECT_EQ(memory.freeFor(3), 20u);
    // A holder's own share is what its next picture replaces.
    EXPECT_EQ(memory.freeFor(1), 50u);
    memory.hold(2, 0);
    EXPECT_EQ(memory.freeFor(3), 70u);
    memory.hold(1, 120);
    EXPECT_EQ(memory.freeFor(3), 0u);
}

} // namespace
} // namespace zorvik
