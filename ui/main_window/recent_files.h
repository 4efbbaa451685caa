#pragma once
// The files opened last in any pane, newest first, kept in the settings file's section RECENT
// under the keys File1 to File10.

#include <string>
#include <vector>

namespace zorvik {

class SettingsFile;

class RecentFiles {
public:
    static constexpr int kCapacity = 10;

    explicit RecentFiles(const SettingsFile& settings) : settings_(settings) {}

    // The remembered names, newest first; empty keys and repeats left by hand-editing are skipped.
    std::vector<std::string> names() const;
    // Puts the name first, drops its older entry and anything beyond the capacity. A name the
    // settings file cannot give back unchanged (a line break, surrounding spaces, more than a
    // read returns) is not remembered.
    void add(const std::string& name) const;

    static bool storable(const std::string& name);

private:
    const SettingsFile& settings_;
};

} // namespace zorvik
