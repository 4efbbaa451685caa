#include "os/file_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {

bool isExistingNonDirectory(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return false;
    struct stat target {};
    const bool leadsToDirectory = ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode);
    return !leadsToDirectory;
}

bool tryCreateAndDeleteFile(const std::string& path)
{
    // O_EXCL: should the name have been taken since it was chosen, the creation fails instead of
    // truncating someone else's file, and there is then nothing of ours to delete.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(path.c_str());
    return true;
}

} // namespace zorvik
