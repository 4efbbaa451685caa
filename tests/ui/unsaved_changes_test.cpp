// Changes made to a picture and not saved: the caption's mark, and the question asked before
// closing the pane, opening another file over it or closing the window would lose them.

#include "settings/settings_store.h"
#include "tests/common/temp_dir.h"
#include "tests/common/test_jpeg.h"
#include "tests/ui/pane_form_fixture.h"
#include "ui/dialogs/label_dialog.h"
#include "ui/main_window/pane_drag.h"
#include "ui/main_window/run_lifecycle.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace zorvik {
namespace {

using testing::readFile;
using Answer = Prompts::Answer;

// Fixture with three small JPEG files and a label dialog attached to the window. The helpers run
// the pane commands directly, and dialogs and questions are answered from prompts, so answers have
// to be queued before the command that needs them.
class UnsavedChangesTest : public testing::PaneFormTest {
protected:
    UnsavedChangesTest()
    {
        form.attachDialogs(nullptr, &labelDialog);
        // Wider than high on purpose: a quarter turn makes the 40 by 30 picture 30 wide, which
        // lets a test see from the width that the turn is still there.
        for (const char* name : {"one.jpg", "two.jpg", "other.jpg"})
            testing::writeTestJpeg(directory.file(name), 40, 30);
    }

    std::string caption(int pane) { return form.pane(pane).frame()->caption().toStdString(); }
    std::string quit() const { return readIniValue(form.settingsPath(), "ABOUT", "Quit", "<none>"); }
    std::string question(const std::string& file) const { return "Сохранить изменения в файле " + file + "?"; }

    void turn(int pane) { form.run({ZORVIK_PANE_COMMAND(turnBy90), pane}); }
    void mirror(int pane) { form.run({ZORVIK_PANE_COMMAND(mirrorLeftRight), pane}); }
    // Ctrl with a right click on the picture, and "abc" typed into the label dialog.
    void label(int pane)
    {
        // Set before the click, because the dialog comes up while the click is being handled. The
        // script captures nothing, so it may stay in prompts after this method returns.
        prompts.dialogScript = [](QDialog& shown) {
            shown.findChild<QLineEdit*>(QStringLiteral("Edit_Label"))->setText(QStringLiteral("abc"));
            return true;
        };
        const ImageMouseEvent click{Qt::RightButton, Qt::ControlModifier, 5, 20};
        form.paneDrag().mouseDown(form.pane(pane), click);
    }
    void closePane(int pane) { form.run({ZORVIK_PANE_COMMAND(closeFile), pane}); }
    void save(int pane, const std::string& path)
    {
        // The path answers the save dialog that the command brings up, so it goes into the queue
        // first.
        prompts.fileAnswers.push_back(QString::fromStdString(path));
        form.run({ZORVIK_PANE_COMMAND(saveFile), pane});
    }
    // Pane `pane` shows `name` turned once, not saved.
    std::string changedPane(int pane, const std::string& name)
    {
        const std::string file = directory.file(name);
        prompts.answers = {Answer::No}; // whatever an earlier case left changed goes
        open(pane, file);
        // If the pane held no change, nothing asked and the No is still queued; left there, it
        // would answer the next question of the test.
        prompts.answers.clear();
        turn(pane);
        EXPECT_TRUE(form.pane(pane).changedSinceSaved());
        return file;
    }

