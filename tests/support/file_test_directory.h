/*
 * Creates a uniquely named directory under the system's temporary directory, hands out paths and
 * writes files inside it, and deletes the tree when the object dies.
 */
#pragma once
// A private scratch directory for tests that need real files; removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zorvik::testing {

class ScratchDirectory {
public:
    ScratchDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer. On failure
        // path_ stays empty and valid() returns false.
        if (::mkdtemp(pattern.data()) != nullptr)
            path_ = pattern;
    }
    ~ScratchDirectory()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same directory a second time.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    bool valid() const { return !path_.empty(); }
    std::string pathOf(const std::string& name) const { return (path_ / name).string(); }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const
    {
        const std::string path = pathOf(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private:
    std::filesystem::path path_;
};

} // namespace zorvik::testing
