/*
 * Cuts a picture into bands, reads each one through the callback into a single reused buffer and
 * hands it to the sink, asking the sink before every band whether to stop and, when any order is
 * allowed, which rows it wants now.
 */
#include "core/bands_in_view_first.h"

#include <algorithm>
#include <vector>

namespace zorvik {

bool sendBands(int width, int height, PixelFormat format, bool anyOrder, RowSink& sink, const BandReader& read)
{
    constexpr int kBandRows = RowSink::bandRows;
    // Rounds up so that a shorter last band counts: with 64-row bands, 150 rows would make 3
    // bands, the last of 22 rows.
    const int bandCount = (height + kBandRows - 1) / kBandRows;
    const std::size_t stride = Raster::strideFor(width, format);
    std::vector<std::uint8_t> pixels(stride * kBandRows);
    std::vector<bool> done(static_cast<std::size_t>(bandCount), false);
    int nextFromTop = 0;
    for (int sent = 0; sent < bandCount; ++sent) {
        if (sink.stopRequested())
            return false;
        int band = -1;
        if (anyOrder) {
            const RowSink::RowSpan wanted = sink.wantedRows();
            if (wanted.count > 0)
                band = std::clamp(wanted.first / kBandRows, 0, bandCount - 1);
        }
        if (band < 0 || done[static_cast<std::size_t>(band)]) {
            // Stays inside the vector, since fewer than bandCount bands are done at this point.
            while (done[static_cast<std::size_t>(nextFromTop)])
                ++nextFromTop;
            band = nextFromTop;
        }
        const int first = band * kBandRows;
        const int count = std::min(kBandRows, height - first);
        read(first, count, pixels.data(), stride);
        sink.storeRows(first, count, pixels.data(), stride);
        done[static_cast<std::size_t>(band)] = true;
        sink.advanced(static_cast<double>(sent + 1) / bandCount);
    }
    return true;
}

} // namespace zorvik
