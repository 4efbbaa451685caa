#pragma once

#include <string>

namespace zorvik {

// Takes the interface language kept in the settings file (Russian when none is kept) and loads
// the toolkit's translations for it. Run once at start, before any window is built.
void applyInterfaceLanguage(const std::string& settingsPath);

} // namespace zorvik
