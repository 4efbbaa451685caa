/*
 * Carries out a quarter turn's pixel moves, choosing at run time between the SSSE3 mover and a
 * portable one. The portable path turns the plan's step into a template argument, then lets
 * visitTransposition walk the blocks and the leftover strips.
 */
#include "imaging/transposition.h"

#include "core/ssse3_support.h"
#include "imaging/transposition_tiles.h"

namespace zorvik {

#ifdef ZORVIK_SSSE3_PATHS
void transposeSsse3(const Transposition& plan);
#endif

namespace {

template <int Step>
void transposePortableWith(const Transposition& plan)
{
    const TranspositionView<Step> view(plan);
    visitTransposition<Step>(plan, [view](const SourceRows& sources, int i, int j) {
        const std::size_t offset = kPixelBytes * static_cast<std::size_t>(view.leftmost(j));
        const PixelQuad quads[4] = {loadQuad(sources.row[0] + offset), loadQuad(sources.row[1] + offset),
                                    loadQuad(sources.row[2] + offset), loadQuad(sources.row[3] + offset)};
        for (int m = 0; m < 4; ++m) {
            // With Step -1, firstColumn 7 and j = 0, the load starts at column 4; m = 0 picks
            // pixel 3 of it, which is column 7, just what column(0) gives.
            const int p = view.pick(m);
            storeQuad(view.destination[j + m] + kPixelBytes * static_cast<std::size_t>(i), quads[0].pixel[p],
                      quads[1].pixel[p], quads[2].pixel[p], quads[3].pixel[p]);
        }
    });
}

} // namespace

void transposePortable(const Transposition& plan)
{
    if (plan.step > 0)
        transposePortableWith<1>(plan);
    else
        transposePortableWith<-1>(plan);
}

void transpose(const Transposition& plan)
{
#ifdef ZORVIK_SSSE3_PATHS
    if (processorHasSsse3()) {
        transposeSsse3(plan);
        return;
    }
#endif
    transposePortable(plan);
}

} // namespace zorvik
