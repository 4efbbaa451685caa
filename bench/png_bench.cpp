// Reading a large PNG through readPng against a bare libpng decode of the same file, for an RGB
// and an 8-bit grey strip. A bare libspng decode is printed alongside: the two libraries were
// measured against each other here, and the faster one reads. Prints "ratio <name> <value>".

#include "core/pixel_buffer.h"
#include "formats/png/png_reader.h"
#include "formats/png/png_writer.h"
#include "core/raster.h"

#include "bench/bench_timing.h"
#include "bench/sample_shading.h"

#include <png.h>
#include <spng.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zorvik::bench::bestSeconds;
using zorvik::bench::threadSeconds;

// The benchmarks' shading with a few dark curves across it, as on a scanned strip.
zorvik::Raster shadedStrip(int width, int height, zorvik::PixelFormat format)
{
    zorvik::Raster raster(width, height, format);
    auto shading = zorvik::bench::sampleShading();
    const int bytesPerPixel = zorvik::Raster::bitsPerPixel(format) / 8;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raster.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const auto c = shading(x, y);
            const std::uint8_t bgr[3] = {c.blue, c.green, c.red};
            std::memcpy(row + x * bytesPerPixel, bytesPerPixel == 1 ? &c.green : bgr,
                        static_cast<std::size_t>(bytesPerPixel));
        }
        for (int curve = 1; curve <= 3; ++curve) {
            const int x = static_cast<int>((0.5 + 0.4 * std::sin(y / (300.0 * curve) + curve)) * width);
            for (int dx = 0; dx < 3 && x + dx < width; ++dx)
                std::memset(row + (x + dx) * bytesPerPixel, 20 * curve, static_cast<std::size_t>(bytesPerPixel));
        }
    }
    return raster;
}

std::vector<std::uint8_t> encoded(const zorvik::Raster& raster)
{
    std::ostringstream out;
    zorvik::writePng(raster, out);
    const std::string bytes = out.str();
    return {bytes.begin(), bytes.end()};
}

// What a program using either library directly would do: decode every row in the file's own layout
// into one picture-sized buffer. The buffer comes from the raster's allocator, so that the figure
// compares decoding work rather than the machine's cost of first touching fresh pages.
void bareSpng(std::span<const std::uint8_t> file)
{
    spng_ctx* ctx = spng_ctx_new(0);
    spng_set_png_buffer(ctx, file.data(), file.size());
    spng_ihdr ihdr{};
    spng_get_ihdr(ctx, &ihdr);
    std::size_t size = 0;
    spng_decoded_image_size(ctx, SPNG_FMT_PNG, &size);
    const std::size_t rowBytes = size / ihdr.height;
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    zorvik::PixelBuffer pixels(stride * ihdr.height);
    spng_decode_image(ctx, nullptr, 0, SPNG_FMT_PNG, SPNG_DECODE_PROGRESSIVE);
    for (std::uint32_t y = 0; y < ihdr.height; ++y)
        spng_decode_row(ctx, pixels.data() + stride * y, rowBytes);
    spng_ctx_free(ctx);
}

struct MemoryReader {
    std::span<const std::uint8_t> file;
    std::size_t at = 0;
};

void bareLibpng(std::span<const std::uint8_t> file)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{file};
    png_set_read_fn(png, &reader, [](png_structp p, png_bytep out, png_size_t length) {
        auto* r = static_cast<MemoryReader*>(png_get_io_ptr(p));
        if (length > r->file.size() - r->at)
            png_error(p, "end of file");
        std::memcpy(out, r->file.data() + r->at, length);
        r->at += length;
    });
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return;
    }
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
    png_read_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    const png_uint_32 height = png_get_image_height(png, info);
    zorvik::PixelBuffer pixels(stride * height);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, pixels.data() + stride * y, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

void measure(const std::string& name, const zorvik::Raster& raster)
{
    const std::vector<std::uint8_t> file = encoded(raster);
    // On the thread's CPU clock: the machine is shared, and waiting for a processor is no one's work.
    const std::vector<double> times = bestSeconds(3,
                                                  {
                                                      [&] { bareLibpng(file); },
                                                      [&] { zorvik::readPng(file); },
                                                      [&] { bareSpng(file); },
                                                  },
                                                  threadSeconds);
    std::cout << name << " " << raster.width() << "x" << raster.height() << ", " << file.size() / (1 << 20)
              << " MiB of PNG: bare libpng " << times[0] << " s, readPng " << times[1] << " s, bare libspng "
              << times[2] << " s\n";
    zorvik::bench::printRatio("png_decode_" + name, times[1] / times[0]);
}

} // namespace

int main(int argc, char** argv)
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 4000;
    const int height = argc > 2 ? std::atoi(argv[2]) : 30000;
    measure("rgb", shadedStrip(width, height, zorvik::PixelFormat::Bits24));
    measure("grey", shadedStrip(width, height, zorvik::PixelFormat::Bits8));
    return 0;
}
