// The label dialog: its controls, the text it hands back, and the font and colours it keeps.

#include "base/trimming.h"
#include "tests/common/case_names.h"
#include "tests/common/scripted_prompts.h"
#include "ui/dialogs/label_dialog.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <optional>

namespace zorvik {
namespace {

class LabelDialogTest : public ::testing::Test {
protected:
    // Searches the whole widget tree by object name. A missing child is recorded as a failure but
    // still returned as null, so the test goes on; use ASSERT_NE on the result where a null
    // pointer must not be dereferenced.
    template <typename Widget = QWidget>
    Widget* child(const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* fontNameBox() { return child<QLineEdit>("Edit_FontName"); }
    // The next widget the Tab key reaches after `widget`.
    static QWidget* nextTabStop(QWidget* widget)
    {
        // Qt's focus chain is a ring that also holds widgets Tab passes over, so those are skipped
        // by focus policy. If no other widget takes Tab, the walk comes back round and returns the
        // starting widget. Hidden or disabled widgets are not skipped.
        QWidget* next = widget->nextInFocusChain();
        while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    }

    // Declared before the dialog because the dialog is constructed with it; members are destroyed
    // in reverse, so the prompts outlive the dialog.
    testing::ScriptedPrompts prompts;
    LabelDialog dialog{prompts};
};

struct Placement {
    const char* name;
    const char* parent;
    // Relative to the parent widget, as QWidget::geometry() reports it.
    QRect geometry;
};

TEST_F(LabelDialogTest, ControlsStandWhereTheFormPutsThem)
{
    // The numbers fit together: Panel2 is 130 high and Panel1 adds 29 below it, giving the
    // dialog's height of 159. Inside Panel2, Label1 ends at 2 + 16 = 18, where Panel3 starts. A
    // change to one height therefore usually needs others to follow.
    const Placement placements[] = {
        {"Panel1", "DlgInputLabel", {0, 130, 395, 29}},
        {"OKBtn", "Panel1", {7, 2, 58, 25}},
        {"CancelBtn", "Panel1", {87, 2, 66, 25}},
        {"Panel2", "DlgInputLabel", {0, 0, 395, 130}},
        {"Label1", "Panel2", {2, 2, 391, 16}},
        {"Panel3", "Panel2", {2, 18, 391, 23}},
        {"Edit_Label", "Panel3", {8, 1, 377, 21}},
        {"GroupBox1", "Panel4", {0, 0, 391, 81}},
        {"CB_YesTransparent", "GroupBox1", {8, 16, 161, 17}},
        {"SpeedButton1", "GroupBox1", {8, 40, 23, 22}},
        {"SpeedButton2", "GroupBox1", {40, 40, 23, 22}},
        {"Edit_FontName", "GroupBox1", {72, 41, 313, 21}},
    };
    EXPECT_EQ(dialog.size(), QSize(395, 159));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Атрибуты текстовой метки"));
    for (const Placement& p : placements) {
        // Looked up as a plain QWidget, so one loop serves panels, buttons, labels and fields
        // alike.
        QWidget* widget = child(p.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(p.parent)) << p.name;
        EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
    }
    EXPECT_EQ(child<QPushButton>("OKBtn")->text(), "OK");
    EXPECT_TRUE(child<QPushButton>("OKBtn")->isDefault());
    EXPECT_EQ(child<QPushButton>("CancelBtn")->text(), "Отмена");
    EXPECT_EQ(child<QLabel>("Label1")->text(), QStringLiteral("Текст метки : "));
    EXPECT_TRUE(child<QLabel>("Label1")->font().bold());
    EXPECT_EQ(child<QCheckBox>("CB_YesTransparent")->text(), QStringLiteral("Прозрачность текста"));
    EXPECT_FALSE(child<QToolButton>("SpeedButton1")->icon().isNull());
    EXPECT_FALSE(child<QToolButton>("SpeedButton2")->icon().isNull());
    // Picture buttons read out what they do.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child("SpeedButton1"))->text(QAccessible::Name),
              QStringLiteral("Шрифт"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child("SpeedButton2"))->text(QAccessible::Name),
              QStringLiteral("Цвет фона"));
    // Tab order: OK, Cancel, the text, the check box.
    EXPECT_EQ(nextTabStop(child("OKBtn")), child("CancelBtn"));
    EXPECT_EQ(nextTabStop(child("CancelBtn")), child("Edit_Label"));
    EXPECT_EQ(nextTabStop(child("Edit_Label")), child("CB_YesTransparent"));
    // Closes the ring: Tab goes from the check box straight back to OK, so the two picture buttons
    // and the font name field are not Tab stops.
    EXPECT_EQ(nextTabStop(child("CB_YesTransparent")), child("OKBtn"));
}

TEST_F(LabelDialogTest, StartsWithQuestionMarksOnWhiteInTheDialogsFontOpaque)
{
    // The question marks stand in the field until a font is chosen; its family name replaces them
    // then.
    EXPECT_EQ(fontNameBox()->text(), "???");
    EXPECT_TRUE(fontNameBox()->isReadOnly());
    EXPECT_EQ(fontNameBox()->palette().color(QPalette::Base), QColor(Qt::white));
    // The field doubles as a preview: it wears the label's font and background colour, which is
    // why its font and palette are tested along with the dialog's own values.
    EXPECT_EQ(fontNameBox()->font(), dialog.font());
    EXPECT_FALSE(child<QCheckBox>("CB_YesTransparent")->isChecked());
    EXPECT_FALSE(dialog.transparentText());
    EXPECT_EQ(dialog.labelFont().font, dialog.font());
    EXPECT_EQ(dialog.backgroundColor(), QColor(Qt::white));
}

struct ExecuteCase {
    const char* what;
    std::string text;             // handed to the dialog
    std::optional<QString> typed; // what the user leaves in the text field; nothing: unchanged
    bool ok;                      // OK rather than Cancel
    bool expectedResult;
    // What the caller's string holds after the call, on Cancel too.
    std::string expectedText;
};
// Names the case in GoogleTest's messages instead of dumping the struct's bytes.
void PrintTo(const ExecuteCase& c, std::ostream* out)
{
    *out << c.what;
}

class AskForLabelTest : public LabelDialogTest, public ::testing::WithParamInterface<ExecuteCase> {};

TEST_P(AskForLabelTest, HandsBackTheTrimmedText)
{
    const ExecuteCase& c = GetParam();
    QString shownText;
    QWidget* focused = nullptr;
    // Runs while askForLabel has the dialog up, in place of a user. It notes what the dialog shows
    // before typing anything, and its return value stands for OK or Cancel.
    prompts.dialogScript = [&](QDialog& shown) {
        auto* edit = shown.findChild<QLineEdit*>(QStringLiteral("Edit_Label"));
        shownText = edit->text();
        focused = shown.focusWidget();
        if (c.typed)
            edit->setText(*c.typed);
        return c.ok;
    };
    // A copy, because askForLabel writes its result into its argument and the case itself is
    // constant.
    std::string text = c.text;

    EXPECT_EQ(dialog.askForLabel(text), c.expectedResult) << c.what;
    EXPECT_EQ(text, c.expectedText) << c.what;
    // The given text is trimmed before the dialog shows it: "  abc  " appears as "abc".
    EXPECT_EQ(shownText.toStdString(), trimmedCopy(c.text)) << c.what;
    // The dialog opens ready for typing the text.
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "Edit_Label");
}

// Two cases are easy to break. Cancel drops the typed "xyz" yet still leaves the caller's "  abc
// " trimmed to "abc". OK with four spaces trims to nothing and counts as no label, so the result
// is false although OK was pressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AskForLabelTest,
    ::testing::Values(
        ExecuteCase{"OK with a typed text", "", QStringLiteral("  Скв. 12  "), true, true, "Скв. 12"},
        ExecuteCase{"OK with the given text", "  abc  ", std::nullopt, true, true, "abc"},
        ExecuteCase{"Cancel keeps the trimmed text", "  abc  ", QStringLiteral("xyz"), false, false, "abc"},
        ExecuteCase{"OK with spaces only", "", QStringLiteral("    "), true, false, ""},
        ExecuteCase{"inner spaces and tabs stay", "", QStringLiteral(" a\tb  c "), true, true, "a\tb  c"}),
    testing::NameByWhat());

