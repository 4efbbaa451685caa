/*
 * Lays out the main window's menus as three constant tables, flat lists in which the order of the
 * rows and their depth spell out the nesting. Two describe menus that every pane has: a row holds
 * three names and three shortcuts, and PaneMenuRow::forPane picks one of each and binds the
 * command to that pane. The third describes a menu that exists once. The command macros only store
 * a member's name with a function that calls it, so the window and pane come in when the command
 * is run. The tables leave as spans through three functions.
 */
#include "ui/main_window/command_table.h"

#include "ui/main_window/depth_commands.h"
#include "ui/main_window/depth_ruler_switch.h"
#include "ui/main_window/language_commands.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/outside_programs.h"
#include "ui/main_window/view_restore.h"

namespace zorvik {
namespace {

constexpr ItemKind kCommand = ItemKind::Command;
// A sub-menu owns the deeper rows after it, up to the next row at its own depth or above. In
// kFileMenu both «Последние файлы» and the separator after it have depth 0, so that sub-menu has
// no rows of its own here.
constexpr ItemKind kSubmenu = ItemKind::Submenu;
// A separator has an empty caption but still a name for each pane, such as N72, N74 and N75, so a
// new one needs all three names filled in.
constexpr ItemKind kSeparator = ItemKind::Separator;
// The run pointer is null, and that is what PaneMenuRow::forPane tests: the row then gets a
// default CommandCall with pane number 0, not a call bound to a pane. For pane 2 the first
// separator of kFileMenu becomes name N74 with such an empty call.
constexpr PaneCommand kNoCommand{};
// These are empty strings, not null pointers: forPane hands shortcuts[number - 1] on as it stands,
// and empty text is the table's way to say there is no shortcut.
constexpr std::array<const char*, 3> kNoShortcuts{"", "", ""};

// The short macros last until the #undef lines after the tables. This one is an alias without
// parameters: W(arrangePanesStacked) gives the name "arrangePanesStacked" and a lambda that calls
// window.arrangePanesStacked(). The lambda captures nothing, so it converts to the plain function
// pointer in WindowCommand.
#define W ZORVIK_WINDOW_COMMAND
// The lambda passes on the pane it is handed, so P(openFile) calls window.openFile(pane) and one
// row serves three panes. The member must accept a Pane& and be accessible from this file; a
// misspelt name stops the build.
#define P ZORVIK_PANE_COMMAND
// depthCommands goes in without parentheses because the inner macro adds them:
// DEPTH(showDepthPicks) calls window.depthCommands().showDepthPicks(pane). The part is fetched
// when the command runs, not when the table is made, and the stored name is the member's alone.
#define DEPTH(member) ZORVIK_PANE_COMMAND_OF(depthCommands, member)
// The window form passes no pane, so the member must find its own: alignByDepth and goToDepth both
// start from the navigator's active pane.
#define DEPTH_W(member) ZORVIK_WINDOW_COMMAND_OF(depthCommands, member)

// Each list of three runs pane 1, 2, 3: for pane 2 the first row gives name N12, shortcut Ctrl+2
// and openFile bound to pane 2. Names do not follow the pane number («Переместить в» has N27, N26,
// N46), so they are written out. Depth rises by one below a sub-menu: «Переместить в» 0, «начало
// по» 1, «горизонтали» 2. The two row macros defined among the rows serve kPopupMenu too; their
// suffix is joined to each name, so "ZoomIn1" with "Popup" gives "ZoomIn1Popup".
const PaneMenuRow kFileMenu[] = {
    {0, kCommand, "открыть здесь", {"N8", "N12", "N18"}, P(openFile), {"Ctrl+1", "Ctrl+2", "Ctrl+3"}, false},
    {0, kSubmenu, "Последние файлы", kRecentFilesMenuNames, kNoCommand, kNoShortcuts, false},
    {0, kSeparator, "", {"N72", "N74", "N75"}, kNoCommand, kNoShortcuts, false},
    {0,
     kCommand,
     "открыть в i_view32.exe",
     {"iview32exe1", "iview32exe3", "iview32exe4"},
     ZORVIK_PANE_COMMAND_OF(outsidePrograms, openInViewer),
     kNoShortcuts,
     false},
    {0,
     kCommand,
     "открыть в mspaint.exe (РЕДАКТИРОВАНИЕ)",
     {"mspaintexe1", "mspaintexe2", "mspaintexe3"},
     ZORVIK_PANE_COMMAND_OF(outsidePrograms, openInEditor),
     kNoShortcuts,
     false},
    {0, kSeparator, "", {"N20", "N22", "N24"}, kNoCommand, kNoShortcuts, false},
    {0, kCommand, "Синхронное перемещение", {"N21", "N23", "N25"}, P(toggleFollowsInStep), kNoShortcuts, true},
    {0, kSubmenu, "Переместить в", {"N27", "N26", "N46"}, kNoCommand, kNoShortcuts, false},
    {1, kSubmenu, "начало по", {"N28", "N43", "N53"}, kNoCommand, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N31", "N45", "N55"}, P(moveToStartHorizontally), kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N32", "N44", "N54"}, P(moveToStartVertically), kNoShortcuts, false},
    {1, kSubmenu, "конец по", {"N29", "N40", "N50"}, kNoCommand, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N33", "N42", "N52"}, P(moveToEndHorizontally), kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N35", "N41", "N51"}, P(moveToEndVertically), kNoShortcuts, false},
    {1, kSubmenu, "середину по", {"N30", "N37", "N47"}, kNoCommand, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N34", "N39", "N49"}, P(moveToMiddleHorizontally), kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N36", "N38", "N48"}, P(moveToMiddleVertically), kNoShortcuts, false},
    {0, kSubmenu, "Масштаб", {"ZoomMenu1", "ZoomMenu2", "ZoomMenu3"}, kNoCommand, kNoShortcuts, false},
