// Any bytes given to the TIFF reader end in a raster or in InvalidPictureError/OutOfMemoryError, never in a
// crash, a hang or noise on the terminal. The first two bytes choose the page and the row the sink
// wants first, so bands come in the order the view would ask for them; where the whole page
// decodes, the bands sent equal it, and both tell alike whether the file ended too soon.

#include "core/picture_errors.h"
#include "formats/tiff/tiff_orientation.h"
#include "formats/tiff/tiff_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace {

using namespace zorvik;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

class KeepingSink : public RowSink {
public:
    KeepingSink(const TiffPageHeader& header, int wanted)
        : raster(header.width, header.height, header.format), wanted_(wanted % header.height)
    {}
    bool stopRequested() const override { return false; }
    void storeRows(int first, int count, const std::uint8_t* rows, std::size_t stride) override
    {
        require(first % bandRows == 0 && count > 0 && first + count <= raster.height());
        for (int i = 0; i < count; ++i)
            std::memcpy(raster.scanLine(first + i), rows + stride * static_cast<std::size_t>(i), raster.stride());
        got_.resize(static_cast<std::size_t>(raster.height()), false);
        got_[static_cast<std::size_t>(first)] = true;
    }
    void advanced(double) override {}
    void pictureLeftIncomplete() override { incomplete = true; }
    RowSpan wantedRows() const override
    {
        const int band = wanted_ / bandRows * bandRows;
        return !got_.empty() && got_[static_cast<std::size_t>(band)] ? RowSpan{} : RowSpan{wanted_, 1};
    }
    Raster raster;
    bool incomplete = false;

private:
    int wanted_;
    std::vector<bool> got_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int page = data[0] % 3;
    const int wanted = data[1] * 97;
    const std::span<const std::uint8_t> file(data + 2, size - 2);
    try {
        const TiffPageHeader header = readTiffHeader(file, page);
        // A few bytes may rightly describe gigabytes of pixels; the declared size decides.
        if (static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) > (4u << 20))
            return 0;
        std::optional<Raster> whole;
        bool incomplete = false;
        try {
            whole = readTiffAsStored(file, page, &incomplete);
        } catch (const InvalidPictureError&) {
        }
        KeepingSink sink(header, wanted);
        const bool sent = [&] {
            try {
                return decodeTiffRows(file, page, sink);
            } catch (const InvalidPictureError&) {
                return false;
            }
        }();
        // The two ways of reading agree on whether the page is sound, and then on its pixels.
        require(sent == whole.has_value());
        if (whole) {
            require(sink.incomplete == incomplete);
            for (int y = 0; y < whole->height(); ++y)
                require(std::memcmp(whole->scanLine(y), sink.raster.scanLine(y), whole->stride()) == 0);
            (void)uprightFromStored(std::move(*whole), header.orientation);
        }
    } catch (const InvalidPictureError&) {
    } catch (const OutOfMemoryError&) {
    }
    return 0;
}
