// Shortcut keys run their command once, by the physical key, with a US and a Russian layout.

#include "tests/common/scripted_prompts.h"
#include "tests/common/temp_dir.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace zorvik {
namespace {

// Key codes (evdev + 8) of the keys used below.
constexpr quint32 kCode1 = 10, kCode7 = 16, kCode8 = 17, kCode9 = 18, kCodeH = 43, kCodeK = 45, kCodeL = 46,
                  kCodeV = 55;
// The navigation keys are here because they must reach no menu command: the rows for Ctrl+Down and
// End expect nothing to run.
constexpr quint32 kCodeDown = 116, kCodeEnd = 115;
// The keypad 9 arrives as Qt::Key_9 just like the 9 of the number row; its key code, 81 instead of
// 18, and the keypad modifier tell them apart.
constexpr quint32 kCodeKeypad9 = 81;

// One key stroke and the command it must run. The layout's symbol and the key code are separate,
// so that two rows can describe the same physical key: Ctrl+H comes as Qt::Key_H and as 0x0440,
// both with code 43, and both expect arrangePanesStacked.
struct KeyCase {
    const char* what;
    int key; // what the layout makes of the key
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;
    const char* command; // "" when nothing may run
    int pane;            // the pane the command acts on, 0 for a window command
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase; a failing case then prints its description instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.what;
}

// For 7, 8 and 9 the modifier picks the pane: none is pane 1, Ctrl pane 2, Shift pane 3. With 1 it
// picks the command instead, and the pane stays 1.
const KeyCase kCases[] = {
    {"9", Qt::Key_9, Qt::NoModifier, kCode9, "turnBy90", 1},
    {"8", Qt::Key_8, Qt::NoModifier, kCode8, "turnBy180", 1},
    {"7", Qt::Key_7, Qt::NoModifier, kCode7, "turnBy270", 1},
    {"Ctrl+9", Qt::Key_9, Qt::ControlModifier, kCode9, "turnBy90", 2},
    {"Ctrl+7", Qt::Key_7, Qt::ControlModifier, kCode7, "turnBy270", 2},
    {"Shift+9 on US gives (", Qt::Key_ParenLeft, Qt::ShiftModifier, kCode9, "turnBy90", 3},
    {"Shift+8 on US gives *", Qt::Key_Asterisk, Qt::ShiftModifier, kCode8, "turnBy180", 3},
    {"Shift+7 on Russian gives ?", Qt::Key_Question, Qt::ShiftModifier, kCode7, "turnBy270", 3},
    {"Ctrl+1", Qt::Key_1, Qt::ControlModifier, kCode1, "openFile", 1},
    {"Shift+Ctrl+1 on US gives !", Qt::Key_Exclam, Qt::ShiftModifier | Qt::ControlModifier, kCode1, "saveFile", 1},
    {"Ctrl+H on US", Qt::Key_H, Qt::ControlModifier, kCodeH, "arrangePanesStacked", 0},
    {"Ctrl+H on Russian gives р", 0x0440, Qt::ControlModifier, kCodeH, "arrangePanesStacked", 0},
    {"Ctrl+V on Russian gives м", 0x043C, Qt::ControlModifier, kCodeV, "arrangePanesSideBySide", 0},
    {"Ctrl+L on Russian gives д", 0x0434, Qt::ControlModifier, kCodeL, "startRuler", 0},
    {"Ctrl+K on US", Qt::Key_K, Qt::ControlModifier, kCodeK, "toggleCorrelationLine", 0},
    {"Ctrl+K on Russian gives л", 0x043B, Qt::ControlModifier, kCodeK, "toggleCorrelationLine", 0},
    {"Ctrl+Down moves pictures and runs no menu command", Qt::Key_Down, Qt::ControlModifier, kCodeDown, "", 0},
    {"End moves a picture and runs no menu command", Qt::Key_End, Qt::NoModifier, kCodeEnd, "", 0},
    {"keypad 9", Qt::Key_9, Qt::KeypadModifier, kCodeKeypad9, "", 0},
    {"Shift+keypad 9", Qt::Key_9, Qt::KeypadModifier | Qt::ShiftModifier, kCodeKeypad9, "", 0},
    {"Alt+9", Qt::Key_9, Qt::AltModifier, kCode9, "", 0},
    {"synthesised 9 without key code", Qt::Key_9, Qt::NoModifier, 0, "turnBy90", 1},
};

class MainWindowShortcutTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MainWindowShortcutTest, KeyRunsItsCommandOnce)
{
    testing::ScriptedPrompts prompts;
    testing::TempDir directory;
    MainWindow form(prompts, directory.withSlash());
    form.show();
    QApplication::processEvents();
    std::vector<std::pair<std::string, int>> ran;
    form.setCommandObserver([&](const char* command, int pane) { ran.emplace_back(command, pane); });

    const KeyCase& c = GetParam();
    // The keys go to pane 2 in each case, so an expected pane of 1 or 3 has to come from the key
    // and not from the panel that received it.
    QWidget* target = form.pane(2).panel();
    // Qt asks with ShortcutOverride before it sends the press. A command that reacted to two of
    // these events would be recorded twice and fail the comparison below.
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, c.key, c.modifiers, c.scanCode, 0, 0);
        QApplication::sendEvent(target, &event);
    }
    std::vector<std::pair<std::string, int>> expected;
    if (*c.command)
        expected.emplace_back(c.command, c.pane);
    EXPECT_EQ(ran, expected) << c.what;
}

// Test names from the case descriptions, letters and digits only.
std::string caseName(const ::testing::TestParamInfo<KeyCase>& info)
{
    std::string name;
    // The cast matters for the Cyrillic descriptions: their UTF-8 bytes can be negative as plain
    // char, which isalnum does not accept.
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    // The index keeps names distinct once the punctuation is gone: "Ctrl+H on US" becomes
    // CtrlHonUS_10.
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Keys, MainWindowShortcutTest, ::testing::ValuesIn(kCases), caseName);

} // namespace
} // namespace zorvik
