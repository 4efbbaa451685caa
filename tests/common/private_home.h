#pragma once
// A home of the test run's own. The program keeps its settings in the user's configuration
// folder when its own folder takes no writes, and its single-instance lock in the session's
// runtime folder; a test must never write the settings or hold the lock of the developer who
// runs it. Made first thing in each test main, before any application object, so that every
// test, the toolkit and every copy of the program a test starts see only this home; removed
// with everything in it when the run ends.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zorvik::testing {

class PrivateHome {
public:
    PrivateHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-home-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("zorvik tests: no private home");
            std::abort();
        }
        root_ = pattern;
        const std::filesystem::path home = root_ / "home";
        point("HOME", home);
        point("XDG_CONFIG_HOME", home / ".config");
        point("XDG_CACHE_HOME", home / ".cache");
        point("XDG_DATA_HOME", home / ".local" / "share");
        point("XDG_STATE_HOME", home / ".local" / "state");
        // The runtime folder is the user's alone, as the session makes it.
        point("XDG_RUNTIME_DIR", root_ / "runtime");
        ::chmod((root_ / "runtime").c_str(), 0700);
    }
    ~PrivateHome()
    {
        std::error_code ignored;
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    static void point(const char* variable, const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        ::setenv(variable, folder.c_str(), 1);
    }

    std::filesystem::path root_;
};

} // namespace zorvik::testing
