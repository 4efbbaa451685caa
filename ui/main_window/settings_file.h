#pragma once
// The program's settings file: one path, read and written one value at a time.

#include <string>

namespace zorvik {

class SettingsFile {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    // The trimmed value, or `defaultValue` when it is missing or cannot be read.
    std::string read(const std::string& section, const std::string& key, const std::string& defaultValue) const;
    // Skipped silently on a location that takes no writes; throws Exception("Unable to write
    // to <path>") when a writable location still fails.
    void write(const std::string& section, const std::string& key, const std::string& value) const;

private:
    std::string path_;
};

} // namespace zorvik
