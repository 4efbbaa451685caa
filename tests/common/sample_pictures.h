/*
 * Builds picture files in memory from one deterministic pattern, so a test can make the same
 * picture again at whatever size it needs. A hash of pixel position and salt supplies pixels,
 * palettes and colour maps alike. Helpers for each file format pack those values into fields or
 * options and hand them to the BMP, JPEG, TIFF and PNG builders of the included test headers. The
 * table at the end binds each helper to one set of settings, and nothing is encoded until an
 * entry's function is called with a width and a height.
 */
#pragma once
// One small picture file for every pixel format the program reads, made on the spot with busy
// content (runs of one colour of varying length, so run-length data has both kinds of run), at any
// size. Each knows how to decode itself without the program's window, for comparison.

#include "tests/common/test_bmp.h"
#include "tests/common/test_jpeg.h"
#include "tests/common/test_png.h"
#include "tests/common/test_tiff.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorvik::testing {

// A value that looks random but is the same for the same (x, y); neighbours along a row share
// it for 1 to 5 pixels depending on the row.
inline std::uint32_t busyValue(int x, int y, std::uint32_t salt = 0)
{
    // The division makes the runs: in row 3 the divisor is 4, so x = 4 to 7 all give 1 and share a
    // value, while in rows 0, 5, 10 every pixel has its own. Multiplication binds tighter than the
    // exclusive or, and unsigned overflow simply wraps. The shifts and the odd multiplier lose
    // nothing, so two runs in a row never hash to the same 32-bit value, though they can agree
    // once cut down to a few bits.
    std::uint32_t v =
        static_cast<std::uint32_t>(x / (1 + y % 5)) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u ^ salt;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 12;
    return v;
}

// The two names are plain pointers and must outlive the entry; string literals do. The size is
// left to the caller, so one entry serves small and large pictures alike.
struct SamplePicture {
    const char* name;      // names the case in test reports
    const char* extension; // of the file the program opens
    // The file's bytes for a picture of this size.
    std::function<std::vector<std::uint8_t>(int width, int height)> make;
};

namespace sample_detail {

// Four bytes an entry, as BMP palettes have them, the last one zero. Row 0 of the pattern has runs
// of one, so neighbouring entries do not share a value.
inline std::vector<std::uint8_t> paletteBytes(int entries, std::uint32_t salt)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < entries; ++i) {
        const std::uint32_t v = busyValue(i, 0, salt);
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                                   static_cast<std::uint8_t>(v >> 16), 0});
    }
    return bytes;
}

// The palette index of pixel (x, y) among `entries`.
inline int busyIndex(int x, int y, int entries)
{
    // Different runs can fall on the same index, above all with few entries, so a run of equal
    // indices may be longer than five pixels.
    return static_cast<int>(busyValue(x, y, 77) % static_cast<std::uint32_t>(entries));
}

// Rows bottom-up (or top-down), each padded to 4 bytes; `pixel` writes pixel x of row y at `out`.
inline std::vector<std::uint8_t> packedRows(int width, int height, int bits, bool topDown,
                                            const std::function<void(std::uint8_t* row, int x, int y)>& pixel)
{
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
    // The zeros matter: indexed pixels are merged in with a bitwise or, and padding and the spare
    // byte of 32-bit pixels are never written.
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // The callback gets y counted from the top of the picture either way; only the place in
        // memory changes. Bottom-up, row 0 is stored last.
        std::uint8_t* row = rows.data() + stride * static_cast<std::size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x)
            pixel(row, x, y);
    }
    return rows;
}

// For depths of 1, 4 and 8 bits, where a pixel never straddles two bytes.
inline std::vector<std::uint8_t> indexedBmp(int width, int height, int bits)
{
    const int entries = 1 << bits;
    test::BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = static_cast<std::uint16_t>(bits);
    fields.palette = paletteBytes(entries, static_cast<std::uint32_t>(bits));
    fields.pixels = packedRows(width, height, bits, false, [&](std::uint8_t* row, int x, int y) {
        const int index = busyIndex(x, y, entries);
        const int bit = x * bits;
        // The leftmost pixel takes the highest bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0;
        // at 1 bit, x = 10 lands in byte 1, shifted by 8 - 1 - 2 = 5.
        row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | index << (8 - bits - bit % 8));
    });
    return test::makeBmp(fields);
}

