#include "settings/settings_location.h"

#include "os/user_directories.h"
#include "os/writable_location.h"

namespace zorvik {

std::string installedProgramDirectory()
{
    // A system directory may well take writes (for root), but settings never belong there.
    return std::string(ZORVIK_INSTALLED_BINDIR) + "/";
}

std::string settingsPathFor(const std::string& programDir)
{
    const std::string beside = programDir + kSettingsFileName;
    if (programDir != installedProgramDirectory() && isLocationWritable(beside))
        return beside;
    const std::string config = userConfigDirectory();
    // Without any configuration directory the file stays where it was; writes there are skipped.
    if (config.empty() || !makeDirectories(config))
        return beside;
    return config + "/" + kSettingsFileName;
}

} // namespace zorvik
