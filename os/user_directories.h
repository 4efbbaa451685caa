#pragma once
// The per-user directories of the desktop's base directory rules.

#include <string>

namespace zorvik {

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config, else the .config directory in
// the home directory the user database names; "" when none of these can be found.
std::string userConfigDirectory();

// $XDG_CACHE_HOME when it is an absolute path, else $HOME/.cache (or from the user database); "" when
// none of these can be found.
std::string userCacheDirectory();

// Creates the directory and any missing parents (new ones private to the user). True when the
// directory exists afterwards.
bool makeDirectories(const std::string& path);

} // namespace zorvik
