// The interface language: Russian by default, English once chosen and the program started again,
// the toolkit's own texts following along.

#include "settings/settings_store.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/interface_language.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/outside_programs.h"
#include "ui/main_window/run_lifecycle.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

// What one text of each kind reads in a freshly started main window.
struct ShownTexts {
    std::string windowTitle;
    std::string menuTitle;   // "Файл 1"
    std::string menuItem;    // N8, "открыть здесь"
    std::string paneCaption; // after the restore
    std::string statusHint;  // Label1
    std::string message;     // the viewer command on a pane without a file
    std::string labelDialogCancel;
    std::string toolkitCancel; // a standard button of the toolkit
};

// Plays one program start: applies the language kept in the settings file, builds the windows,
// then collects one text from each source. The tests pass a settings file that lies in programDir,
// so a choice saved by an earlier window is picked up here.
ShownTexts textsOfNewStart(const std::string& settingsPath, const std::string& programDir)
{
    // Comes before any widget is built, since a language chosen later does not change the texts a
    // window already shows.
    applyInterfaceLanguage(settingsPath);
    testing::ScriptedPrompts prompts;
    MainWindow form(prompts, programDir);
    LabelDialog labelDialog(prompts, &form);
    form.lifecycle().tick();
    // Pane 1 has no file in these tests, so the command answers with a message, which the scripted
    // prompts record instead of showing.
    form.run({ZORVIK_PANE_COMMAND_OF(outsidePrograms, openInViewer), 1});
    // Built after the language was applied, so its Cancel text comes from the toolkit translation
    // now installed.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // With no message recorded the field stays empty, so the test fails on a comparison instead of
    // calling front() on an empty list.
    return {form.windowTitle().toStdString(),
            form.findChild<QMenu*>(QStringLiteral("N1"))->title().toStdString(),
            form.findChild<QAction*>(QStringLiteral("N8"))->text().toStdString(),
            form.pane(1).frame()->caption().toStdString(),
            form.findChild<QLabel*>(QStringLiteral("Label1"))->text().toStdString(),
            prompts.shown.empty() ? "" : prompts.shown.front().text,
            labelDialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->text().toStdString(),
            buttons.button(QDialogButtonBox::Cancel)->text().toStdString()};
}

class InterfaceLanguageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Later tests expect the program's own language.
        setUiLanguage(UiLanguage::Russian);
        // The program's texts and the toolkit's are switched by separate calls, and both apply to
        // the whole process, so both are put back.
        installToolkitTranslations(UiLanguage::Russian);
    }
    std::string settingsFile() const { return directory.file("zorvik.ini"); }
    testing::TempDir directory;
};

TEST_F(InterfaceLanguageTest, RussianByDefaultWithTheToolkitInRussianToo)
{
    // The temporary directory is new and holds no settings file, so this exercises the default.
    const ShownTexts texts = textsOfNewStart(settingsFile(), directory.withSlash());
    EXPECT_EQ(texts.windowTitle, "Синхронный просмотр JPG-файлов");
    EXPECT_EQ(texts.menuTitle, "Файл 1");
    EXPECT_EQ(texts.menuItem, "открыть здесь");
    EXPECT_EQ(texts.paneCaption, "Файл-1");
    EXPECT_EQ(texts.statusHint,
              "Картинки перемещаются мышкой. Если нужна синхронность - используйте клавишу Ctrl на клавиатуре ...");
    // No file name stands between the colon and the rest, which leaves the run of three spaces.
    EXPECT_EQ(texts.message, "файл :   не найден");
    EXPECT_EQ(texts.labelDialogCancel, "Отмена");
    EXPECT_EQ(texts.toolkitCancel, "Отмена");
}

TEST_F(InterfaceLanguageTest, EnglishChosenFromTheMenuTakesOverAtTheNextStart)
{
    {
        // The inner block destroys this window before the settings are read and the next start is
        // played, as closing the program would.
        testing::ScriptedPrompts prompts;
        // Built without applyInterfaceLanguage, so it takes the language currently in force, which
        // is Russian here thanks to TearDown.
        MainWindow form(prompts, directory.withSlash());
        QAction* english = form.findChild<QAction*>(QStringLiteral("LanguageEnglish"));
        QAction* russian = form.findChild<QAction*>(QStringLiteral("LanguageRussian"));
        EXPECT_EQ(form.findChild<QMenu*>(QStringLiteral("LanguageMenu"))->title().toStdString(), "Язык / Language");
        EXPECT_TRUE(russian->isChecked());
        english->trigger();
        EXPECT_TRUE(english->isChecked());
        EXPECT_FALSE(russian->isChecked());
        ASSERT_EQ(prompts.shown.size(), 1u);
        // The notice is worded in the language just chosen, not in the one the window still shows.
        EXPECT_EQ(prompts.shown[0].text, "The interface language changes at the next start of the program.");
        // Nothing changes before the next start.
        EXPECT_EQ(form.findChild<QMenu*>(QStringLiteral("N1"))->title().toStdString(), "Файл 1");
    }
    // The choice reaches the settings file as a short code, and this entry is what the next start
    // goes by.
    EXPECT_EQ(IniReadString(settingsFile(), "INTERFACE", "Language", ""), "en");

    const ShownTexts texts = textsOfNewStart(settingsFile(), directory.withSlash());
    EXPECT_EQ(texts.windowTitle, "Synchronous viewing of JPG files");
    EXPECT_EQ(texts.menuTitle, "File 1");
    EXPECT_EQ(texts.menuItem, "open here");
    EXPECT_EQ(texts.paneCaption, "File-1");
    EXPECT_EQ(texts.statusHint, "Drag the pictures with the mouse. To move them together, hold the Ctrl key ...");
    EXPECT_EQ(texts.message, "file :   not found");
    EXPECT_EQ(texts.labelDialogCancel, "Cancel");
    EXPECT_EQ(texts.toolkitCancel, "Cancel");

    // And back: Russian chosen in the English interface says so in Russian.
    testing::ScriptedPrompts prompts;
    // The language is still English from the start played above, so this window comes up in
    // English.
    MainWindow form(prompts, directory.withSlash());
    form.findChild<QAction*>(QStringLiteral("LanguageRussian"))->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Язык интерфейса сменится при следующем запуске программы.");
    // The whole round trip: the Russian choice has to replace the stored English one, not merely
    // be announced.
    EXPECT_EQ(textsOfNewStart(settingsFile(), directory.withSlash()).menuTitle, "Файл 1");
}

// Every text the menus show has its English counterpart.
TEST_F(InterfaceLanguageTest, NoMenuTextIsLeftInRussianInEnglish)
{
    // Sets the language directly, without a settings file or the toolkit's translations, as just
    // the program's own action texts are examined.
    setUiLanguage(UiLanguage::English);
    testing::ScriptedPrompts prompts;
    MainWindow form(prompts, directory.withSlash());
    // The range is the Unicode Cyrillic block, so a single Cyrillic letter is enough to fail an
    // action.
    const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    for (const QAction* action : form.findChildren<QAction*>()) {
        // The language menu's title holds both languages on purpose, as the test above checks, and
        // the choice of Russian is exempt along with it.
        if (action->objectName() == QLatin1String("LanguageMenu") ||
            action->objectName() == QLatin1String("LanguageRussian"))
            continue;
        // The object name in the message tells which action lacks its translation, since the loop
        // carries on after a failure.
        EXPECT_FALSE(action->text().contains(cyrillic))
            << action->objectName().toStdString() << ": " << action->text().toStdString();
    }
}

} // namespace
} // namespace zorvik
