/*
 * Keeps one interface language for the whole process and looks each text up by its Russian
 * wording; both uiText overloads end in uiTextIn. A language change affects later lookups only,
 * and the toolkit's translator is switched separately, through installToolkitTranslations.
 */
#include "widgets/ui_language.h"

#include "widgets/english_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace zorvik {
namespace {

UiLanguage currentLanguage = UiLanguage::Russian;

} // namespace

UiLanguage uiLanguage()
{
    return currentLanguage;
}

void setUiLanguage(UiLanguage language)
{
    currentLanguage = language;
}

QString uiTextIn(UiLanguage language, const QString& russian)
{
    if (language == UiLanguage::Russian)
        return russian;
    const QString english = englishCounterpart(russian);
    // Null means no counterpart was found; an empty string that is not null would be returned as
    // the translation.
    return english.isNull() ? russian : english;
}

QString uiText(const QString& russian)
{
    return uiTextIn(currentLanguage, russian);
}

QString uiText(const char* russianUtf8)
{
    return uiText(QString::fromUtf8(russianUtf8));
}

std::string languageCode(UiLanguage language)
{
    return language == UiLanguage::English ? "en" : "ru";
}

UiLanguage languageFromCode(const std::string& code)
{
    return code == "en" ? UiLanguage::English : UiLanguage::Russian;
}

bool installToolkitTranslations(UiLanguage language)
{
    static std::unique_ptr<QTranslator> installed;
    // The old translator goes first, so a failed load below leaves none installed from here.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    // The toolkit's own texts are English already.
    if (language == UiLanguage::English)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    // installTranslator does not take ownership, so the static pointer must keep the translator
    // alive.
    installed = std::move(translator);
    return true;
}

} // namespace zorvik
