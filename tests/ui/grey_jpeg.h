/*
 * Encodes a left-to-right grey ramp of the requested size for tests that need a one-component
 * picture, replacing a file already at that path. The function follows libjpeg's required order
 * from error handler to destroy.
 */
#pragma once
// A greyscale JFIF JPEG written with libjpeg: it decodes to an 8-bit grey raster.

#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvik::testing {

inline void writeGreyJpeg(const std::string& path, int width, int height)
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
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width));
    // For width 64 the ramp runs from 0 to 63 * 255 / 64 = 251.
    for (int x = 0; x < width; ++x)
        row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>(x * 255 / width);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Flushes the remaining output to the file, so it must precede fclose; libjpeg does not close
    // the file itself.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

} // namespace zorvik::testing
