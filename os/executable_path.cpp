/*
 * Reads the link /proc/self/exe for the running program's path and cuts the answer into directory,
 * file name and base name. The derived functions start from executablePath, so an unreadable link
 * gives an empty string from them too.
 */
#include "os/executable_path.h"

#include "os/file_path.h"

#include <unistd.h>

#include <vector>

namespace zorvik {

std::string executablePath()
{
    // readlink neither terminates nor reports truncation, so grow until the answer fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string executableDirectory()
{
    return directoryPart(executablePath());
}

std::string executableFileName()
{
    return fileNamePart(executablePath());
}

std::string executableBaseName()
{
    // Only the last extension goes: "a.b.c" becomes "a.b".
    return withExtension(executableFileName(), "");
}

} // namespace zorvik
