#pragma once
// Decoding a JPEG picture a band of rows at a time, so that it can be shown while it loads: a
// baseline picture arrives from the top down; a progressive one arrives first whole but coarse
// (its first scan) and then exact. The bands go to a sink, which may ask to stop between bands.

#include <cstddef>
#include <cstdint>

namespace zorvik {

class IncomingFile;

class JpegRowSink {
public:
    // Rows are sent in bands of this many, each starting at a multiple of it (the picture's last
    // band may be shorter), so that a sink can keep track of what it has band by band.
    static constexpr int bandRows = 16;

    virtual ~JpegRowSink() = default;
    // Asked between bands; true ends the decoding at once.
    virtual bool stopRequested() const = 0;
    // Rows [first, first + count) of the picture, `stride` bytes apart, 24-bit BGR for colour
    // pictures and 8-bit grey for greyscale ones. A progressive picture sends every row again
    // once it is exact.
    virtual void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) = 0;
    // How much of the work is done, from 0 to 1.
    virtual void advanced(double fraction) = 0;

    struct RowSpan {
        int first = 0;
        int count = 0;
    };
    // The rows the viewer shows and has not got yet (count 0 for none): a picture read in a
    // single scan decodes them first when that is quicker than reaching them from the top.
    virtual RowSpan wantedRows() const { return {}; }
    // Told, before the decoding ends, when the picture's scans asked for more work than
    // maxScanBlocks allows: the rows sent last show what its first scans give.
    virtual void scansWereLeftOut() {}
};

// The last rows a sink is sent are the same pixels decodeJpeg gives, a cut-off file and one whose
// scans were left out included.
// Returns false when the sink asked to stop. Throws what decodeJpeg throws.
bool decodeJpegInBands(const std::uint8_t* data, std::size_t size, JpegRowSink& sink);

// The same for a file still coming in: its bytes are read as the decoding needs them, so the first
// rows arrive long before the file is in, and the whole file is read when this returns true. A
// file that is cut short, damaged or needs converting is decoded from its whole bytes as above, so
// the rows sent last are the same. Throws Exception("Stream read error") when the file cannot be
// read to its end.
bool decodeJpegInBands(IncomingFile& file, JpegRowSink& sink);

} // namespace zorvik
