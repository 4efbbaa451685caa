#pragma once
// The outside viewer, editor and ruler: the names the menus show, unless the settings file names
// other programs for them in its section PROGRAMS (keys "Viewer", "Editor", "Ruler"), by bare
// name (looked up on PATH) or by path.

#include <string>

namespace zorvik {

enum class OutsideProgram { Viewer, Editor, Ruler };

std::string outsideProgramName(const std::string& settingsPath, OutsideProgram program);

} // namespace zorvik