#define ZORVIK_ZOOM_ROWS(suffix)                                                                                      \
    {1, kCommand, "крупнее", {"ZoomIn1" suffix, "ZoomIn2" suffix, "ZoomIn3" suffix}, P(zoomIn), kNoShortcuts, false}, \
        {1,          kCommand,     "мельче", {"ZoomOut1" suffix, "ZoomOut2" suffix, "ZoomOut3" suffix},               \
         P(zoomOut), kNoShortcuts, false},                                                                            \
        {1,                                                                                                           \
         kCommand,                                                                                                    \
         "натуральная величина",                                                                                      \
         {"NaturalSize1" suffix, "NaturalSize2" suffix, "NaturalSize3" suffix},                                       \
         P(zoomToNaturalSize),                                                                                        \
         kNoShortcuts,                                                                                                \
         false},                                                                                                      \
        {1,                                                                                                           \
         kCommand,                                                                                                    \
         "по ширине",                                                                                                 \
         {"FitWidth1" suffix, "FitWidth2" suffix, "FitWidth3" suffix},                                                \
         P(zoomToFitWidth),                                                                                           \
         kNoShortcuts,                                                                                                \
         false},                                                                                                      \
        {1,                                                                                                           \
         kCommand,                                                                                                    \
         "целиком",                                                                                                   \
         {"FitWhole1" suffix, "FitWhole2" suffix, "FitWhole3" suffix},                                                \
         P(zoomToFitWhole),                                                                                           \
         kNoShortcuts,                                                                                                \
         false},
#define ZORVIK_PAGE_ROWS(suffix)                                                                         \
    {0,          kSubmenu,     "Страница", {"PageMenu1" suffix, "PageMenu2" suffix, "PageMenu3" suffix}, \
     kNoCommand, kNoShortcuts, false},                                                                   \
        {1,                                                                                              \
         kCommand,                                                                                       \
         "следующая",                                                                                    \
         {"NextPage1" suffix, "NextPage2" suffix, "NextPage3" suffix},                                   \
         P(showNextPage),                                                                                \
         kNoShortcuts,                                                                                   \
         false},                                                                                         \
        {1,                                                                                              \
         kCommand,                                                                                       \
         "предыдущая",                                                                                   \
         {"PreviousPage1" suffix, "PreviousPage2" suffix, "PreviousPage3" suffix},                       \
         P(showPreviousPage),                                                                            \
         kNoShortcuts,                                                                                   \
         false},                                                                                         \
        {1,                                                                                              \
         kCommand,                                                                                       \
         "выбрать…",                                                                                     \
         {"ChoosePage1" suffix, "ChoosePage2" suffix, "ChoosePage3" suffix},                             \
         P(choosePage),                                                                                  \
         kNoShortcuts,                                                                                   \
         false},
    ZORVIK_ZOOM_ROWS("")
        ZORVIK_PAGE_ROWS(""){0, kSeparator, "", {"N95", "N96", "N97"}, kNoCommand, kNoShortcuts, false},
    {0, kSubmenu, "Повернуть на", {"N98", "N101", "N104"}, kNoCommand, kNoShortcuts, false},
    {1, kCommand, "90", {"N9011", "N9012", "N9013"}, P(turnBy90), {"9", "Ctrl+9", "Shift+9"}, false},
    {1, kCommand, "180", {"N18011", "N18012", "N18013"}, P(turnBy180), {"8", "Ctrl+8", "Shift+8"}, false},
    {1, kCommand, "270", {"N27011", "N27012", "N27013"}, P(turnBy270), {"7", "Ctrl+7", "Shift+7"}, false},
    {0, kSubmenu, "Зеркальное отображение по", {"N901", "N79", "N82"}, kNoCommand, kNoShortcuts, false},
    {1, kCommand, "горизонтали", {"N78", "N81", "N84"}, P(mirrorLeftRight), kNoShortcuts, false},
    {1, kCommand, "вертикали", {"N77", "N80", "N83"}, P(mirrorTopBottom), kNoShortcuts, false},
    {0, kSubmenu, "Шкала глубин", {"DepthMenu1", "DepthMenu2", "DepthMenu3"}, kNoCommand, kNoShortcuts, false},
    {1,
     kCommand,
     "Глубина строки в середине…",
     {"DepthMiddle1", "DepthMiddle2", "DepthMiddle3"},
     DEPTH(askDepthOfMiddleRow),
     kNoShortcuts,
     false},
    {1,
     kCommand,
     "Точки привязки…",
     {"DepthPicks1", "DepthPicks2", "DepthPicks3"},
     DEPTH(showDepthPicks),
     kNoShortcuts,
     false},
    {1,
     kCommand,
     "Сохранить привязку рядом с файлом",
     {"DepthSave1", "DepthSave2", "DepthSave3"},
     DEPTH(saveDepthSideFile),
     kNoShortcuts,
     false},
    {1,
     kCommand,
     "Убрать шкалу",
     {"DepthClear1", "DepthClear2", "DepthClear3"},
     DEPTH(clearDepthScale),
     kNoShortcuts,
     false},
    {0, kSeparator, "", {"N3", "N9", "N17"}, kNoCommand, kNoShortcuts, false},
    {0, kCommand, "закрыть", {"N10", "N7", "N16"}, P(closeFile), kNoShortcuts, false},
    {0, kSeparator, "", {"N2", "N6", "N15"}, kNoCommand, kNoShortcuts, false},
    {0,
     kCommand,
     "сохранить",
     {"N4", "N5", "N14"},
     P(saveFile),
     {"Shift+Ctrl+1", "Shift+Ctrl+2", "Shift+Ctrl+3"},
     false},
};

