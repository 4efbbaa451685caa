// Loading a large 24-bit BMP into a raster against merely reading the file's bytes.
// Prints "ratio <name> <value>".

#include "formats/bmp/bmp_reader.h"
#include "formats/bmp/bmp_writer.h"
#include "core/pixel_buffer.h"
#include "core/raster.h"

#include "bench/bench_timing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The plainest way to get the bytes into memory: one buffer of the file's size, read to the end.
// The buffer comes from the same allocator as a raster's pixels, so that the figure compares the
// reading work and not how expensive the first touch of fresh memory is on this machine; the
// naive variant (new[]) is printed for information.
template <typename Buffer>
std::size_t readBytes(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    struct stat status {};
    ::fstat(fd, &status);
    Buffer bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (filled < static_cast<std::size_t>(status.st_size)) {
        const ssize_t got = ::read(fd, bytes.data() + filled, static_cast<std::size_t>(status.st_size) - filled);
        if (got <= 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return filled;
}

struct NaiveBuffer {
    explicit NaiveBuffer(std::size_t size) : bytes(new std::uint8_t[size]) {}
    std::uint8_t* data() { return bytes.get(); }
    std::unique_ptr<std::uint8_t[]> bytes;
};

} // namespace

int main(int argc, char** argv)
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 8000;
    const int height = argc > 2 ? std::atoi(argv[2]) : 8000;
    const int repetitions = 5;
    const std::string path = "/tmp/zorvik_bmp_bench.bmp";
    {
        zorvik::Raster raster(width, height, zorvik::PixelFormat::Bits24);
        for (int y = 0; y < height; ++y)
            for (std::size_t i = 0; i < raster.stride(); ++i)
                raster.scanLine(y)[i] = static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(y));
        std::ofstream out(path, std::ios::binary);
        zorvik::writeBmp(raster, out);
    }
    const std::vector<double> times = bestSeconds(repetitions, {
                                                                   [&] { readBytes<zorvik::PixelBuffer>(path); },
                                                                   [&] { zorvik::readBmpFile(path); },
                                                               });
    const double bytesOnly = times[0], load = times[1];
    // Measured apart: freeing its many small pages leaves memory fragmented, which makes whoever
    // comes next wait for the kernel to assemble huge pages again.
    const double naive = bestSeconds(repetitions, {[&] { readBytes<NaiveBuffer>(path); }})[0];
    std::cout << "bmp " << width << "x" << height << ": read bytes " << bytesOnly << " s (into new[]: " << naive
              << " s), load " << load << " s\n";
    zorvik::bench::printRatio("bmp_load", load / bytesOnly);
    std::remove(path.c_str());
    return 0;
}
