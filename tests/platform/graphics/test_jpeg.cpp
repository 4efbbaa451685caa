/*
 * Encodes generated pixels into an in-memory JPEG and locates markers in such bytes. The encoder
 * follows libjpeg's required order: error manager, create, destination, parameters, start, rows,
 * finish, destroy. Colours are requested from colourAt row by row from the top, through one reused
 * row buffer.
 */
#include "test_jpeg.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace zorvik::test {

std::vector<std::uint8_t> encodeTestJpeg(int width, int height, JpegKind kind, bool progressive,
                                         const std::function<Rgb(int, int)>& colourAt, int quality)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* output = nullptr;
    unsigned long size = 0;
    // Given a null output, libjpeg allocates the buffer and grows it as needed. The pointer and
    // size are final only after jpeg_finish_compress, and freeing the buffer is left to this
    // function.
    jpeg_mem_dest(&cinfo, &output, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = kind == JpegKind::Grey ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    cinfo.in_color_space = kind == JpegKind::Grey ? JCS_GRAYSCALE : kind == JpegKind::Cmyk ? JCS_CMYK : JCS_RGB;
    // The defaults are derived from in_color_space, so that must be set first; the quality and
    // progression calls then adjust them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * cinfo.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = colourAt(x, y);
            JSAMPLE* p = row.data() + x * cinfo.input_components;
            if (kind == JpegKind::Grey) {
                p[0] = c.green;
            } else {
                p[0] = c.red;
                p[1] = c.green;
                p[2] = c.blue;
                if (kind == JpegKind::Cmyk)
                    p[3] = 255;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> bytes(output, output + size);
    std::free(output);
    return bytes;
}

long findMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t code, int n)
{
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code && n-- == 0)
            return static_cast<long>(i);
    return -1;
}

} // namespace zorvik::test
