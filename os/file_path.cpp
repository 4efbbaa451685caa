/*
 * Splits and rebuilds paths as plain text; only isExistingFile and absolutePath ask the system
 * anything. The splitting functions share fileNameStart, so directoryPart and fileNamePart joined
 * give back the path.
 */
#include "os/file_path.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {

namespace {

std::string::size_type fileNameStart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

} // namespace

std::string fileNamePart(const std::string& path)
{
    return path.substr(fileNameStart(path));
}

std::string directoryPart(const std::string& path)
{
    return path.substr(0, fileNameStart(path));
}

std::string fileExtension(const std::string& path)
{
    const auto dot = path.rfind('.');
    // A dot before the name belongs to a directory: "a.d/b" has no extension. A name such as ".rc"
    // is extension as a whole.
    return dot != std::string::npos && dot >= fileNameStart(path) ? path.substr(dot) : std::string();
}

bool isExistingFile(const std::string& path)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string absolutePath(const std::string& path)
{
    if (path.empty() || path.front() == '/')
        return path;
    std::string directory(256, '\0');
    while (::getcwd(directory.data(), directory.size()) == nullptr) {
        // ERANGE means the buffer was too small; another error will not go away by growing it.
        if (errno != ERANGE)
            return path;
        directory.resize(directory.size() * 2);
    }
    // Drops the unused rest of the buffer, so that back() below is the path's last character.
    directory.resize(std::char_traits<char>::length(directory.c_str()));
    // In the root directory the path already ends in "/", and a second one is not added.
    return directory + (directory.back() == '/' ? "" : "/") + path;
}

std::string withExtension(const std::string& path, const std::string& extension)
{
    const auto nameStart = fileNameStart(path);
    const auto dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot >= nameStart;
    return path.substr(0, hasExtension ? dot : path.size()) + extension;
}

} // namespace zorvik
