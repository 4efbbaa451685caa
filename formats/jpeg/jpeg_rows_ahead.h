#pragma once
// Rows far below those decoded so far, decoded first because the viewer shows them. A picture read
// in a single scan can only be decoded from its top; a second decompressor skips down to the rows
// in view (skipping still reads every block before them, but saves the rest of the work, about a
// fifth) and decodes them, then follows the view further down. The decoding from the top goes on
// afterwards. A picture of several scans needs none of this: it shows every row early. The work
// ahead stops for good after two passes' worth of rows, however often the view moves.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zorvik {

class IncomingFile;
class RowSink;

class JpegRowsAhead {
public:
    // The picture's bytes: all `size` of them at `data`, or, with `file`, its bytes as they come in.
    JpegRowsAhead(const std::uint8_t* data, std::size_t size, IncomingFile* file);
    ~JpegRowsAhead();
    JpegRowsAhead(const JpegRowsAhead&) = delete;
    JpegRowsAhead& operator=(const JpegRowsAhead&) = delete;

    // Asked between two bands of the decoding from the top, which has reached `mainRow`: does one
    // step (a stretch skipped, or a band decoded and sent to the sink) toward the rows the sink
    // wants, when that shows them sooner than the decoding from the top would. True when it did.
    // A failure here only ends the work ahead: the decoding from the top meets any real damage.
    bool advance(RowSink& sink, int mainRow);

private:
    class Run;
    bool worthStarting(int mainRow, int wantedRow) const;

    const std::uint8_t* data_;
    std::size_t size_;
    IncomingFile* file_;
    std::unique_ptr<Run> run_;
    long long rowsGoneThrough_ = 0;
    bool givenUp_ = false;
};

} // namespace zorvik