// The pop-up menus hold no editor and no mirror commands, and their rotation sub-menu comes
// before the move-to sub-menu.
const PaneMenuRow kPopupMenu[] = {
    {0, kCommand, "Открыть файл", {"N57", "MenuItem1", "MenuItem18"}, P(openFile), kNoShortcuts, false},
    {0, kSubmenu, "Последние файлы", kRecentFilesPopupNames, kNoCommand, kNoShortcuts, false},
    {0, kCommand, "Закрыть файл", {"N58", "MenuItem2", "MenuItem19"}, P(closeFile), kNoShortcuts, false},
    {0, kSeparator, "", {"N94", "N93", "N92"}, kNoCommand, kNoShortcuts, false},
    {0, kCommand, "сохранить", {"N89", "N90", "N91"}, P(saveFile), kNoShortcuts, false},
    {0, kSeparator, "", {"N73", "MenuItem3", "MenuItem20"}, kNoCommand, kNoShortcuts, false},
    {0,
     kCommand,
     "открыть в i_view32.exe",
     {"iview32exe2", "MenuItem4", "MenuItem21"},
     ZORVIK_PANE_COMMAND_OF(outsidePrograms, openInViewer),
     kNoShortcuts,
     false},
    {0, kSeparator, "", {"N59", "MenuItem5", "MenuItem22"}, kNoCommand, kNoShortcuts, false},
    {0, kCommand, "Синхронность", {"N60", "MenuItem6", "MenuItem23"}, P(toggleFollowsInStep), kNoShortcuts, true},
    {0, kSeparator, "", {"N61", "MenuItem7", "MenuItem24"}, kNoCommand, kNoShortcuts, false},
    {0, kSubmenu, "Повернуть на", {"N107", "N110", "N113"}, kNoCommand, kNoShortcuts, false},
    {1, kCommand, "90", {"N902", "N903", "N904"}, P(turnBy90), {"9", "Ctrl+9", "Shift+9"}, false},
    {1, kCommand, "180", {"N1801", "N1802", "N1803"}, P(turnBy180), {"8", "Ctrl+8", "Shift+8"}, false},
    {1, kCommand, "270", {"N2701", "N2702", "N2703"}, P(turnBy270), {"7", "Ctrl+7", "Shift+7"}, false},
    {0, kSubmenu, "Масштаб", {"ZoomPopup1", "ZoomPopup2", "ZoomPopup3"}, kNoCommand, kNoShortcuts, false},
    ZORVIK_ZOOM_ROWS("Popup") ZORVIK_PAGE_ROWS("Popup"){
        // This row needs no comma before it because the page macro already ends with one. The zoom
        // macro holds depth 1 rows alone and relies on the «Масштаб» row written before it, while
        // the page macro brings its own depth 0 «Страница» row. This depth 0 row ends the page
        // sub-menu; a depth 1 row put before it would land in «Страница».
        0, kSubmenu, "Переместить в", {"N62", "MenuItem8", "MenuItem25"}, kNoCommand, kNoShortcuts, false},
    {1, kSubmenu, "начало по", {"N69", "MenuItem9", "MenuItem26"}, kNoCommand, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N71", "MenuItem10", "MenuItem27"}, P(moveToStartHorizontally), kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N70", "MenuItem11", "MenuItem28"}, P(moveToStartVertically), kNoShortcuts, false},
    {1, kSubmenu, "конец по", {"N66", "MenuItem12", "MenuItem29"}, kNoCommand, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N68", "MenuItem13", "MenuItem30"}, P(moveToEndHorizontally), kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N67", "MenuItem14", "MenuItem31"}, P(moveToEndVertically), kNoShortcuts, false},
    {1, kSubmenu, "середину по", {"N63", "MenuItem15", "MenuItem32"}, kNoCommand, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N65", "MenuItem16", "MenuItem33"}, P(moveToMiddleHorizontally), kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N64", "MenuItem17", "MenuItem34"}, P(moveToMiddleVertically), kNoShortcuts, false},
    {0, kSeparator, "", {"DepthSeparator1", "DepthSeparator2", "DepthSeparator3"}, kNoCommand, kNoShortcuts, false},
    {0,
     kCommand,
     "Глубина этой строки…",
     {"DepthHere1", "DepthHere2", "DepthHere3"},
     DEPTH(askDepthOfPointedRow),
     kNoShortcuts,
     false},
};