TEST_F(LabelDialogTest, ChosenFontAndColoursOutliveACancelledLabelDialog)
{
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPixelSize(20);
    chosen.setItalic(true);
    prompts.fontAnswers = {chosen};
    // Two calls share this list in order: chooseFont takes red as the text colour after the font,
    // then chooseBackgroundColor takes yellow. Swapping the calls below would swap the colours.
    prompts.colorAnswers = {QColor(Qt::red), QColor(Qt::yellow)};
    dialog.chooseFont();
    dialog.chooseBackgroundColor();
    child<QCheckBox>("CB_YesTransparent")->setChecked(true);

    std::string text;
    // Returning false cancels the dialog; the choices made above must not be undone by that.
    prompts.dialogScript = [](QDialog&) { return false; };
    EXPECT_FALSE(dialog.askForLabel(text));

    QColor textColorWhenShown;
    // Looks at the preview while the dialog is open a second time, after one cancelled round, so a
    // reset on closing or on opening would show here.
    prompts.dialogScript = [&](QDialog&) {
        textColorWhenShown = fontNameBox()->palette().color(QPalette::Text);
        return false;
    };
    dialog.askForLabel(text);
    EXPECT_EQ(textColorWhenShown, QColor(Qt::red));
    EXPECT_EQ(fontNameBox()->text(), chosen.family());
    EXPECT_EQ(fontNameBox()->font(), chosen);
    EXPECT_EQ(fontNameBox()->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(dialog.labelFont().font, chosen);
    EXPECT_EQ(dialog.labelFont().color, QColor(Qt::red));
    EXPECT_EQ(dialog.backgroundColor(), QColor(Qt::yellow));
    EXPECT_TRUE(dialog.transparentText());
}

TEST_F(LabelDialogTest, CancelledFontOrColourDialogChangesNothing)
{
    // A snapshot to compare with, as the starting font is the dialog's own and depends on the
    // platform.
    const LabelFontChoice before = dialog.labelFont();
    QFont other(QStringLiteral("DejaVu Sans Mono"));
    other.setPixelSize(30);

    // An empty optional stands for a cancelled dialog. No new colour is queued here, since a
    // cancelled font leaves nothing to colour.
    prompts.fontAnswers = {std::nullopt};
    dialog.chooseFont();
    // A font chosen but its colour cancelled: the choice as a whole is dropped.
    prompts.fontAnswers = {other};
    prompts.colorAnswers = {std::nullopt};
    dialog.chooseFont();
    prompts.colorAnswers = {std::nullopt};
    dialog.chooseBackgroundColor();

    EXPECT_EQ(dialog.labelFont().font, before.font);
    EXPECT_EQ(dialog.labelFont().color, before.color);
    EXPECT_EQ(dialog.backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(fontNameBox()->font(), before.font);
    // The question marks show that even the font accepted before its colour was cancelled never
    // reached the preview.
    EXPECT_EQ(fontNameBox()->text(), "???");
}

} // namespace
} // namespace zorvik
