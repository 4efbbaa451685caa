/*
 * Keeps the language picked in the menu for the next start and moves the check marks to it, while
 * the running interface stays as it is. choose() writes the setting and showMarks() reads it back,
 * so the marks follow the settings file.
 */
#include "ui/main_window/language_commands.h"

#include "ui/main_window/interface_language.h"
#include "ui/main_window/settings_file.h"
#include "widgets/prompts.h"

#include <QAction>
#include <QMainWindow>
#include <utility>

namespace zorvik {

LanguageCommands::LanguageCommands(QMainWindow& window, Prompts& prompts, const SettingsFile& settings)
    : window_(window), prompts_(prompts), settings_(settings)
{}

void LanguageCommands::choose(UiLanguage language)
{
    keepLanguage(settings_, language);
    showMarks();
    // Every window is built in the language of the start; the new one comes with the next.
    if (language != uiLanguage())
        prompts_.showMessage(
            &window_, uiTextIn(language, QStringLiteral("Язык интерфейса сменится при следующем запуске программы.")));
}

void LanguageCommands::showMarks()
{
    // With no choice kept, the running language gets the mark.
    const UiLanguage chosen = keptLanguage(settings_.path(), uiLanguage());
    const std::pair<const char*, UiLanguage> items[] = {{"LanguageRussian", UiLanguage::Russian},
                                                        {"LanguageEnglish", UiLanguage::English}};
    for (const auto& [name, language] : items) {
        // The items must already exist: findChild() gives null for an unknown name.
        QAction* item = window_.findChild<QAction*>(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setChecked(language == chosen);
    }
}

} // namespace zorvik
