// The About window: its text, the version the "?" command puts in, and its links, which on the
// offscreen platform have no program to open them.

#include "widgets/click_label.h"
#include "widgets/desktop_launcher.h"
#include "os/shell_launch.h"
#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "ui/dialogs/about_window.h"
#include "ui/main_window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace zorvik {
namespace {

using testing::ScriptedPrompts;

// A control of the window, by the name it carries.
template <typename Control>
Control* part(const AboutWindow& box, const char* name)
{
    auto* control = box.findChild<Control*>(QString::fromLatin1(name));
    // EXPECT because ASSERT works just in functions that return void; a miss is recorded with the
    // name and the null pointer still goes back to the caller.
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Sends a left press and release to the middle of the widget. sendEvent delivers directly, without
// the event queue, so the widget's handlers have finished when this returns.
void click(QWidget* target)
{
    const QPointF at = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The buttons argument gives the state after the event, hence LeftButton while pressed and
    // NoButton on release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

TEST(AboutWindowTest, MemoHoldsItsFortyTwoLinesExactly)
{
    // Trailing and double spaces count, since the lines are compared exactly. The empty last entry
    // stands for the empty block after the memo's final line break.
    const char* const expected[] = {
        "Программа zorvik.exe",
        "(http://zorvik.example.org/files/zorvik.zip)",
        "",
        "Предназначена для того, чтобы синхронно ",
        "просматривать JPG-файлы (или BMP-файлы).",
        "",
        "Ориентирована на геофизические диаграммы.",
        "Позволяет одновременно просматривать ",
        "до 3-х  файлов формата JPG или BMP.",
        "",
        "Перемещение картинок в окне - левой кнопкой ",
        "мыши.",
        "",
        "Для синхронного просмотра - необходимо",
        "использовать кнопку Ctrl на клавиатуре.",
        "",
        "На любом рисунке можно установить свою ",
        "текстовую метку.",
        "Для этого надо использовать ",
        "правую кнопку мыши + Ctrl (на клавиатуре)",
        "",
        "Есть простейшие функции для манипуляции ",
        "изображениями",
        "(поворот на 90,180,270 град)",
        "",
        "",
        "Для удобства желательно дополнительно",
        "использовать  \"линейку\" ",
        "(программа tallun.exe),",
        "которую можно скачать с ",
        "http://zorvik.example.org/files/tallun.zip",
        "",
        "И просмотрщик :  i_view32.exe",
        "(можно скачать с адреса : ",
        "http://www.example.org/viewer)",
        "",
        "==============",
        "The zorvik project, 2006",
        "e-mail: zorvik@example.org",
        "http://zorvik.example.org",
        "http://www.example.org",
        "",
    };
    ScriptedPrompts prompts;
    AboutWindow box{prompts};
    auto* memo = part<QPlainTextEdit>(box, "Memo1");
    const QTextDocument* document = memo->document();
    // Must stop the test on a mismatch: the loop below indexes the array by block, and a 43rd
    // block would read past its end.
    ASSERT_EQ(document->blockCount(), 42);
    int line = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++line)
        EXPECT_EQ(block.text().toStdString(), expected[line]) << "line " << line + 1;

    // The maker's lines in the title panel are the memo's own.
    EXPECT_EQ(part<QLabel>(box, "Copyright")->text().toStdString(), expected[37]);
    EXPECT_EQ(part<QLabel>(box, "Label3")->text().toStdString(), expected[39]);
    EXPECT_EQ(part<QLabel>(box, "Label4")->text().toStdString(), expected[40]);
    EXPECT_TRUE(memo->isReadOnly());
}

// Builds a main window with an About window attached, and scripted prompts in place of a user. The
// order of the members matters: form and box both take prompts, and box also takes the address of
// form, so each is built after what it uses and destroyed before it.
class AboutCommandTest : public ::testing::Test {
protected:
    // The attaching waits until here because box is constructed after form. The second dialog
    // isn't needed by these tests and stays null.
    void SetUp() override { form.attachDialogs(&box, nullptr); }

    ScriptedPrompts prompts;
    testing::TempDir directory;
    MainWindow form{prompts, directory.withSlash()};
    AboutWindow box{prompts, &form};
};

TEST_F(AboutCommandTest, EveryShowingCarriesTheVersion)
{
    std::vector<std::string> versionsShown;
    // The script runs in place of a user each time the command shows a dialog, and its return
    // value stands for the dialog's outcome.
    prompts.dialogScript = [&](QDialog& dialog) {
        EXPECT_EQ(&dialog, &box);
        QLabel* version = part<QLabel>(box, "Version");
        versionsShown.push_back(version->text().toStdString());
        // Spoils the text after recording it. The second showing can report the right version just
        // when the command sets the label again every time, not once at start-up.
        version->setText(QStringLiteral("changed meanwhile"));
        return true;
    };
    form.findChild<QAction*>(QStringLiteral("N56"))->trigger();
    form.findChild<QAction*>(QStringLiteral("N56"))->trigger();
    EXPECT_EQ(versionsShown, (std::vector<std::string>{"1.04  (04.07.2006)", "1.04  (04.07.2006)"}));
}

TEST_F(AboutCommandTest, LinkWithNothingToOpenItShowsTheMessageAndTheWindowStays)
{
    for (QLabel* link : {part<QLabel>(box, "Label3"), part<QLabel>(box, "Label4")}) {
        SCOPED_TRACE(link->objectName().toStdString());
        // Clears the first link's message, so that the count of one below holds for each link
        // separately.
        prompts.shown.clear();
        // The checks come after the command has returned, so the script leaves what it saw in
        // these locals.
        bool stayedOpen = false;
        QDialog::DialogCode result = QDialog::Rejected;
        prompts.dialogScript = [&](QDialog& dialog) {
            dialog.show();
            click(link);
            // Read between the two clicks: the failed link must leave the window open, and it is
            // the OK button that closes it.
            stayedOpen = dialog.isVisible();
            click(part<QPushButton>(box, "OKButton"));
            result = static_cast<QDialog::DialogCode>(dialog.result());
            // True if the OK click both hid the window and set Accepted, which is the same result
            // the script reports to the command.
            return !dialog.isVisible() && result == QDialog::Accepted;
        };
        form.findChild<QAction*>(QStringLiteral("N56"))->trigger();

        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(result, QDialog::Accepted);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, "message");
        // The message ends with the label's own text, so the address shown is also the one that
        // was tried.
        EXPECT_EQ(prompts.shown[0].text, "Ошибка при открытии документа : " + link->text().toStdString());
    }
}

// No attachDialogs call here, so the main window has no About window to show. The script would set
// the flag if any dialog were asked for.
TEST(AboutCommandWithoutWindowTest, DoesNothing)
{
    ScriptedPrompts prompts;
    bool ran = false;
    prompts.dialogScript = [&](QDialog&) { return ran = true; };
    testing::TempDir directory;
    MainWindow form(prompts, directory.withSlash());
    form.showAbout();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(prompts.shown.empty());
}

// The first argument of launchDocument decides whether a failure is shown; the return value is
// false either way.
TEST(OpenDocumentTest, DocumentThatCannotBeOpenedIsReportedOnlyWhenAsked)
{
    // A web address, an absolute path to a file that isn't there, plain words and an empty string.
    // For the last one the message is the fixed text with nothing after it.
    const char* const documents[] = {"http://zorvik.example.org", "/no/such/picture.jpg", "no scheme at all", ""};
    for (const char* document : documents) {
        SCOPED_TRACE(document);
        ScriptedPrompts prompts;
        DesktopLauncher launcher(nullptr, prompts);
        // The silent call goes first and shares its prompts with the second, so the single message
        // counted below can come from the second call alone.
        EXPECT_FALSE(launchDocument(false, launcher, document, 0));
        EXPECT_TRUE(prompts.shown.empty());
        EXPECT_FALSE(launchDocument(true, launcher, document, 0));
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_EQ(prompts.shown[0].kind, "message");
        EXPECT_EQ(prompts.shown[0].text, std::string("Ошибка при открытии документа : ") + document);
    }
}

} // namespace
} // namespace zorvik