// A WindowCommand turns into a CommandCall with pane number 0 through the converting constructor,
// and {} gives a sub-menu the empty call. The two trailing flags are checkedAtStart and checkable,
// in that order, both false when left out: «Линия корреляции» has false, true, a mark that starts
// off, and «Глубины на полях» has true, true and starts on. The values go by position, so a row
// that sets checkable must write checkedAtStart too.
const MenuRow kServiceMenu[] = {
    {0, kSubmenu, "Расположение окон", "N86", {}, ""},
    {1, kCommand, "горизонтально", "N87", W(arrangePanesStacked), "Ctrl+H"},
    {1, kCommand, "вертикально", "N88", W(arrangePanesSideBySide), "Ctrl+V"},
    {0, kCommand, "Линейка", "N19", ZORVIK_WINDOW_COMMAND_OF(outsidePrograms, startRuler), "Ctrl+L"},
    {0, kSubmenu, "Язык / Language", "LanguageMenu", {}, ""},
    {1, kCommand, "Русский", "LanguageRussian", ZORVIK_WINDOW_COMMAND_OF(languageCommands, chooseRussian), ""},
    {1, kCommand, "English", "LanguageEnglish", ZORVIK_WINDOW_COMMAND_OF(languageCommands, chooseEnglish), ""},
    {0, kCommand, "Восстанавливать вид", "RestoreView", ZORVIK_WINDOW_COMMAND_OF(viewRestore, toggleViewRestore), "",
     false, true},
    {0, kCommand, "Линия корреляции", "N116", W(toggleCorrelationLine), "Ctrl+K", false, true},
    {0, kCommand, "Выровнять по глубине", "AlignByDepth", DEPTH_W(alignByDepth), "Ctrl+D"},
    {0, kCommand, "Перейти на глубину…", "GoToDepth", DEPTH_W(goToDepth), "Ctrl+G"},
    {0, kCommand, "Глубины на полях", "DepthRulers", ZORVIK_WINDOW_COMMAND_OF(depthRulers, toggleDepthRulers), "", true,
     true},
};

#undef ZORVIK_ZOOM_ROWS
#undef ZORVIK_PAGE_ROWS
#undef P
#undef DEPTH
#undef DEPTH_W
#undef W

} // namespace

// The array is private to this file, so other code reaches the rows through this view. The span
// copies nothing and stays valid for the whole run because the array has static storage; its
// length comes from the array's type, so added rows are counted by themselves.
std::span<const PaneMenuRow> paneFileMenuRows()
{
    return kFileMenu;
}

// The pop-up rows are a table of their own, not a selection from kFileMenu. A command offered in
// both, such as turnBy90, has a row in each, so a changed caption or key has to be changed twice.
std::span<const PaneMenuRow> panePopupMenuRows()
{
    // The rows cover all three panes at once. forPane subtracts 1 from the pane number and indexes
    // without a check, so it must be given 1, 2 or 3; 0 or 4 would read outside the lists.
    return kPopupMenu;
}

// No forPane step is needed here: the elements are already MenuRow, the type that forPane returns.
std::span<const MenuRow> serviceMenuRows()
{
    return kServiceMenu;
}

} // namespace zorvik
