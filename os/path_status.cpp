#include "os/path_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zorvik {

int pathLookupError(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? 0 : errno;
}

bool isDirectory(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string absoluteFromHere(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE)
            return path;
        buffer.resize(buffer.size() * 2);
    }
    std::string absolute = buffer.data();
    if (absolute.back() != '/')
        absolute += '/';
    return absolute + path;
}

} // namespace zorvik
