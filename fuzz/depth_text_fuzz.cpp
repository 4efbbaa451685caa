// Any bytes read as a depth side file or as a settings entry of a depth scale give a scale or
// a reason without a crash, and a scale they give is whole: its depths follow the row one way,
// and written out it reads back the same.

#include "core/depth/depth_scale.h"
#include "core/depth/depth_side_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void checkWhole(const zorvik::DepthScale& scale)
{
    const auto& picks = scale.picks();
    for (std::size_t i = 1; i < picks.size(); ++i)
        if (!(picks[i].row > picks[i - 1].row) || (picks[i].depth > picks[i - 1].depth) != (scale.metresPerRow() > 0))
            std::abort();
    if (zorvik::DepthScale::fromText(scale.toText()) != scale)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const zorvik::DepthSideFileReading reading = zorvik::parseDepthSideFile(bytes);
    if (reading.scale.has_value() != (reading.problem == zorvik::DepthSideFileProblem::None))
        std::abort();
    if (reading.scale) {
        checkWhole(*reading.scale);
        const zorvik::DepthSideFileReading again =
            zorvik::parseDepthSideFile(zorvik::depthSideFileText(*reading.scale, 1000, "again"));
        if (again.scale != reading.scale)
            std::abort();
    }
    if (const std::optional<zorvik::DepthScale> scale = zorvik::DepthScale::fromText(bytes))
        checkWhole(*scale);
    return 0;
}
