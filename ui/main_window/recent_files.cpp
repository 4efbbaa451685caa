/*
 * Keeps a most-recent-first list of file names in numbered settings keys, with no copy held in
 * memory. names() reads the keys afresh on each call; add() starts from that list, moves the new
 * name to the front, cuts the list to capacity and writes it back. storable() decides which names
 * add() accepts.
 */
#include "ui/main_window/recent_files.h"

#include "base/trimming.h"
#include "ui/main_window/settings_file.h"

#include <algorithm>

namespace zorvik {
namespace {

const char* const kSection = "RECENT";
// What a read of the settings file returns at most.
constexpr std::size_t kLongestValue = 2047;

std::string keyOf(int index)
{
    return "File" + std::to_string(index + 1);
}

} // namespace

bool RecentFiles::storable(const std::string& name)
{
    return !name.empty() && name.size() <= kLongestValue && name.find_first_of("\r\n") == std::string::npos &&
           trimmedCopy(name) == name;
}

std::vector<std::string> RecentFiles::names() const
{
    std::vector<std::string> names;
    for (int index = 0; index < kCapacity; ++index) {
        std::string name = settings_.read(kSection, keyOf(index), "");
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

void RecentFiles::add(const std::string& name) const
{
    if (!storable(name))
        return;
    std::vector<std::string> names = this->names();
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
    names.insert(names.begin(), name);
    if (names.size() > static_cast<std::size_t>(kCapacity))
        names.resize(kCapacity);
    // Only the keys whose value changes are written.
    for (int index = 0; index < kCapacity; ++index) {
        const std::size_t at = static_cast<std::size_t>(index);
        // Slots past the end of the list want an empty string, so leftovers there are blanked.
        // With A, B, C stored, adding C gives C, A, B and writes three keys; adding A writes none.
        const std::string wanted = at < names.size() ? names[at] : std::string();
        if (settings_.read(kSection, keyOf(index), "") != wanted)
            settings_.write(kSection, keyOf(index), wanted);
    }
}

} // namespace zorvik
