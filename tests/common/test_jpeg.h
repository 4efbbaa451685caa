#pragma once
// JPEG files for tests and benchmarks, encoded on the spot with libjpeg itself.

#include <cstdint>
#include <cstdio> // before jpeglib.h, which uses FILE and size_t without including them
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace zorvik::testing {

enum class JpegKind { Colour, Grey, Cmyk };

struct Rgb {
    std::uint8_t red, green, blue;
};

// The colour of pixel (x, y). Pixels are asked for row by row from the top, each row left to
// right, so a pattern may carry state from one pixel to the next.
using PixelPattern = std::function<Rgb(int x, int y)>;

struct JpegOptions {
    JpegKind kind = JpegKind::Colour;
    bool progressive = false;
    int quality = 75; // what jpeg_set_defaults chooses
    // The scans of a progressive file, when not libjpeg's own progression.
    std::vector<jpeg_scan_info> scans = {};
    // An Exif block (APP1) first after the start marker, in place of the JFIF one, as cameras write.
    bool exifFirst = false;
};

// A grey file keeps each pixel's green; a CMYK file stores red, green, blue as C, M, Y and 255 as
// K, Adobe-style (inverted), so it shows the same colours.
inline std::vector<std::uint8_t> encodeJpeg(int width, int height, const PixelPattern& colourAt,
                                            const JpegOptions& options = {})
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &output, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    const JpegKind kind = options.kind;
    info.input_components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    info.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, options.quality, TRUE);
    if (!options.scans.empty()) {
        info.scan_info = options.scans.data();
        info.num_scans = static_cast<int>(options.scans.size());
    } else if (options.progressive) {
        jpeg_simple_progression(&info);
    }
    if (options.exifFirst)
        info.write_JFIF_header = FALSE;
    jpeg_start_compress(&info, TRUE);
    if (options.exifFirst) {
        // "Exif", two zeros, then a little-endian TIFF header whose one directory is empty.
        static const JOCTET exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        jpeg_write_marker(&info, JPEG_APP0 + 1, exif, sizeof exif);
    }
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * static_cast<std::size_t>(info.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = colourAt(x, y);
            JSAMPLE* sample =
                row.data() + static_cast<std::size_t>(x) * static_cast<std::size_t>(info.input_components);
            if (kind == JpegKind::Grey) {
                sample[0] = colour.green;
            } else {
                sample[0] = colour.red;
                sample[1] = colour.green;
                sample[2] = colour.blue;
                if (kind == JpegKind::Cmyk)
                    sample[3] = 255;
            }
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> bytes(output, output + size);
    std::free(output);
    return bytes;
}

inline void writeJpegFile(const std::string& path, int width, int height, const PixelPattern& colourAt,
                          const JpegOptions& options = {})
{
    const std::vector<std::uint8_t> bytes = encodeJpeg(width, height, colourAt, options);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// Red grows to the right, green downwards, blue stays at 128.
inline PixelPattern colourGradient(int width, int height)
{
    return [width, height](int x, int y) {
        return Rgb{static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height), 128};
    };
}

// Grey that grows to the right, the same on every row.
inline PixelPattern greyRamp(int width)
{
    return [width](int x, int) {
        const auto level = static_cast<std::uint8_t>(x * 255 / width);
        return Rgb{level, level, level};
    };
}

// A JFIF JPEG of the colour gradient.
inline void writeTestJpeg(const std::string& path, int width, int height)
{
    writeJpegFile(path, width, height, colourGradient(width, height));
}

// A greyscale JFIF JPEG of the grey ramp: it decodes to an 8-bit grey raster.
inline void writeGreyJpeg(const std::string& path, int width, int height)
{
    writeJpegFile(path, width, height, greyRamp(width), {.kind = JpegKind::Grey});
}

// Offset of the n-th (0-based) occurrence of marker 0xFF,code, or -1.
inline long findMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t code, int n = 0)
{
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code && n-- == 0)
            return static_cast<long>(i);
    return -1;
}

// A progressive file whose second scan asks for an impossible spectral band: the header reads
// well and libjpeg stops with an error once it reaches that scan.
inline std::vector<std::uint8_t> jpegWithDamagedSecondScan(int width, int height, const PixelPattern& colourAt)
{
    std::vector<std::uint8_t> bytes = encodeJpeg(width, height, colourAt, {.progressive = true});
    const long secondScan = findMarker(bytes, 0xDA, 1);
    const std::size_t components = bytes.at(static_cast<std::size_t>(secondScan) + 4);
    bytes.at(static_cast<std::size_t>(secondScan) + 5 + 2 * components) = 0xFF;
    return bytes;
}

// A progressive file that asks for much work in few bytes: 16 x 16 pixels of picture data in a
// frame that declares `declaredWidth` x `declaredHeight`, its DC scan and then `copies` AC scans of
// its first component, a few dozen bytes each. Every scan walks the whole declared area. The copies
// take turns between the AC scans of two different pictures, so the picture depends on whether the
// number of copies read is odd or even (from two on), and a decoder's picture tells how many it read.
inline std::vector<std::uint8_t> jpegOfManyScans(JpegKind kind, int declaredWidth, int declaredHeight, int copies)
{
    const int components = kind == JpegKind::Grey ? 1 : 3;
    const auto encoded = [&](int seed) {
        std::vector<jpeg_scan_info> script;
        script.push_back({components, {0, 1, 2}, 0, 0, 0, 0});
        script.push_back({1, {0}, 1, 63, 0, 0});
        return encodeJpeg(
            16, 16,
            [seed](int x, int y) {
                return Rgb{static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>((x * seed) ^ (y * 37)), 99};
            },
            {.kind = kind, .scans = std::move(script)});
    };
    const std::vector<std::uint8_t> pictures[] = {encoded(11), encoded(71)};
    // From the Huffman table before a picture's AC scan to the end of its data.
    const auto acScan = [](const std::vector<std::uint8_t>& jpeg) {
        const long tables = findMarker(jpeg, 0xC4, 1);
        return std::vector<std::uint8_t>(jpeg.begin() + tables, jpeg.begin() + findMarker(jpeg, 0xD9));
    };
    const std::vector<std::uint8_t> scans[] = {acScan(pictures[0]), acScan(pictures[1])};
    std::vector<std::uint8_t> bytes(pictures[0].begin(), pictures[0].begin() + findMarker(pictures[0], 0xC4, 1));
    const auto frame = static_cast<std::size_t>(findMarker(bytes, 0xC2));
    bytes[frame + 5] = static_cast<std::uint8_t>(declaredHeight >> 8);
    bytes[frame + 6] = static_cast<std::uint8_t>(declaredHeight);
    bytes[frame + 7] = static_cast<std::uint8_t>(declaredWidth >> 8);
    bytes[frame + 8] = static_cast<std::uint8_t>(declaredWidth);
    for (int i = 0; i < copies; ++i)
        bytes.insert(bytes.end(), scans[i % 2].begin(), scans[i % 2].end());
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    return bytes;
}

} // namespace zorvik::testing
