// "Язык / Language": the interface language, kept in the settings file and taken at start.

#include "ui/main_window/interface_language.h"

#include "widgets/prompts.h"
#include "settings/settings_store.h"
#include "ui/main_window/main_window.h"

#include <QAction>

namespace zorvik {
namespace {

constexpr const char* kSection = "INTERFACE";
constexpr const char* kKey = "Language";

// The language the settings file asks for; without a choice kept there, `otherwise`.
UiLanguage keptLanguage(const std::string& settingsPath, UiLanguage otherwise)
{
    const std::string code = readIniValue(settingsPath, kSection, kKey, "");
    return code.empty() ? otherwise : languageFromCode(code);
}

} // namespace

void applyInterfaceLanguage(const std::string& settingsPath)
{
    const UiLanguage language = keptLanguage(settingsPath, UiLanguage::Russian);
    setUiLanguage(language);
    installToolkitTranslations(language);
}

void MainWindow::chooseLanguage(UiLanguage language)
{
    settings_.write(kSection, kKey, languageCode(language));
    showLanguageMarks();
    // Every window is built in the language of the start; the new one comes with the next.
    if (language != uiLanguage())
        prompts_.showMessage(this, uiTextIn(language, QStringLiteral("Язык интерфейса сменится при следующем запуске программы.")));
}

void MainWindow::showLanguageMarks()
{
    const UiLanguage chosen = keptLanguage(settingsPath(), uiLanguage());
    const std::pair<const char*, UiLanguage> items[] = {{"LanguageRussian", UiLanguage::Russian},
                                                         {"LanguageEnglish", UiLanguage::English}};
    for (const auto& [name, language] : items) {
        QAction* item = findChild<QAction*>(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setChecked(language == chosen);
    }
}

} // namespace zorvik
