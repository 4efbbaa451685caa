/*
 * Reads and writes one settings entry, the code of the interface language, and at start hands the
 * result first to the widgets' language setting and then to the toolkit's translations.
 */
#include "ui/main_window/interface_language.h"

#include "settings/settings_store.h"
#include "ui/main_window/settings_file.h"

namespace zorvik {
namespace {

constexpr const char* kSection = "INTERFACE";
constexpr const char* kKey = "Language";

} // namespace

UiLanguage keptLanguage(const std::string& settingsPath, UiLanguage otherwise)
{
    const std::string code = IniReadString(settingsPath, kSection, kKey, "");
    // An empty code counts as no choice, so only a non-empty one reaches languageFromCode().
    return code.empty() ? otherwise : languageFromCode(code);
}

void keepLanguage(const SettingsFile& settings, UiLanguage language)
{
    settings.write(kSection, kKey, languageCode(language));
}

void applyInterfaceLanguage(const std::string& settingsPath)
{
    const UiLanguage language = keptLanguage(settingsPath, UiLanguage::Russian);
    setUiLanguage(language);
    installToolkitTranslations(language);
}

} // namespace zorvik