inline std::vector<std::uint8_t> directBmp(int width, int height, int bits, bool topDown)
{
    test::BmpFields fields;
    fields.width = width;
    // A negative height is how a BMP says its rows run from the top; it has to agree with the
    // order given to packedRows.
    fields.height = topDown ? -height : height;
    fields.bitCount = static_cast<std::uint16_t>(bits);
    fields.pixels = packedRows(width, height, bits, topDown, [&](std::uint8_t* row, int x, int y) {
        const std::uint32_t v = busyValue(x, y, 5);
        if (bits == 16) { // 5-5-5
            // Fifteen bits hold the colour; the top bit stays clear. The word is stored low byte
            // first.
            const auto word = static_cast<std::uint16_t>(v & 0x7FFF);
            row[2 * x] = static_cast<std::uint8_t>(word);
            row[2 * x + 1] = static_cast<std::uint8_t>(word >> 8);
            return;
        }
        // The step is 3 or 4 bytes, but three are written, so the fourth byte of a 32-bit pixel
        // stays 0.
        const int bytes = bits / 8;
        for (int c = 0; c < 3; ++c)
            row[bytes * x + c] = static_cast<std::uint8_t>(v >> (8 * c));
    });
    return test::makeBmp(fields);
}

// Run-length data: runs of one index as encoded runs, stretches of differing ones (three or
// more) in absolute mode, each row ended by an end-of-line mark, rows from the bottom.
inline std::vector<std::uint8_t> rleBmp(int width, int height, int bits)
{
    const int entries = 1 << bits;
    std::vector<std::uint8_t> data;
    for (int y = height - 1; y >= 0; --y) {
        int x = 0;
        while (x < width) {
            int run = 1;
            // Compares indices, not hash values, so neighbouring runs that share an index merge.
            // The count has to fit in one byte, hence 255.
            while (x + run < width && run < 255 && busyIndex(x + run, y, entries) == busyIndex(x, y, entries))
                ++run;
            if (run >= 2) {
                const int index = busyIndex(x, y, entries);
                // At 4 bits the byte holds two pixels that alternate, so both halves carry the
                // same index: five pixels of index 6 become 05 66.
                data.insert(data.end(), {static_cast<std::uint8_t>(run),
                                         static_cast<std::uint8_t>(bits == 8 ? index : index << 4 | index)});
                x += run;
                continue;
            }
            // Differing pixels up to the next run of two.
            int literal = 1;
            // Takes the next pixel only if it is the last of the row or differs from the one after
            // it, so a pair is left whole for an encoded run. Indices 1 2 4 3 3 give a stretch of
            // 3 and then a run of 2.
            while (x + literal < width && literal < 254 &&
                   (x + literal + 1 >= width ||
                    busyIndex(x + literal, y, entries) != busyIndex(x + literal + 1, y, entries)))
                ++literal;
            // After a zero byte, the counts 0, 1 and 2 are escape codes, so a stretch this short
            // cannot be written in absolute mode. One pixel goes out as a run of one and the
            // search starts again at the next.
            if (literal < 3) {
                data.insert(data.end(), {1, static_cast<std::uint8_t>(bits == 8 ? busyIndex(x, y, entries)
                                                                                : busyIndex(x, y, entries) << 4)});
                ++x;
                continue;
            }
            data.insert(data.end(), {0, static_cast<std::uint8_t>(literal)});
            std::vector<std::uint8_t> packed;
            for (int i = 0; i < literal; ++i) {
                const int index = busyIndex(x + i, y, entries);
                if (bits == 8)
                    packed.push_back(static_cast<std::uint8_t>(index));
                else if (i % 2 == 0)
                    packed.push_back(static_cast<std::uint8_t>(index << 4));
                else
                    packed.back() = static_cast<std::uint8_t>(packed.back() | index);
            }
            // Absolute data must fill whole 16-bit words, or the reader would take the next code
            // from the wrong byte. Five pixels at 4 bits pack into 3 bytes and get a fourth; at 8
            // bits every odd count is padded.
            if (packed.size() % 2)
                packed.push_back(0);
            data.insert(data.end(), packed.begin(), packed.end());
            x += literal;
        }
        data.insert(data.end(), {0, 0});
    }
    // End of bitmap, following the end-of-line mark of the top row.
    data.insert(data.end(), {0, 1});
    test::BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = static_cast<std::uint16_t>(bits);
    fields.compression = bits == 8 ? 1u : 2u;
    // The added 100 gives a different palette from the uncompressed file of the same depth.
    fields.palette = paletteBytes(entries, static_cast<std::uint32_t>(bits) + 100);
    fields.pixels = std::move(data);
    return test::makeBmp(fields);
}

