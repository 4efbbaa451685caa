#pragma once
// Picture files for tests, made on the spot: a JFIF JPEG encoded with libjpeg and 24-bit BMPs
// written through the program's own writer.

#include "platform/graphics/picture.h"
#include "platform/graphics/raster.h"

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvik::testing {

// A JFIF JPEG of a colour gradient.
inline void writeTestJpeg(const std::string& path, int width, int height, bool progressive = false)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + path);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<JSAMPLE>(x * 255 / width);
            row[3 * x + 1] = static_cast<JSAMPLE>(y * 255 / height);
            row[3 * x + 2] = 128;
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// A 24-bit raster whose pixel (x, y) has blue x, green y and red 7 (modulo 256).
inline Raster testRaster(int width, int height)
{
    Raster raster(width, height, PixelFormat::Bits24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = raster.scanLine(y) + 3 * x;
            pixel[0] = static_cast<std::uint8_t>(x);
            pixel[1] = static_cast<std::uint8_t>(y);
            pixel[2] = 7;
        }
    return raster;
}

inline void writeTestBmp(const std::string& path, int width, int height)
{
    Picture picture;
    picture.assign(testRaster(width, height));
    picture.saveToFile(path);
}

} // namespace zorvik::testing
