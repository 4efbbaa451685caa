#pragma once
// A real program for launch tests: a small shell script that writes down where and how it was
// started (working directory, process and session ids, signal state, open descriptors, arguments)
// into a record file, which the test then reads back. Also a guard that replaces PATH for a test.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace zorvik::testing {

struct LaunchRecord {
    std::string workingDirectory; // physical path
    long pid = 0;
    long sessionId = 0;
    std::string signalState; // "SigBlk:<hex> SigIgn:<hex>"
    std::set<int> openDescriptors;
    std::vector<std::string> arguments; // argv[1..]
};

// Writes the script `name` into `directory`; it records into `recordPath`. Returns its path.
inline std::string installRecordingProgram(const std::string& directory, const std::string& name,
                                           const std::string& recordPath, bool executable = true)
{
    const std::string path = directory + "/" + name;
    std::ofstream script(path, std::ios::trunc);
    // The tests point PATH elsewhere; the script's own tools come from the system's directories.
    script << "#!/bin/sh\n"
              "PATH=/usr/bin:/bin; export PATH\n"
              "record='"
           << recordPath
           << "'\n"
              "{\n"
              "  pwd -P\n"
              "  echo \"$$\"\n"
              "  cut -d' ' -f6 /proc/$$/stat\n"
              "  grep -E '^Sig(Blk|Ign):' /proc/$$/status | tr -d '\\t' | tr '\\n' ' '; echo\n"
              "  ls /proc/$$/fd | tr '\\n' ' '; echo\n"
              "  for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done\n"
              "} > \"$record.part.$$\" && mv -f \"$record.part.$$\" \"$record\"\n";
    script.close();
    ::chmod(path.c_str(), executable ? 0755 : 0644);
    return path;
}

// The path with every link resolved, as the record's working directory is written.
inline std::string physicalPath(const std::string& path)
{
    return std::filesystem::canonical(path).string();
}

// Waits until the record appears (the started program runs on its own) and reads it.
inline std::optional<LaunchRecord> waitForRecord(const std::string& recordPath)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::ifstream in;
    while (in.open(recordPath, std::ios::binary), !in.is_open()) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    LaunchRecord record;
    std::string line;
    std::getline(in, record.workingDirectory);
    std::getline(in, line);
    record.pid = std::atol(line.c_str());
    std::getline(in, line);
    record.sessionId = std::atol(line.c_str());
    std::getline(in, record.signalState);
    while (!record.signalState.empty() && record.signalState.back() == ' ')
        record.signalState.pop_back();
    std::getline(in, line);
    std::istringstream descriptors(line);
    for (int fd = 0; descriptors >> fd;)
        record.openDescriptors.insert(fd);
    for (std::string argument; std::getline(in, argument, '\0');)
        record.arguments.push_back(argument);
    return record;
}

// Replaces PATH for the life of the guard.
class PathOverride {
public:
    explicit PathOverride(const std::string& path)
    {
        if (const char* old = std::getenv("PATH"))
            saved_ = old;
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathOverride()
    {
        if (saved_)
            ::setenv("PATH", saved_->c_str(), 1);
        else
            ::unsetenv("PATH");
    }
    PathOverride(const PathOverride&) = delete;
    PathOverride& operator=(const PathOverride&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace zorvik::testing
