#include "os/user_directories.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

std::string absoluteEnvironmentValue(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string homeDirectory()
{
    if (std::string home = absoluteEnvironmentValue("HOME"); !home.empty())
        return home;
    if (const passwd* entry = ::getpwuid(::geteuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/')
        return entry->pw_dir;
    return {};
}

bool isDirectory(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::string userConfigDirectory()
{
    if (std::string config = absoluteEnvironmentValue("XDG_CONFIG_HOME"); !config.empty())
        return config;
    const std::string home = homeDirectory();
    return home.empty() ? std::string() : home + "/.config";
}

std::string userCacheDirectory()
{
    if (std::string cache = absoluteEnvironmentValue("XDG_CACHE_HOME"); !cache.empty())
        return cache;
    const std::string home = homeDirectory();
    return home.empty() ? std::string() : home + "/.cache";
}

bool makeDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    if (isDirectory(path))
        return true;
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && isDirectory(path));
}

} // namespace zorvik
