#include "os/file_attributes.h"

#include <sys/stat.h>

namespace zorvik {

namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

} // namespace

std::optional<std::uint16_t> readFileAttributes(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return (status.st_mode & kAnyWriteBit) == 0 ? kReadOnlyAttribute : std::uint16_t{0};
}

bool writeFileAttributes(const std::string& path, std::uint16_t attributes)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    const mode_t permissions = status.st_mode & 07777;
    const bool wantReadOnly = (attributes & kReadOnlyAttribute) != 0;
    const bool isReadOnly = (permissions & kAnyWriteBit) == 0;
    if (wantReadOnly == isReadOnly)
        return true;
    // Clearing read-only gives the owner write access only: granting it to group or others
    // would widen access beyond what the file had before it was made read-only.
    const mode_t wanted = wantReadOnly ? (permissions & ~kAnyWriteBit) : (permissions | S_IWUSR);
    return ::chmod(path.c_str(), wanted) == 0;
}

} // namespace zorvik
