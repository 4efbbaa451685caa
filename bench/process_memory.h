#pragma once
// The process's resident memory as the kernel counts it in /proc/self/status, and the reset of
// its high-water mark, so that a benchmark can measure the peak of one step.

#include <fstream>
#include <string>

namespace zorvik::bench {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1 when it cannot be read.
inline long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

// Restarts the count behind VmHWM from the current resident memory; false where the kernel
// does not allow it.
inline bool resetPeakResidentMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

} // namespace zorvik::bench
