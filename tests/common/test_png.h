/*
 * Produces PNG files in memory by two routes. makePng loads the fields into libpng's info struct
 * and lets a single png_write_png call encode them, a write callback appending the output to a
 * vector; an error raised by libpng ends in an exception. For files libpng would refuse to write,
 * a test can join pngSignature and the results of pngChunk itself.
 */
#pragma once
// PNG files for the tests, made with libpng's own writer rather than with writePng.

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace zorvik::test {

struct PngFields {
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_GRAY;
    int bitDepth = 8;
    bool interlaced = false;
    // Rows as the file holds them: packed samples, 16-bit ones big-endian.
    std::vector<std::vector<std::uint8_t>> rows = {};
    std::vector<png_color> palette = {};
    std::vector<std::uint8_t> paletteAlpha = {};  // tRNS of an indexed picture
    // Borrowed, so the colour must outlive the call to makePng.
    const png_color_16* transparentKey = nullptr; // tRNS of a grey or RGB picture
};

inline std::vector<std::uint8_t> makePng(const PngFields& f)
{
    std::vector<std::uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the test file");
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    // The header goes in before the palette because libpng checks the palette's length against the
    // colour type and bit depth.
    png_set_IHDR(png, info, static_cast<png_uint_32>(f.width), static_cast<png_uint_32>(f.height), f.bitDepth,
                 f.colorType, f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty())
        png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
    if (!f.paletteAlpha.empty())
        png_set_tRNS(png, info, f.paletteAlpha.data(), static_cast<int>(f.paletteAlpha.size()), nullptr);
    if (f.transparentKey)
        png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(f.transparentKey));
    // These point into f.rows without copying. libpng reads one pointer for each of the `height`
    // rows, so `rows` must hold that many, each with all its packed bytes: 10 pixels of 1 bit need
    // 2.
    std::vector<png_bytep> rowPointers;
    for (const auto& row : f.rows)
        rowPointers.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, rowPointers.data());
    // The identity transform leaves samples as they are, which is why the rows must already be
    // packed and big-endian. An interlaced picture still takes full rows; libpng picks out the
    // passes.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A chunk with its length and CRC, to build files no encoder would write.
inline std::vector<std::uint8_t> pngChunk(const char type[4], const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> chunk;
    const auto put32 = [&chunk](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, hence the 4 bytes skipped. An empty
    // chunk is 12 bytes long.
    put32(static_cast<std::uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
    return chunk;
}

inline const std::vector<std::uint8_t> pngSignature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

} // namespace zorvik::test
