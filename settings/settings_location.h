#pragma once
// Where the settings file lives. A copy run from a folder of its own keeps its settings beside
// the executable, as it always has; an installed copy, or one in a folder that takes no writes,
// keeps them in the user's configuration directory.

#include <string>

namespace zorvik {

inline constexpr const char* kSettingsFileName = "zorvik.ini";

// programDir + "zorvik.ini" while programDir takes writes and is not the directory the program
// is installed into; otherwise "zorvik.ini" in the user's configuration directory, which is
// created when missing. Worked out afresh on every call.
std::string settingsPathFor(const std::string& programDir);

// The directory an installed program's executable lives in, with its trailing "/".
std::string installedProgramDirectory();

} // namespace zorvik
