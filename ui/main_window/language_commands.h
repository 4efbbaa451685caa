#pragma once
// "Язык / Language": the interface language of the next start, chosen from the menu. The items'
// marks show the language kept for the next start.

#include "widgets/ui_language.h"

class QMainWindow;

namespace zorvik {

class Prompts;
class SettingsFile;

class LanguageCommands {
public:
    // `window` holds the menu items and is the parent of the message.
    LanguageCommands(QMainWindow& window, Prompts& prompts, const SettingsFile& settings);

    void chooseRussian() { choose(UiLanguage::Russian); }
    void chooseEnglish() { choose(UiLanguage::English); }
    void showMarks();

private:
    void choose(UiLanguage language);

    QMainWindow& window_;
    Prompts& prompts_;
    const SettingsFile& settings_;
};

} // namespace zorvik
