#include "platform/graphics/bmp_in_bands.h"

#include "platform/graphics/raster.h"

#include <algorithm>
#include <vector>

namespace zorvik {
namespace {

constexpr int kBandRows = RowSink::bandRows;

} // namespace

bool readBmpInBands(BmpBands& bands, RowSink& sink)
{
    const int height = bands.height();
    const int bandCount = (height + kBandRows - 1) / kBandRows;
    const std::size_t stride = Raster::strideFor(bands.width(), bands.format());
    std::vector<std::uint8_t> pixels(stride * kBandRows);
    std::vector<bool> done(static_cast<std::size_t>(bandCount), false);
    int nextFromTop = 0;
    for (int sent = 0; sent < bandCount; ++sent) {
        if (sink.stopRequested())
            return false;
        const RowSink::RowSpan wanted = sink.wantedRows();
        int band = wanted.count > 0 ? std::clamp(wanted.first / kBandRows, 0, bandCount - 1) : -1;
        if (band < 0 || done[static_cast<std::size_t>(band)]) {
            while (done[static_cast<std::size_t>(nextFromTop)])
                ++nextFromTop;
            band = nextFromTop;
        }
        const int first = band * kBandRows;
        const int count = std::min(kBandRows, height - first);
        bands.readRows(first, count, pixels.data(), stride);
        sink.storeRows(first, count, pixels.data(), stride);
        done[static_cast<std::size_t>(band)] = true;
        sink.advanced(static_cast<double>(sent + 1) / bandCount);
    }
    return true;
}

} // namespace zorvik