// All three channels come from one value, so they change together at the edges of a run.
inline PixelPattern busyColours()
{
    return [](int x, int y) {
        const std::uint32_t v = busyValue(x, y, 9);
        return Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16)};
    };
}

inline std::function<std::vector<std::uint8_t>(int, int)> jpeg(JpegOptions options)
{
    options.quality = 95;
    // Captured by copy, since the returned function is called long after this one has returned.
    return [options](int width, int height) { return encodeJpeg(width, height, busyColours(), options); };
}

// A TIFF page of busy samples; `change` sets its kind.
inline std::function<std::vector<std::uint8_t>(int, int)> tiff(std::function<void(TiffPageFields&)> change)
{
    // The order counts: the strip height is a default that `change` may replace, size and samples
    // are set after it and cannot be, and the colour map waits until the kind and depth are known.
    return [change](int width, int height) {
        TiffPageFields fields;
        fields.rowsPerStrip = 16;
        change(fields);
        fields.width = width;
        fields.height = height;
        fields.sample = [](int x, int y, int s) { return busyValue(x, y, 31 + static_cast<std::uint32_t>(s)); };
        if (fields.photometric == PHOTOMETRIC_PALETTE) {
            const int entries = 1 << fields.bits;
            // Three 16-bit values for each of the 2^bits entries.
            fields.colourMap.resize(3 * static_cast<std::size_t>(entries));
            for (std::size_t i = 0; i < fields.colourMap.size(); ++i)
                fields.colourMap[i] = static_cast<std::uint16_t>(busyValue(static_cast<int>(i), 1, 3) & 0xFFFF);
        }
        return makeTiff(fields);
    };
}

// A PNG picture of busy samples, made by libpng's own writer; `fields` sets its kind.
inline std::function<std::vector<std::uint8_t>(int, int)> png(test::PngFields kind)
{
    return [kind](int width, int height) {
        test::PngFields fields = kind;
        fields.width = width;
        fields.height = height;
        // Samples per pixel; a palette picture has one, its index.
        const int channels = kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                             : kind.colorType == PNG_COLOR_TYPE_RGB     ? 3
                             : kind.colorType == PNG_COLOR_TYPE_GA      ? 2
                                                                        : 1;
        const int bits = kind.bitDepth;
        if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
            fields.palette.clear();
            fields.paletteAlpha.clear();
            // Row 2 of the pattern has runs of three, so 16 entries share six values, each
            // repeated in neighbouring entries.
            for (int i = 0; i < (1 << bits); ++i) {
                const std::uint32_t v = busyValue(i, 2, 17);
                fields.palette.push_back(
                    {static_cast<png_byte>(v), static_cast<png_byte>(v >> 8), static_cast<png_byte>(v >> 16)});
                // The caller's alpha list serves as a switch only: if it holds anything, every
                // entry gets an alpha from the top byte of its value. It is read from `kind`
                // because the copy has just been cleared.
                if (!kind.paletteAlpha.empty())
                    fields.paletteAlpha.push_back(static_cast<std::uint8_t>(v >> 24));
            }
        }
        // PNG rows are rounded up to whole bytes, not to four: 10 pixels of 1 bit take (10 + 7) /
        // 8 = 2.
        fields.rows.assign(static_cast<std::size_t>(height),
                           std::vector<std::uint8_t>((static_cast<std::size_t>(width) * channels * bits + 7) / 8, 0));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c) {
                    // A salt for each channel keeps alpha independent of colour.
                    const std::uint32_t v = busyValue(x, y, 61 + static_cast<std::uint32_t>(c));
                    std::vector<std::uint8_t>& row = fields.rows[static_cast<std::size_t>(y)];
                    const int sample = x * channels + c;
                    if (bits == 16) {
                        // PNG stores 16-bit samples high byte first, unlike the BMP words above.
                        row[static_cast<std::size_t>(2 * sample)] = static_cast<std::uint8_t>(v >> 8);
                        row[static_cast<std::size_t>(2 * sample + 1)] = static_cast<std::uint8_t>(v);
                    } else {
                        const int bit = sample * bits;
                        // The mask keeps the value within the depth, so a palette index stays
                        // below the number of entries. The first sample takes the highest bits.
                        row[static_cast<std::size_t>(bit / 8)] |=
                            static_cast<std::uint8_t>((v & ((1u << bits) - 1)) << (8 - bits - bit % 8));
                    }
                }
        return test::makePng(fields);
    };
}

} // namespace sample_detail

