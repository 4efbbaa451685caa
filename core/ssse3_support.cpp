/*
 * Answers from a value worked out on the first call and kept.
 */
#include "core/ssse3_support.h"

namespace zorvik {

bool processorHasSsse3()
{
#ifdef ZORVIK_SSSE3_PATHS
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
#else
    return false;
#endif
}

} // namespace zorvik
