#include "os/writable_location.h"

#include "os/file_path.h"
#include "os/file_probe.h"
#include "base/trimming.h"

namespace zorvik {

namespace {
constexpr const char* kProbeFileName = "~!789.~~~";
constexpr int kLastNumberedCandidate = 999998;
} // namespace

bool isLocationWritable(const std::string& path)
{
    const std::string trimmed = trimmedCopy(path);
    if (trimmed.empty())
        return false;
    return tryCreateAndDeleteFile(uniqueFileName(directoryPart(trimmed) + kProbeFileName));
}

std::string uniqueFileName(const std::string& path)
{
    if (!isExistingNonDirectory(path))
        return path;

    const std::string directory = directoryPart(path);
    const std::string fileName = fileNamePart(path);
    const auto dot = fileName.rfind('.');
    const std::string base = fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);

    for (int number = 1; number <= kLastNumberedCandidate; ++number) {
        std::string candidate = directory + base + "-" + std::to_string(number) + extension;
        if (!isExistingNonDirectory(candidate))
            return candidate;
    }
    return path;
}

} // namespace zorvik
