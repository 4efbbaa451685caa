#pragma once
// The interface language. Russian is the program's own; English is offered beside it. Every
// text of the program is written in Russian where it is used and passed through uiText, which
// gives its English counterpart while English is chosen.

#include <QString>
#include <string>

class QCoreApplication;

namespace zorvik {

enum class UiLanguage { Russian, English };

UiLanguage uiLanguage();
void setUiLanguage(UiLanguage language);

// The text in the interface language. A text without an English counterpart stays as it is.
QString uiText(const char* russianUtf8);
QString uiText(const QString& russian);
// The same in a given language, for a text that must speak the language just chosen.
QString uiTextIn(UiLanguage language, const QString& russian);

// The value the settings file keeps for a language, and back (anything unknown is Russian).
std::string languageCode(UiLanguage language);
UiLanguage languageFromCode(const std::string& code);

// Loads the toolkit's own translations (dialogs, their buttons, standard captions) for the
// language, replacing any loaded before. False when they cannot be found; the toolkit then
// speaks English.
bool installToolkitTranslations(UiLanguage language);

} // namespace zorvik
