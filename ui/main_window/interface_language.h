#pragma once
// The interface language, kept in the settings file and taken at start.

#include "widgets/ui_language.h"

#include <string>

namespace zorvik {

class SettingsFile;

// Takes the interface language kept in the settings file (Russian when none is kept) and loads
// the toolkit's translations for it. Run once at start, before any window is built.
void applyInterfaceLanguage(const std::string& settingsPath);
// The language the settings file asks for; without a choice kept there, `otherwise`.
UiLanguage keptLanguage(const std::string& settingsPath, UiLanguage otherwise);
// Keeps `language` for the next start.
void keepLanguage(const SettingsFile& settings, UiLanguage language);

} // namespace zorvik
