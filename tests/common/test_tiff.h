/*
 * Writes TIFF pages from a description and decodes TIFF files into plain RGB to compare with.
 * makeTiff passes each page to writePage, which sets the tags, then asks packedRow for the samples
 * row by row and gives them to libtiff as strips or tiles. libtiff works on a real file here, so
 * the result is made in a temporary directory and read back as bytes. referenceTiff takes the path
 * of a file instead. Failed writes and reads that libtiff reports are thrown as exceptions.
 */
#pragma once
// TIFF files made in the tests through libtiff, of every kind a page can be, and what they show
// decoded by libtiff's own colour reader, composed over white.

#include "tests/common/temp_dir.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvik::testing {

struct TiffPageFields {
    int width = 13;
    int height = 37;
    std::uint16_t bits = 8;
    std::uint16_t samples = 1;
    std::uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    std::uint16_t compression = COMPRESSION_NONE;
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    std::uint16_t orientation = ORIENTATION_TOPLEFT;
    std::uint16_t fillOrder = FILLORDER_MSB2LSB;
    std::uint16_t extraSample = 0; // EXTRASAMPLE_ASSOCALPHA or _UNASSALPHA for a last alpha sample
    int rowsPerStrip = 5;          // 0: one strip
    int tileWidth = 0;             // tiles instead of strips when not 0 (a multiple of 16)
    int tileLength = 0;
    float xResolution = 0;
    float yResolution = 0;
    std::vector<std::uint16_t> colourMap; // red, then green, then blue: 3 << bits values
    // The value of sample `s` of pixel (x, y), within the bits per sample.
    std::function<std::uint32_t(int x, int y, int s)> sample = [](int x, int y, int s) {
        // Values may outgrow the sample size, as putSample keeps only the low bits: pixel (12, 36)
        // gives 84 + 468 = 552, stored as 40 in 8 bits.
        return static_cast<std::uint32_t>(x * 7 + y * 13 + s * 71);
    };
};

namespace tiff_detail {

inline void putSample(std::vector<std::uint8_t>& row, int index, int bits, std::uint32_t value)
{
    const std::uint32_t largest = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    value &= largest;
    // libtiff takes 16-bit samples in the machine's own byte order, so the value is copied as it
    // lies in memory.
    if (bits == 16) {
        const std::uint16_t v = static_cast<std::uint16_t>(value);
        std::memcpy(row.data() + 2 * index, &v, 2);
    } else if (bits == 8) {
        row[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
    } else {
        // Samples of 1, 2 or 4 bits fill each byte from its high end. With 2 bits, index 5 starts
        // at bit 10: byte 1, shifted left by 8 - 2 - 2 = 4. The OR keeps the neighbours already
        // stored and relies on the row starting as zeros.
        const int bit = index * bits;
        row[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(value << (8 - bits - bit % 8));
    }
}

// The samples of row `y` from `left`, `count` pixels wide: all samples of a pixel together, or
// only sample `plane` with separate planes.
inline std::vector<std::uint8_t> packedRow(const TiffPageFields& fields, int y, int left, int count, int plane)
{
    const int perPixel = fields.planar == PLANARCONFIG_CONTIG ? fields.samples : 1;
    // The bit count is rounded up to whole bytes, with 4 more to spare: 13 one-bit pixels take 2 +
    // 4 = 6 bytes.
    std::vector<std::uint8_t> row((static_cast<std::size_t>(count) * perPixel * fields.bits + 7) / 8 + 4, 0);
    for (int x = 0; x < count; ++x)
        for (int s = 0; s < perPixel; ++s) {
            const int sample = fields.planar == PLANARCONFIG_CONTIG ? s : plane;
            // Tiles can reach past the right and bottom edges. Those pixels are stored as 0 and
            // `sample` is not called for them, so it only ever sees coordinates inside the
            // picture.
            const std::uint32_t value =
                left + x < fields.width && y < fields.height ? fields.sample(left + x, y, sample) : 0;
            putSample(row, x * perPixel + s, fields.bits, value);
        }
    return row;
}

// Sets every tag before any pixel data, since libtiff derives the strip or tile layout from them
// and refuses to change it once writing has begun. `page` counts from 0.
inline void writePage(TIFF* tiff, const TiffPageFields& fields, int page, int pages)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, fields.width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, fields.height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, fields.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, fields.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, fields.photometric);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, fields.compression);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, fields.planar);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, fields.orientation);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, fields.fillOrder);
    if (pages > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, page, pages);
    }
    if (fields.extraSample) {
        const std::uint16_t extra[] = {fields.extraSample};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // xResolution decides for both directions: when it is 0, yResolution is left out too.
    if (fields.xResolution > 0) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, fields.xResolution);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, fields.yResolution);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    // libtiff reads 1 << bits values from each of the three pointers, so the bits per sample must
    // be set by now. With 4 bits, green starts at value 16 and blue at 32.
    if (!fields.colourMap.empty())
        TIFFSetField(tiff, TIFFTAG_COLORMAP, fields.colourMap.data(), fields.colourMap.data() + (1 << fields.bits),
                     fields.colourMap.data() + 2 * (1 << fields.bits));
    // This tag belongs to the JPEG codec and is known to libtiff only after the compression has
    // been set. The highest quality keeps the loss small.
    if (fields.compression == COMPRESSION_JPEG)
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 100);
    // With separate planes, each sample is written as a whole picture of its own.
    const int planes = fields.planar == PLANARCONFIG_CONTIG ? 1 : fields.samples;
    if (fields.tileWidth) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, fields.tileWidth);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, fields.tileLength);
        // Both sizes come from the tags set above, so they can only be asked for after the tile
        // width and length.
        std::vector<std::uint8_t> tile(static_cast<std::size_t>(TIFFTileSize(tiff)));
        const std::size_t rowBytes = static_cast<std::size_t>(TIFFTileRowSize(tiff));
        // The default 13 x 37 page in 16 x 16 tiles takes three tiles, at rows 0, 16 and 32;
        // columns 13 to 15 and rows 37 to 47 are filler.
        for (int plane = 0; plane < planes; ++plane)
            for (int top = 0; top < fields.height; top += fields.tileLength)
                for (int left = 0; left < fields.width; left += fields.tileWidth) {
                    std::fill(tile.begin(), tile.end(), 0);
                    for (int r = 0; r < fields.tileLength; ++r) {
                        const std::vector<std::uint8_t> row = packedRow(fields, top + r, left, fields.tileWidth, plane);
                        std::memcpy(tile.data() + r * rowBytes, row.data(), rowBytes);
                    }
                    if (TIFFWriteTile(tiff, tile.data(), left, top, 0, static_cast<std::uint16_t>(plane)) < 0)
                        throw std::runtime_error("TIFFWriteTile failed");
                }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, fields.rowsPerStrip ? fields.rowsPerStrip : fields.height);
        // Rows go in order, one plane after the other, because libtiff cannot jump about inside a
        // compressed strip. At 5 rows a strip, 37 rows make 8 strips, the last holding 2.
        for (int plane = 0; plane < planes; ++plane)
            for (int y = 0; y < fields.height; ++y) {
                std::vector<std::uint8_t> row = packedRow(fields, y, 0, fields.width, plane);
                if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y),
                                      static_cast<std::uint16_t>(plane)) < 0)
                    throw std::runtime_error("TIFFWriteScanline failed");
            }
    }
    // Ends this page and resets the tags, so the next call starts from libtiff's defaults.
    if (!TIFFWriteDirectory(tiff))
        throw std::runtime_error("TIFFWriteDirectory failed");
}

} // namespace tiff_detail

