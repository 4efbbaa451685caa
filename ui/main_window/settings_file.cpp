/*
 * Passes each read and write on to the INI functions with the stored path; no values are cached
 * here, so every call reaches those functions.
 */
#include "ui/main_window/settings_file.h"

#include "settings/settings_store.h"

namespace zorvik {

std::string SettingsFile::read(const std::string& section, const std::string& key,
                               const std::string& defaultValue) const
{
    return readIniValue(path_, section, key, defaultValue);
}

void SettingsFile::write(const std::string& section, const std::string& key, const std::string& value) const
{
    writeIniValueIfWritable(path_, section, key, value);
}

} // namespace zorvik
