#pragma once
// The visiting order shared by the transposition paths, for pixels of whole bytes (1 to 4 of them).
// Pixels move in blocks of 4 x 4 inside square tiles of kTileSize: a tile's source and destination
// rows (192 KiB each at 24 bits, less for smaller pixels) stay in the second-level cache, and each
// source row is read in runs long enough for the hardware to stream them. Blocks go so that the
// source columns ascend: forward reads stream best.

#include "imaging/pixel_quads.h"
#include "imaging/transposition.h"

#include <algorithm>
#include <cstring>

namespace zorvik {
// Internal to each file that includes it: the vector path compiles this header for SSSE3, and
// sharing one copy of these functions between the two paths could hand that code to a processor
// without it.
namespace {

constexpr int kTileSize = 256;

// The plan's arrays as plain pointers, and its step fixed at compile time. Byte stores may alias
// anything, so a block mover that read them through the plan would reload them after every store.
template <int Step>
struct TranspositionView {
    const std::uint8_t* const* rows;
    std::uint8_t* const* destination;
    int firstColumn;

    explicit TranspositionView(const Transposition& plan)
        : rows(plan.rows.data()), destination(plan.destination.data()), firstColumn(plan.firstColumn)
    {}
    int column(int j) const { return firstColumn + Step * j; }
    // Leftmost source pixel of destination rows j..j+3.
    int leftmost(int j) const { return Step > 0 ? column(j) : column(j + 3); }
    // Which of four source pixels, loaded left to right, goes to destination row j + m.
    static int pick(int m) { return Step > 0 ? m : 3 - m; }
};

// The starts of the four source rows a block is read from.
struct SourceRows {
    const std::uint8_t* row[4];
};

// Asks for pixels firstColumn..lastColumn of four source rows to be brought into the cache.
inline void prefetchRowSpans(const std::uint8_t* const* rows, int firstColumn, int lastColumn,
                             std::size_t pixelBytes = kPixelBytes)
{
    constexpr std::size_t kCacheLine = 64;
    const std::size_t begin = pixelBytes * static_cast<std::size_t>(firstColumn);
    const std::size_t end = pixelBytes * static_cast<std::size_t>(lastColumn + 1);
    for (int k = 0; k < 4; ++k)
        for (std::size_t at = begin; at < end; at += kCacheLine)
            __builtin_prefetch(rows[k] + at);
}

// Calls moveBlock(sources, i, j) for every whole block (destination columns i..i+3, rows j..j+3),
// `sources` being source rows i..i+3, then moves single pixels in the strips at the right and
// bottom that do not fill a block. The four row starts are handed over as values: read from the
// plan, every store of a block would make the compiler read them again.
template <int Step, int PixelBytes = static_cast<int>(kPixelBytes), typename MoveBlock>
inline void visitTransposition(const Transposition& plan, MoveBlock moveBlock)
{
    const TranspositionView<Step> view(plan);
    const int width = plan.width();
    const int height = plan.height();
    const int blockWidth = width - width % 4;
    const int blockRows = height / 4;
    for (int iTile = 0; iTile < blockWidth; iTile += kTileSize) {
        const int iEnd = std::min(iTile + kTileSize, blockWidth);
        for (int tileStart = 0; tileStart < blockRows; tileStart += kTileSize / 4) {
            const int tileEnd = std::min(tileStart + kTileSize / 4, blockRows);
            const int jFirst = 4 * (Step > 0 ? tileStart : blockRows - tileEnd);
            const int jLast = 4 * (Step > 0 ? tileEnd - 1 : blockRows - 1 - tileStart);
            const int firstColumn = std::min(view.leftmost(jFirst), view.leftmost(jLast));
            const int lastColumn = std::max(view.leftmost(jFirst), view.leftmost(jLast)) + 3;
            for (int i = iTile; i < iEnd; i += 4) {
                // The jump to the next four source rows is one the hardware cannot foresee.
                if (i + 8 <= width)
                    prefetchRowSpans(view.rows + i + 4, firstColumn, lastColumn, PixelBytes);
                const SourceRows sources{{view.rows[i], view.rows[i + 1], view.rows[i + 2], view.rows[i + 3]}};
                for (int b = tileStart; b < tileEnd; ++b)
                    moveBlock(sources, i, 4 * (Step > 0 ? b : blockRows - 1 - b));
            }
        }
    }
    auto moveOne = [view](int i, int j) {
        std::memcpy(view.destination[j] + PixelBytes * static_cast<std::size_t>(i),
                    view.rows[i] + PixelBytes * static_cast<std::size_t>(view.column(j)), PixelBytes);
    };
    for (int j = 0; j < height; ++j)
        for (int i = blockWidth; i < width; ++i)
            moveOne(i, j);
    for (int j = 4 * blockRows; j < height; ++j)
        for (int i = 0; i < blockWidth; ++i)
            moveOne(i, j);
}

} // namespace
} // namespace zorvik