inline std::vector<std::uint8_t> makeTiff(const std::vector<TiffPageFields>& pages)
{
    TempDir folder;
    const std::string path = folder.file("made.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    if (!tiff)
        throw std::runtime_error("TIFFOpen failed");
    for (std::size_t i = 0; i < pages.size(); ++i)
        tiff_detail::writePage(tiff, pages[i], static_cast<int>(i), static_cast<int>(pages.size()));
    // Closing flushes the file, so it must come before the reading. The bytes are in memory before
    // `folder` deletes the file.
    TIFFClose(tiff);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> makeTiff(const TiffPageFields& page)
{
    return makeTiff(std::vector{page});
}

struct TiffReference {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // three bytes a pixel, rows top first
};

// Page `page` as libtiff's own colour reader shows it, top row first, composed over white.
inline TiffReference referenceTiff(const std::string& path, int page = 0)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff || !TIFFSetDirectory(tiff, static_cast<tdir_t>(page)))
        throw std::runtime_error("cannot open " + path);
    TiffReference reference;
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // The size is the stored one; width and height are not swapped for an orientation that turns
    // the page on its side.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // The top-left orientation is asked for because libtiff's plain RGBA call puts the bottom row
    // first. The final 1 makes it stop at the first error rather than return a partly decoded
    // picture.
    const bool read = TIFFReadRGBAImageOriented(tiff, width, height, pixels.data(), ORIENTATION_TOPLEFT, 1);
    TIFFClose(tiff);
    if (!read)
        throw std::runtime_error("libtiff cannot read " + path);
    reference.width = static_cast<int>(width);
    reference.height = static_cast<int>(height);
    for (std::uint32_t pixel : pixels) {
        // libtiff returns colours already multiplied by alpha, so white only has to fill the
        // remainder. Half-transparent red with R = 128, G = 0 and A = 128 adds 127 and becomes
        // 255, 127, 127; an opaque pixel adds nothing. The sum fits a byte as long as no colour
        // exceeds its alpha.
        const unsigned white = 255 - TIFFGetA(pixel);
        reference.rgb.push_back(static_cast<std::uint8_t>(TIFFGetR(pixel) + white));
        reference.rgb.push_back(static_cast<std::uint8_t>(TIFFGetG(pixel) + white));
        reference.rgb.push_back(static_cast<std::uint8_t>(TIFFGetB(pixel) + white));
    }
    return reference;
}

} // namespace zorvik::testing