    // Constructed after the base class's prompts and form, which it refers to, and before the
    // constructor body hands its address to the window.
    LabelDialog labelDialog{prompts, &form};
};

TEST_F(UnsavedChangesTest, EachKindOfChangeMarksTheCaptionAndASaveClearsIt)
{
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The actions are stored as functions, so the same sequence of open, change and save runs for
    // each of them on pane 2.
    const Case cases[] = {
        {"turn", [this] { turn(2); }},
        {"mirror", [this] { mirror(2); }},
        {"label", [this] { label(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = directory.file("one.jpg");
        // The case before ended with a save, so opening over its picture asks nothing; the check
        // for no questions after the loop relies on this.
        open(2, file);
        form.pane(2).scroll().moveBy(-5, -5); // moving is no change of the picture
        EXPECT_EQ(caption(2), "Файл-2 : " + file);
        c.change();
        EXPECT_TRUE(form.pane(2).changedSinceSaved());
        EXPECT_EQ(caption(2), "Файл-2 : " + file + " *");
        const std::string saved = directory.file(std::string("saved-") + c.what + ".jpg");
        save(2, saved);
        EXPECT_FALSE(form.pane(2).changedSinceSaved());
        // The pane goes on under the name it was saved to, not the one it was opened from.
        EXPECT_EQ(caption(2), "Файл-2 : " + saved);
        // Rules out a save that merely copies the source file without the change.
        EXPECT_NE(readFile(saved), readFile(file));
    }
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_TRUE(prompts.shown.empty());
}

// Turning and mirroring an empty pane must not mark it as changed, or the second close would ask
// about a file that does not exist.
TEST_F(UnsavedChangesTest, AnEmptyPaneHasNothingToLose)
{
    closePane(1);
    turn(1);
    mirror(1);
    EXPECT_FALSE(form.pane(1).changedSinceSaved());
    EXPECT_EQ(caption(1), "Файл-1");
    closePane(1);
    EXPECT_TRUE(prompts.questions.empty());
}

// Each answer to the question, for closing the pane and for opening another file into it.
TEST_F(UnsavedChangesTest, EachAnswerForClosingAPaneOrOpeningOverAChange)
{
    struct Case {
        const char* what;
        Answer answer;
        // Matters just for Yes, the one answer that leads to a save dialog.
        bool saveDialogConfirmed;
        bool replaced; // the pane went on to close or open
        bool savedCopy;
    };
    const Case cases[] = {
        {"yes", Answer::Yes, true, true, true},
        {"yes, save cancelled", Answer::Yes, false, false, false},
        {"no", Answer::No, false, true, false},
        {"cancel", Answer::Cancel, false, false, false},
    };
    for (bool opening : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(opening ? "open: " : "close: ") + c.what);
            const std::string file = changedPane(3, "one.jpg");
            const std::string original = readFile(file);
            // The name differs for each of the eight passes, such as copy-c-yes.jpg and
            // copy-o-yes.jpg, so a copy left by one pass cannot satisfy the check of another.
            const std::string copy = directory.file(std::string("copy-") + (opening ? "o-" : "c-") + c.what + ".jpg");
            // A case that kept its change makes changedPane ask when it opens the file again. For
            // example, "no" follows "yes, save cancelled" on a pane still turned, and that extra
            // question must not be counted here.
            prompts.questions.clear();
            prompts.answers = {c.answer};
            // The open dialog comes before the question, the save dialog after it.
            if (opening)
                prompts.fileAnswers.push_back(QString::fromStdString(directory.file("other.jpg")));
            // An empty optional plays a cancelled save dialog. For No and Cancel no path is
            // queued, as no save dialog is expected.
            if (c.answer == Answer::Yes)
                prompts.fileAnswers.push_back(c.saveDialogConfirmed ? std::optional(QString::fromStdString(copy))
                                                                    : std::nullopt);
            if (opening)
                form.run({ZORVIK_PANE_COMMAND(openFile), 3});
            else
                closePane(3);
            // An empty queue shows that each expected file dialog did come up, including the open
            // dialog in the cases that end up keeping the old picture.
            EXPECT_TRUE(prompts.fileAnswers.empty());

            EXPECT_EQ(prompts.questions, std::vector<std::string>{question(file)});
            EXPECT_EQ(std::filesystem::exists(copy), c.savedCopy);
            EXPECT_EQ(readFile(file), original); // the file on disk is never touched by a question
            if (!c.replaced) {
                EXPECT_EQ(form.pane(3).fileName(), file);
                EXPECT_EQ(caption(3), "Файл-3 : " + file + " *");
                EXPECT_TRUE(form.pane(3).changedSinceSaved());
                EXPECT_EQ(form.pane(3).image()->picture().width(), 30); // still turned
            } else if (opening) {
                EXPECT_EQ(caption(3), "Файл-3 : " + directory.file("other.jpg"));
                EXPECT_FALSE(form.pane(3).changedSinceSaved());
            } else {
                EXPECT_EQ(caption(3), "Файл-3");
                EXPECT_TRUE(form.pane(3).image()->picture().empty());
            }
            EXPECT_TRUE(prompts.shown.empty());
        }
    }
}

// The directory of the path does not exist, so the save fails after the user has already answered
// Yes. The pane must then keep both its picture and its changed mark, as closing it would lose the
// work.
TEST_F(UnsavedChangesTest, ASaveThatFailsKeepsThePaneAsACancelDoes)
{
    const std::string file = changedPane(1, "one.jpg");
    prompts.answers = {Answer::Yes};
    const std::string unwritable = directory.file("no/such/dir/x.jpg");
    prompts.fileAnswers.push_back(QString::fromStdString(unwritable));
    closePane(1);
    EXPECT_EQ(errors(), std::vector<std::string>{"error: Cannot create file " + unwritable});
    EXPECT_FALSE(form.pane(1).image()->picture().empty());
    EXPECT_TRUE(form.pane(1).changedSinceSaved());
}

TEST_F(UnsavedChangesTest, ClosingTheWindowWithOneChangedPane)
{
    struct Case {
        const char* what;
        Answer answer;
        bool closes;
        bool savedCopy;
    };
    const Case cases[] = {
        {"yes", Answer::Yes, true, true},
        {"no", Answer::No, true, false},
        {"cancel", Answer::Cancel, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, prompts and window, since a closed window and its
        // written Quit value would otherwise carry over. The window is declared last and so is
        // destroyed before the prompts it uses.
        testing::TempDir own;
        testing::ScriptedPrompts answers;
        MainWindow window(answers, own.withSlash());
        const std::string file = own.file("strip.jpg");
        testing::writeTestJpeg(file, 40, 30);
        answers.fileAnswers.push_back(QString::fromStdString(file));
        window.run({ZORVIK_PANE_COMMAND(openFile), 2});
        window.run({ZORVIK_PANE_COMMAND(turnBy90), 2});
        window.show();

        const std::string copy = own.file("copy.jpg");
        answers.answers = {c.answer};
        // Queued for all three answers, though just Yes should use it: a copy appearing after No
        // or Cancel would show a save nobody asked for.
        answers.fileAnswers.push_back(QString::fromStdString(copy));
        // QWidget::close returns false when the window refuses the close event.
        EXPECT_EQ(window.close(), c.closes);
        EXPECT_EQ(window.isVisible(), !c.closes);
        EXPECT_EQ(answers.questions, std::vector<std::string>{question(file)});
        EXPECT_EQ(std::filesystem::exists(copy), c.savedCopy);
        // The Quit value is written just when the window really closes; a cancelled close must
        // leave no trace of quitting in the settings.
        EXPECT_EQ(readIniValue(window.settingsPath(), "ABOUT", "Quit", "<none>") != "<none>", c.closes);
        EXPECT_TRUE(answers.shown.empty());
    }
}

TEST_F(UnsavedChangesTest, ClosingTheWindowAsksEachChangedPaneInTurn)
{
    const std::string first = changedPane(1, "one.jpg");
    open(2, directory.file("other.jpg")); // unchanged: not asked about
    const std::string third = changedPane(3, "two.jpg");
    form.show();

    // A cancel for the second keeps the window open after the first was let go.
    prompts.answers = {Answer::No, Answer::Cancel};
    EXPECT_FALSE(form.close());
    // Asked in pane order, 1 and then 3, with the unchanged pane 2 passed over.
    EXPECT_EQ(prompts.questions, (std::vector<std::string>{question(first), question(third)}));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(quit(), "<none>");
    // The No given for pane 1 does not discard its change while the window stays open, so the next
    // attempt has to ask about both panes again.
    EXPECT_TRUE(form.pane(1).changedSinceSaved());

    // Saving the first and letting the second go closes it.
    prompts.questions.clear();
    const std::string copy = directory.file("first-copy.jpg");
    prompts.answers = {Answer::Yes, Answer::No};
    // One path is enough: pane 1 is saved, and the No for pane 3 brings up no save dialog.
    prompts.fileAnswers.push_back(QString::fromStdString(copy));
    EXPECT_TRUE(form.close());
    EXPECT_EQ(prompts.questions, (std::vector<std::string>{question(first), question(third)}));
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_NE(quit(), "<none>");
}

// Same unwritable path as for closing a single pane, but here the failed save must stop the whole
// window from closing, with the error shown once and no Quit value written.
TEST_F(UnsavedChangesTest, AFailedSaveWhileClosingTheWindowKeepsItOpen)
{
    changedPane(1, "one.jpg");
    form.show();
    const std::string unwritable = directory.file("no/such/dir/x.jpg");
    prompts.answers = {Answer::Yes};
    prompts.fileAnswers.push_back(QString::fromStdString(unwritable));
    EXPECT_FALSE(form.close());
    EXPECT_EQ(errors(), std::vector<std::string>{"error: Cannot create file " + unwritable});
    EXPECT_EQ(quit(), "<none>");
}

// With two changed panes an ordinary close would ask twice. After the end of the session is
// announced, the window closes without a question.
TEST_F(UnsavedChangesTest, TheEndOfTheDesktopSessionAsksNothing)
{
    changedPane(1, "one.jpg");
    changedPane(2, "two.jpg");
    form.show();
    form.lifecycle().endOfDesktopSession();
    // Checked before the close, so it is the session's end itself that records the quit, not the
    // closing of the window.
    EXPECT_NE(quit(), "<none>");
    EXPECT_TRUE(form.close());
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
} // namespace zorvik
