#pragma once
// Real copies of the program (the start-up probe) started as separate processes.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvik::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A copy of the start-up probe under a given directory and file name.
inline fs::path placeProgram(const fs::path& directory, const std::string& fileName)
{
    fs::create_directories(directory);
    const fs::path target = directory / fileName;
    fs::copy_file(ZORVIK_STARTUP_PROBE, target, fs::copy_options::overwrite_existing);
    return target;
}

class RunningCopy {
public:
    RunningCopy(const fs::path& program, const fs::path& runtimeDirectory,
                const std::vector<std::string>& arguments = {})
    {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        int output[2];
        if (::pipe(output) != 0)
            throw std::runtime_error("pipe");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::close(output[1]);
            ::setenv("XDG_RUNTIME_DIR", runtimeDirectory.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(output[1]);
        output_ = output[0];
    }
    ~RunningCopy()
    {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }

    // Whether the kernel lists an exclusive flock held by this process.
    bool holdsLock() const
    {
        std::ifstream locks("/proc/locks");
        std::string line;
        const std::string pid = " " + std::to_string(pid_) + " ";
        while (std::getline(locks, line))
            if (line.find("FLOCK") != std::string::npos && line.find("WRITE") != std::string::npos &&
                line.find(pid) != std::string::npos)
                return true;
        return false;
    }
    bool waitUntilHoldsLock() const
    {
        for (auto waited = 0ms; waited < 30s; waited += 20ms) {
            if (holdsLock())
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    // The exit code once the process has ended by itself, or -1 if it is still running after
    // the wait or was ended by a signal.
    int waitForExit()
    {
        for (auto waited = 0ms; waited < 30s; waited += 20ms) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }
    // Stops the process as a machine too loaded to run it would, and lets it go on.
    void pause() { ::kill(pid_, SIGSTOP); }
    void resume() { ::kill(pid_, SIGCONT); }
    void terminate()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        exited_ = true;
    }
    bool running() { return !exited_ && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    // Everything written so far; only complete once the process has ended.
    std::string output() const
    {
        std::string text;
        char buffer[512];
        ::fcntl(output_, F_SETFL, O_NONBLOCK);
        for (ssize_t got; (got = ::read(output_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool exited_ = false;
};

// Processes that keep every core busy while they live, as a build beside the program would.
class BusyMachine {
public:
    BusyMachine()
    {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < 2 * cores; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            hogs_.push_back(pid);
        }
    }
    ~BusyMachine()
    {
        for (const pid_t pid : hogs_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<pid_t> hogs_;
};

} // namespace zorvik::testing
