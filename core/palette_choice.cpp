/*
 * Picks a palette of limited size for a picture and maps colours to palette indexes. choosePalette
 * keeps the picture's own colours when they fit, and otherwise falls back to greys, a fixed set of
 * 16 or a colour cube. NearestPaletteIndexFinder turns a colour into the index of its closest
 * entry and remembers the answer, under the same packed key that choosePalette counts distinct
 * colours with.
 */
#include "core/palette_choice.h"

#include "core/raster_rows.h"

#include <array>
#include <limits>
#include <unordered_set>

namespace zorvik {

namespace {

// Packs a colour as 0xRRGGBB, so pure red gives 0xFF0000; keys are equal only when all three
// channels match.
std::uint32_t key(PaletteEntry c)
{
    return static_cast<std::uint32_t>(c.blue) | (static_cast<std::uint32_t>(c.green) << 8) |
           (static_cast<std::uint32_t>(c.red) << 16);
}

bool isGrey(PaletteEntry c)
{
    return c.blue == c.green && c.green == c.red;
}

std::vector<PaletteEntry> standardColors()
{
    constexpr std::array<std::uint32_t, 16> rgb = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    std::vector<PaletteEntry> palette;
    for (std::uint32_t c : rgb)
        palette.push_back(
            {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c >> 16)});
    return palette;
}

std::vector<PaletteEntry> colorCube()
{
    std::vector<PaletteEntry> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back({static_cast<std::uint8_t>(b * 51), static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(r * 51)});
    // The cube has only six greys; the remaining 40 entries fill the gaps between them.
    for (int i = 1; palette.size() < 256; ++i) {
        // Levels run 6, 12, 18 up to 248 for i = 1 to 40, none of them a multiple of 51, so no
        // grey repeats one of the cube's.
        const int level = i * 255 / 41;
        if (level % 51 != 0)
            palette.push_back(
                {static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level), static_cast<std::uint8_t>(level)});
    }
    return palette;
}

} // namespace

std::vector<PaletteEntry> choosePalette(const Raster& source, int entries)
{
    // A palette that already fits is returned whole, unused entries included, so its order and
    // indexes stay as they are.
    if (Raster::isPaletteFormat(source.pixelFormat()) && !source.palette().empty() &&
        source.palette().size() <= static_cast<std::size_t>(entries))
        return source.palette();

    std::vector<PaletteEntry> distinct;
    std::unordered_set<std::uint32_t> seen;
    std::vector<PaletteEntry> row(static_cast<std::size_t>(source.width()));
    bool allGrey = true;
    bool tooMany = false;
    // Too many colours alone does not end the scan: whether all are grey still decides the
    // fallback. It stops once a non-grey colour has turned up as well.
    for (int y = 0; y < source.height() && (allGrey || !tooMany); ++y) {
        raster_rows::readColors(source, y, row.data());
        for (const PaletteEntry& c : row) {
            allGrey = allGrey && isGrey(c);
            if (!tooMany && seen.insert(key(c)).second) {
                distinct.push_back(c);
                tooMany = distinct.size() > static_cast<std::size_t>(entries);
            }
        }
    }
    // Colours stand in order of first appearance; a picture without pixels still gets one entry.
    if (!tooMany)
        return distinct.empty() ? std::vector<PaletteEntry>{PaletteEntry{}} : distinct;
    if (allGrey)
        return Raster::greyPalette(entries);
    if (entries == 2)
        return Raster::greyPalette(2);
    if (entries == 16)
        return standardColors();
    return colorCube();
}

NearestPaletteIndexFinder::NearestPaletteIndexFinder(const std::vector<PaletteEntry>& palette) : palette_(palette) {}

std::uint8_t NearestPaletteIndexFinder::operator()(PaletteEntry color)
{
    // A single lookup both finds and reserves the slot, so search runs once per distinct colour.
    // Calls may change known_, so one finder must not serve several threads at once.
    const auto [it, inserted] = known_.try_emplace(key(color), 0);
    if (inserted)
        it->second = search(color);
    return it->second;
}

std::uint8_t NearestPaletteIndexFinder::search(PaletteEntry color) const
{
    std::size_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    // An exact match ends the search early; among equally close entries the lowest index wins.
    for (std::size_t i = 0; i < palette_.size() && bestDistance != 0; ++i) {
        const int db = palette_[i].blue - color.blue;
        const int dg = palette_[i].green - color.green;
        const int dr = palette_[i].red - color.red;
        // Weighted roughly by how strongly the eye responds to each primary.
        const int distance = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

} // namespace zorvik
