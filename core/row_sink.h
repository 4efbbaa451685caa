#pragma once
// Where a reader sends a picture's rows a band at a time, so that it can be shown while it loads.
// The sink may ask for the rows in view first, and to stop between bands.

#include <cstddef>
#include <cstdint>

namespace zorvik {

class RowSink {
public:
    // Rows are sent in bands of this many, each starting at a multiple of it (the picture's last
    // band may be shorter), so that a sink can keep track of what it has band by band.
    static constexpr int bandRows = 16;

    virtual ~RowSink() = default;
    // Asked between bands; true ends the reading at once.
    virtual bool stopRequested() const = 0;
    // Rows [first, first + count) of the picture, `stride` bytes apart, in the pixel format the
    // source announced. A source may send rows again, better ones (a progressive JPEG does).
    virtual void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) = 0;
    // How much of the work is done, from 0 to 1.
    virtual void advanced(double fraction) = 0;

    struct RowSpan {
        int first = 0;
        int count = 0;
    };
    // The rows the viewer shows and has not got yet (count 0 for none): a source that can read in
    // any order reads them first when that is quicker than reaching them from the top.
    virtual RowSpan wantedRows() const { return {}; }
    // Told, before the reading ends, when the rows show less than a whole file would: a JPEG
    // picture's scans asked for more work than maxScanBlocks allows (the rows sent last show what
    // its first scans give), or the file ends before the picture does (the rows after the last that
    // decoded are sent blank).
    virtual void pictureLeftIncomplete() {}
};

} // namespace zorvik
