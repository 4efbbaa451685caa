#pragma once
// What a picture file should look like on screen, decoded apart from the window: JPEG files by
// libjpeg-turbo directly (its own colour conversion; CMYK by the usual ink formula), BMP files by
// the BMP reader, TIFF files by libtiff's own colour reader and PNG files by Qt's, composed over
// white. Every pixel as 8-bit red, green and blue.

#include "formats/bmp/bmp_reader.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_tiff.h"

#include <QImage>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvik::testing {

struct ReferencePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // three bytes a pixel, rows top first

    const std::uint8_t* at(int x, int y) const { return rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x); }
};

namespace reference_detail {

struct JumpingErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

inline ReferencePixels decodeJpegDirectly(const std::vector<std::uint8_t>& bytes)
{
    jpeg_decompress_struct info{};
    JumpingErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JumpingErrors*>(common->err)->jump, 1);
    };
    ReferencePixels pixels;
    std::vector<JSAMPLE> row;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error("the reference decode failed");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const bool fourInks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = fourInks ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    pixels.rgb.resize(3 * static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    row.resize(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(info.output_components));
    const bool inverted = info.saw_Adobe_marker != 0;
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        std::uint8_t* out =
            pixels.rgb.data() + 3 * static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width);
        for (int x = 0; x < pixels.width; ++x) {
            if (!fourInks) {
                for (int c = 0; c < 3; ++c)
                    out[3 * x + c] = row[3 * static_cast<std::size_t>(x) + static_cast<std::size_t>(c)];
                continue;
            }
            // Without ink the paper is white: each colour is what its ink and the black leave.
            const JSAMPLE* ink = row.data() + 4 * static_cast<std::size_t>(x);
            const int black = inverted ? ink[3] : 255 - ink[3];
            for (int c = 0; c < 3; ++c) {
                const int left = inverted ? ink[c] : 255 - ink[c];
                out[3 * x + c] = static_cast<std::uint8_t>((left * black + 127) / 255);
            }
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return pixels;
}

inline ReferencePixels decodeBmpWithReader(const std::vector<std::uint8_t>& bytes)
{
    const Raster raster = readBmp(bytes.data(), bytes.size());
    ReferencePixels pixels{raster.width(), raster.height(), {}};
    pixels.rgb.reserve(3 * static_cast<std::size_t>(raster.width()) * static_cast<std::size_t>(raster.height()));
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const PaletteEntry colour = raster.pixelColor(x, y);
            pixels.rgb.insert(pixels.rgb.end(), {colour.red, colour.green, colour.blue});
        }
    return pixels;
}

// Qt's own PNG reader, every pixel composed over white.
inline ReferencePixels decodePngWithQt(const std::vector<std::uint8_t>& bytes)
{
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG"))
        throw std::runtime_error("Qt cannot read the PNG file");
    image = image.convertToFormat(QImage::Format_ARGB32);
    ReferencePixels pixels{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            for (const int value : {qRed(pixel), qGreen(pixel), qBlue(pixel)})
                pixels.rgb.push_back(static_cast<std::uint8_t>((value * alpha + 255 * (255 - alpha) + 127) / 255));
        }
    return pixels;
}

} // namespace reference_detail

// `extension` names the file's kind as the program takes it.
inline ReferencePixels referenceDecode(const std::vector<std::uint8_t>& bytes, const std::string& extension)
{
    if (extension == "bmp")
        return reference_detail::decodeBmpWithReader(bytes);
    if (extension == "png")
        return reference_detail::decodePngWithQt(bytes);
    if (extension == "tif" || extension == "tiff") {
        TempDir folder;
        writeBytes(folder.file("page.tif"), bytes);
        const TiffReference tiff = referenceTiff(folder.file("page.tif"));
        return {tiff.width, tiff.height, tiff.rgb};
    }
    return reference_detail::decodeJpegDirectly(bytes);
}

} // namespace zorvik::testing
