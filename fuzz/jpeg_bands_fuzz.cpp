// Any bytes given to the band decoder that the window uses, from memory and as a file read in small
// pieces, while the rows the viewer wants jump to places the input chooses, end in a picture or in
// JpegError/OutOfMemoryError, never in a crash, a hang or a call to exit(). Where they decode, every row has
// been sent, each band where bands belong, and the rows sent last are decodeJpeg's picture; where
// they fail, decodeJpeg fails too.

#include "core/incoming_file.h"
#include "formats/jpeg/jpeg_decoder.h"
#include "formats/jpeg/jpeg_stream_decoder.h"
#include "core/picture_errors.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zorvik::RowSink;

// What the fuzzer checks; a failure is a finding.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

struct Jump {
    int first;
    int count;
    int asks; // how many times the span is asked for before the view jumps on
};

// Keeps every row as last sent and asks for the rows of each jump in turn.
class CheckingSink : public RowSink {
public:
    CheckingSink(int width, int height, int channels, const std::vector<Jump>& jumps)
        : width_(width),
          height_(height),
          rowBytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(channels)),
          pixels_(rowBytes_ * static_cast<std::size_t>(height)),
          sent_(static_cast<std::size_t>(height), 0),
          jumps_(jumps)
    {}

    bool stopRequested() const override { return false; }

    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        require(first >= 0 && count > 0 && count <= bandRows && first % bandRows == 0);
        require(first + count <= height_ && (count == bandRows || first + count == height_));
        require(stride >= rowBytes_);
        for (int i = 0; i < count; ++i) {
            const auto row = static_cast<std::size_t>(first + i);
            std::memcpy(pixels_.data() + rowBytes_ * row, rows + stride * static_cast<std::size_t>(i), rowBytes_);
            sent_[row] = 1;
        }
    }

    void advanced(double fraction) override { require(std::isfinite(fraction) && fraction >= 0.0 && fraction <= 1.0); }

    RowSpan wantedRows() const override
    {
        if (next_ >= jumps_.size())
            return {};
        const Jump& jump = jumps_[next_];
        if (++asked_ >= jump.asks) {
            ++next_;
            asked_ = 0;
        }
        const int first = jump.first % height_;
        return {first, std::min(jump.count, height_ - first)};
    }

    void pictureLeftIncomplete() override { scansLeftOut_ = true; }

    bool everyRowSent() const
    {
        return std::all_of(sent_.begin(), sent_.end(), [](std::uint8_t s) { return s != 0; });
    }

    bool shows(const zorvik::Raster& raster) const
    {
        if (raster.width() != width_ || raster.height() != height_)
            return false;
        for (int y = 0; y < height_; ++y)
            if (std::memcmp(raster.scanLine(y), pixels_.data() + rowBytes_ * static_cast<std::size_t>(y), rowBytes_) !=
                0)
                return false;
        return true;
    }

    bool scansLeftOut() const { return scansLeftOut_; }

private:
    int width_;
    int height_;
    std::size_t rowBytes_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> sent_;
    std::vector<Jump> jumps_;
    mutable std::size_t next_ = 0;
    mutable int asked_ = 0;
    bool scansLeftOut_ = false;
};

// The result of the whole decode, which the band decoder must match.
struct WholeDecode {
    bool failed = false;
    bool scansLeftOut = false;
    zorvik::Raster raster;
};

// Runs one band decoding; true when it ended in a picture, false in one of the usual exceptions.
template <typename Decode>
bool decodesInBands(CheckingSink& sink, const WholeDecode& whole, Decode decode)
{
    try {
        require(decode(sink)); // nothing asks to stop, so the decoding runs to its end
    } catch (const zorvik::JpegError&) {
        require(whole.failed);
        return false;
    } catch (const zorvik::OutOfMemoryError&) {
        require(whole.failed);
        return false;
    }
    require(!whole.failed);
    require(sink.everyRowSent());
    require(sink.shows(whole.raster));
    require(sink.scansLeftOut() == whole.scansLeftOut);
    return true;
}

const std::string& filePath()
{
    static const std::string path = "/tmp/zorvik-jpeg-bands-fuzz-" + std::to_string(::getpid()) + ".jpg";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Taken from the end of the input, so that the picture's bytes start at its beginning.
    const auto readStep = input.ConsumeIntegralInRange<std::size_t>(1, 4096);
    std::vector<Jump> jumps(input.ConsumeIntegralInRange<std::size_t>(0, 6));
    for (Jump& jump : jumps)
        jump = {input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegralInRange<int>(1, 256),
                input.ConsumeIntegralInRange<int>(1, 64)};
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();

    // Every declared size is tried; the pictures whose raster and libjpeg's memory would pass
    // 32 MB are left out, so that each run stays short. Both decoders then decode with the same
    // budget, so that they meet the same limits.
    constexpr std::size_t budget = std::size_t{32} << 20;
    zorvik::JpegHeader header;
    try {
        header = zorvik::readJpegHeader(bytes.data(), bytes.size(), budget);
    } catch (const zorvik::OutOfMemoryError&) {
        return 0;
    } catch (const zorvik::JpegError&) {
        header = {};
    }

    WholeDecode whole;
    try {
        whole.raster = zorvik::decodeJpeg(bytes.data(), bytes.size(), zorvik::Raster::maxBytes(), &whole.scansLeftOut);
    } catch (const zorvik::JpegError&) {
        whole.failed = true;
    } catch (const zorvik::OutOfMemoryError&) {
        whole.failed = true;
    }
    const int channels = header.grayscale ? 1 : 3;

    CheckingSink fromMemory(std::max(header.width, 1), std::max(header.height, 1), channels, jumps);
    decodesInBands(fromMemory, whole,
                   [&](RowSink& sink) { return zorvik::decodeJpegInBands(bytes.data(), bytes.size(), sink); });

    {
        std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        require(static_cast<bool>(out));
    }
    CheckingSink fromFile(std::max(header.width, 1), std::max(header.height, 1), channels, jumps);
    decodesInBands(fromFile, whole, [&](RowSink& sink) {
        zorvik::IncomingFile file(filePath(), readStep);
        const bool done = zorvik::decodeJpegInBands(file, sink);
        require(file.wholeFileRead());
        return done;
    });
    return 0;
}
