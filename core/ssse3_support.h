#pragma once
// Whether the SSSE3 paths of the pixel moves and of halving are built, and whether this processor may
// take them. Each fast path is compiled only where ZORVIK_SSSE3_PATHS is defined and called only when
// processorHasSsse3() says so; everywhere else the portable path runs.

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define ZORVIK_SSSE3_PATHS 1
#endif

namespace zorvik {

// Asked of the processor once; false where the SSSE3 paths are not built.
bool processorHasSsse3();

} // namespace zorvik