// Every pixel format the program reads.
inline const std::vector<SamplePicture>& samplePictures()
{
    using namespace sample_detail;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::vector<SamplePicture> samples = {
        {"bmp_1_bit", "bmp", [](int w, int h) { return indexedBmp(w, h, 1); }},
        {"bmp_4_bit", "bmp", [](int w, int h) { return indexedBmp(w, h, 4); }},
        {"bmp_8_bit", "bmp", [](int w, int h) { return indexedBmp(w, h, 8); }},
        {"bmp_16_bit", "bmp", [](int w, int h) { return directBmp(w, h, 16, false); }},
        {"bmp_24_bit", "bmp", [](int w, int h) { return directBmp(w, h, 24, false); }},
        {"bmp_32_bit", "bmp", [](int w, int h) { return directBmp(w, h, 32, false); }},
        {"bmp_top_down", "bmp", [](int w, int h) { return directBmp(w, h, 24, true); }},
        {"bmp_rle4", "bmp", [](int w, int h) { return rleBmp(w, h, 4); }},
        {"bmp_rle8", "bmp", [](int w, int h) { return rleBmp(w, h, 8); }},
        {"jpeg_baseline", "jpg", jpeg({})},
        {"jpeg_progressive", "jpg", jpeg({.progressive = true})},
        {"jpeg_greyscale", "jpg", jpeg({.kind = JpegKind::Grey})},
        {"jpeg_cmyk", "jpg", jpeg({.kind = JpegKind::Cmyk})},
        {"jpeg_exif_first", "jpeg", jpeg({.exifFirst = true})},
        {"tiff_bilevel_group4", "tif", tiff([](TiffPageFields& s) {
             s.bits = 1;
             // Here 0 is white and 1 black, the usual sense for fax data.
             s.photometric = PHOTOMETRIC_MINISWHITE;
             s.compression = COMPRESSION_CCITTFAX4;
         })},
        {"tiff_bilevel_one_strip", "tiff", tiff([](TiffPageFields& s) {
             s.bits = 1;
             s.compression = COMPRESSION_PACKBITS;
             // Replaces the 16 rows that tiff() sets beforehand.
             s.rowsPerStrip = 0;
         })},
        {"tiff_grey_16_bit", "tif", tiff([](TiffPageFields& s) {
             s.bits = 16;
             s.compression = COMPRESSION_ADOBE_DEFLATE;
         })},
        {"tiff_palette_tiles", "tif", tiff([](TiffPageFields& s) {
             s.photometric = PHOTOMETRIC_PALETTE;
             s.compression = COMPRESSION_LZW;
             // Width and length differ, so a mix-up of the two would show; TIFF wants both in
             // multiples of 16.
             s.tileWidth = 32;
             s.tileLength = 48;
         })},
        {"tiff_rgb_separate_planes", "tif", tiff([](TiffPageFields& s) {
             s.samples = 3;
             s.photometric = PHOTOMETRIC_RGB;
             s.planar = PLANARCONFIG_SEPARATE;
             s.compression = COMPRESSION_LZW;
         })},
        {"tiff_rgba", "tif", tiff([](TiffPageFields& s) {
             s.samples = 4;
             s.photometric = PHOTOMETRIC_RGB;
             // Unassociated, because the samples are independent: a colour may exceed its alpha,
             // which premultiplied data does not allow.
             s.extraSample = EXTRASAMPLE_UNASSALPHA;
         })},
        {"tiff_cmyk", "tif", tiff([](TiffPageFields& s) {
             s.samples = 4;
             s.photometric = PHOTOMETRIC_SEPARATED;
         })},
        {"png_grey_1_bit", "png", png({.colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 1})},
        {"png_grey_16_bit_interlaced", "png",
         png({.colorType = PNG_COLOR_TYPE_GRAY, .bitDepth = 16, .interlaced = true})},
        {"png_palette_4_bit_transparent", "png",
         png({.colorType = PNG_COLOR_TYPE_PALETTE, .bitDepth = 4, .paletteAlpha = {0}})},
        {"png_grey_alpha", "png", png({.colorType = PNG_COLOR_TYPE_GA, .bitDepth = 8})},
        {"png_rgb", "png", png({.colorType = PNG_COLOR_TYPE_RGB, .bitDepth = 8})},
        {"png_rgba_interlaced", "png", png({.colorType = PNG_COLOR_TYPE_RGB_ALPHA, .bitDepth = 8, .interlaced = true})},
    };
    return samples;
}

} // namespace zorvik::testing
