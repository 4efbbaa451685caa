#include "ui/main_window/depth_scales.h"

#include "settings/file_name_encoding.h"
#include "ui/main_window/settings_file.h"

namespace zorvik {
namespace {

const char* const kSection = "DEPTH_SCALES";
// Names sharing a 64-bit hash are rare beyond belief; the limit only stops a doctored file from
// sending the search on for ever.
constexpr int kMostPlacesPerHash = 16;

std::string pieceKey(const std::string& key, std::size_t piece)
{
    return key + ".Name" + std::to_string(piece + 1);
}

} // namespace

std::optional<std::string> DepthScales::nameIn(const std::string& key) const
{
    std::string encoded;
    for (std::size_t piece = 0;; ++piece) {
        const std::string text = settings_.read(kSection, pieceKey(key, piece), "");
        if (text.empty())
            break;
        encoded += text;
    }
    if (encoded.empty())
        return std::nullopt;
    return percentDecoded(encoded);
}

DepthScales::Slot DepthScales::slotOf(const std::string& fileName) const
{
    const std::string hash = hashedKey(fileName);
    for (int place = 1; place <= kMostPlacesPerHash; ++place) {
        std::string key = place == 1 ? hash : hash + "-" + std::to_string(place);
        if (settings_.read(kSection, pieceKey(key, 0), "").empty())
            return {std::move(key), false};
        if (nameIn(key) == fileName)
            return {std::move(key), true};
    }
    return {};
}

std::optional<DepthScale> DepthScales::scaleOf(const std::string& fileName) const
{
    if (fileName.empty())
        return std::nullopt;
    const Slot slot = slotOf(fileName);
    if (!slot.taken)
        return std::nullopt;
    return DepthScale::fromText(settings_.read(kSection, slot.key, ""));
}

void DepthScales::remember(const std::string& fileName, const std::optional<DepthScale>& scale) const
{
    if (fileName.empty())
        return;
    const Slot slot = slotOf(fileName);
    if (slot.key.empty() || (!slot.taken && !scale))
        return;
    if (!slot.taken) {
        // The name goes in before the scale and its first piece last, since that piece is what
        // marks the place as taken: an entry cut short by a failed write is no entry at all.
        const std::vector<std::string> pieces = encodedPieces(fileName);
        const std::string after = pieceKey(slot.key, pieces.size());
        if (!settings_.read(kSection, after, "").empty())
            settings_.write(kSection, after, "");
        for (std::size_t piece = pieces.size(); piece-- > 0;)
            settings_.write(kSection, pieceKey(slot.key, piece), pieces[piece]);
    }
    settings_.write(kSection, slot.key, scale ? scale->toText() : std::string());
}

} // namespace zorvik
