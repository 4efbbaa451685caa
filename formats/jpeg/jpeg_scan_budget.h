#pragma once
// The work of reading a file's scans, held to a fixed number of blocks whatever size the picture
// declares. A file of several scans spreads each block's coefficients over them, and every scan
// walks the whole area of the components it covers, even when its data is a few bytes: a small
// file of a thousand scans over a large picture would cost minutes. Each scan is counted before
// its data is read; the first is always read, since without it there is no picture, and a later
// one that would pass the budget is left unread, with the rest of the file. What the scans read so
// far give is shown, as for a file cut short there.

#include <cstddef>
#include <cstdint>
#include <cstdio> // before jpeglib.h, which uses FILE and size_t without including them

#include <jpeglib.h>

namespace zorvik {

// About a second of reading scans whose data is nearly empty. The ordinary progressions cover the
// picture's blocks five or six times over, so every picture that fits the memory budget of a
// 16 GB machine (a quarter of it) reads all of its scans. The fuzz targets set a far smaller
// budget, which the few kilobytes of a fuzzer's input can reach.
#ifdef ZORVIK_MAX_SCAN_BLOCKS
constexpr std::uint64_t maxScanBlocks = ZORVIK_MAX_SCAN_BLOCKS;
#else
constexpr std::uint64_t maxScanBlocks = std::uint64_t{1} << 27;
#endif

class JpegScanBudget {
public:
    // Counts the first scan, whose header jpeg_read_header has read; called before any of its
    // data is read, whoever reads it.
    void begin(const jpeg_decompress_struct& cinfo) { admitsCurrentScan(cinfo); }
    // Reads the input of a decompressor in buffered-image mode one step further: a row of the scan
    // at hand, or the markers up to the next scan. False once there is nothing more to read within
    // the budget: the end of the image, or a scan left unread. Libjpeg's errors jump out of it, so
    // it is called within the caller's setjmp.
    bool readOn(jpeg_decompress_struct& cinfo);
    // The scan to show: the last one read, or being read when the data ran out.
    int lastScanToShow(const jpeg_decompress_struct& cinfo) const;
    // True once a scan was left unread: the picture shows less than its file holds.
    bool scansLeftOut() const { return refused_; }

private:
    bool admitsCurrentScan(const jpeg_decompress_struct& cinfo);

    int countedScans_ = 0;
    std::uint64_t spentBlocks_ = 0;
    bool refused_ = false;
};

} // namespace zorvik
