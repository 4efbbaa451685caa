#pragma once
// Timing for the benchmarks: the best of several rounds, on the wall clock or on this thread's
// CPU clock, and the "ratio <name> <value>" lines the figures are read from.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace zorvik::bench {

inline double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CPU time of this thread, user and system: on a shared machine time spent waiting for the
// processor would otherwise land on whichever side of a ratio happened to be preempted.
inline double threadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Best time of each contender over several rounds. The contenders take turns within a round, so a
// burst of load from elsewhere on the machine hits them alike.
inline std::vector<double> bestSeconds(int rounds, const std::vector<std::function<void()>>& contenders,
                                       double (*clock)() = wallSeconds)
{
    std::vector<double> best(contenders.size(), 1e30);
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            const double start = clock();
            contenders[i]();
            best[i] = std::min(best[i], clock() - start);
        }
    return best;
}

inline void printRatio(const std::string& name, double value)
{
    std::printf("ratio %s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

} // namespace zorvik::bench
