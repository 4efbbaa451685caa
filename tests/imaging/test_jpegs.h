/*
 * Encodes a computed picture into memory, feeding libjpeg one row at a time, and returns the bytes
 * in a vector that the caller owns.
 */
#pragma once
// Small JPEG files encoded on the fly with libjpeg for the imaging tests.

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <cstdint>
#include <vector>

namespace zorvik::testing {

// A JFIF JPEG of a smooth gradient, three components or (greyscale) one.
inline std::vector<std::uint8_t> encodedJpeg(int width, int height, bool greyscale)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before the compressor is created, because creation itself may already report errors
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate the memory with malloc and grow it as
    // needed; releasing it is left to this function.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = greyscale ? 1 : 3;
    info.in_color_space = greyscale ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; the quality follows
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * info.input_components));
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < info.input_components; ++c)
                row[static_cast<std::size_t>(x * info.input_components + c)] =
                    static_cast<JSAMPLE>((x * 255 / width + y * 97 / height + c * 60) % 256);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and size are final only once compression has finished.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

} // namespace zorvik::testing
