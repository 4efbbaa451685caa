// Load and first decode of a large JPEG through JpegImage against a bare libjpeg decode of the same
// file, and re-encoding at quality 90 against a bare libjpeg encode. Prints "ratio <name> <value>".

#include "formats/jpeg/jpeg_image.h"
#include "core/pixel_buffer.h"
#include "core/raster.h"

#include "bench/bench_timing.h"
#include "bench/sample_shading.h"
#include "tests/common/test_jpeg.h"

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using zorvik::bench::bestSeconds;

void writeSampleJpeg(const std::string& path, int width, int height)
{
    zorvik::testing::writeJpegFile(path, width, height, zorvik::bench::sampleShading(), {.quality = 90});
}

// What a program using libjpeg directly would do: read the file, decode to BGR rows. The rows go
// to memory from the raster's allocator, so that the figure compares decoding work rather than the
// machine's cost of first touching fresh pages; with new[] instead, it is printed for information.
template <typename Buffer>
void bareDecode(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = (static_cast<std::size_t>(cinfo.output_width) * 3 + 3) / 4 * 4;
    Buffer pixels(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[16];
        const unsigned count = std::min(16u, cinfo.output_height - cinfo.output_scanline);
        for (unsigned i = 0; i < count; ++i)
            rows[i] = pixels.data() + stride * (cinfo.output_scanline + i);
        jpeg_read_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
}

struct NaiveBuffer {
    explicit NaiveBuffer(std::size_t size) : bytes(new unsigned char[size]) {}
    unsigned char* data() { return bytes.get(); }
    std::unique_ptr<unsigned char[]> bytes;
};

void bareEncode(const zorvik::Raster& raster, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(raster.width());
    cinfo.image_height = static_cast<JDIMENSION>(raster.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[16];
        const unsigned count = std::min(16u, cinfo.image_height - cinfo.next_scanline);
        for (unsigned i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(raster.scanLine(static_cast<int>(cinfo.next_scanline + i)));
        jpeg_write_scanlines(&cinfo, rows, count);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);
}

} // namespace

int main(int argc, char** argv)
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 4000;
    const int height = argc > 2 ? std::atoi(argv[2]) : 30000;
    const int repetitions = 5;
    const std::string source = "/tmp/zorvik_jpeg_bench.jpg";
    // Encoding is measured into /dev/null so that page-cache writeback does not blur the figure.
    const std::string output = "/dev/null";
    writeSampleJpeg(source, width, height);

    const std::vector<double> decoding = bestSeconds(repetitions, {
                                                                      [&] { bareDecode<zorvik::PixelBuffer>(source); },
                                                                      [&] {
                                                                          zorvik::JpegImage image;
                                                                          image.loadFromFile(source);
                                                                          image.bitmap();
                                                                      },
                                                                  });
    const double bare = decoding[0], ours = decoding[1];
    // Measured apart: freeing its many small pages leaves memory fragmented, which makes whoever
    // comes next wait for the kernel to assemble huge pages again.
    const double naive = bestSeconds(repetitions, {[&] { bareDecode<NaiveBuffer>(source); }})[0];
    std::cout << "decode " << width << "x" << height << ": bare " << bare << " s (into new[]: " << naive
              << " s), JpegImage " << ours << " s\n";
    zorvik::bench::printRatio("jpeg_load_decode", ours / bare);

    zorvik::JpegImage image;
    image.loadFromFile(source);
    const zorvik::Raster raster = image.bitmap();
    image.assign(raster);
    const std::vector<double> encoding =
        bestSeconds(2 * repetitions, {
                                         [&] { bareEncode(raster, output); },
                                         [&] {
                                             std::ofstream out(output, std::ios::binary);
                                             image.saveToStream(out);
                                         },
                                     });
    const double bareSave = encoding[0], oursSave = encoding[1];
    std::cout << "encode: bare " << bareSave << " s, JpegImage " << oursSave << " s\n";
    zorvik::bench::printRatio("jpeg_encode", oursSave / bareSave);
    std::remove(source.c_str());
    return 0;
}
