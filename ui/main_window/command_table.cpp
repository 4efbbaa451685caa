#include "ui/main_window/command_table.h"

#include "ui/main_window/form1.h"

namespace zorvik {
namespace {

constexpr ItemKind kCommand = ItemKind::Command;
constexpr ItemKind kSubmenu = ItemKind::Submenu;
constexpr ItemKind kSeparator = ItemKind::Separator;
constexpr std::array<HandlerRef, 3> kNoHandlers{};
constexpr std::array<const char*, 3> kNoShortcuts{"", "", ""};

#define H ZORVIK_HANDLER

const PaneMenuRow kFileMenu[] = {
    {0, kCommand, "открыть здесь", {"N8", "N12", "N18"}, {H(N8Click), H(N12Click), H(N18Click)}, {"Ctrl+1", "Ctrl+2", "Ctrl+3"}, false},
    {0, kSubmenu, "Последние файлы", kRecentFilesMenuNames, kNoHandlers, kNoShortcuts, false},
    {0, kSeparator, "", {"N72", "N74", "N75"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "открыть в i_view32.exe", {"iview32exe1", "iview32exe3", "iview32exe4"},
     {H(iview32exe1Click), H(iview32exe3Click), H(iview32exe4Click)}, kNoShortcuts, false},
    {0, kCommand, "открыть в mspaint.exe (РЕДАКТИРОВАНИЕ)", {"mspaintexe1", "mspaintexe2", "mspaintexe3"},
     {H(mspaintexe1Click), H(mspaintexe2Click), H(mspaintexe3Click)}, kNoShortcuts, false},
    {0, kSeparator, "", {"N20", "N22", "N24"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "Синхронное перемещение", {"N21", "N23", "N25"}, {H(N21Click), H(N23Click), H(N25Click)}, kNoShortcuts, true},
    {0, kSubmenu, "Переместить в", {"N27", "N26", "N46"}, kNoHandlers, kNoShortcuts, false},
    {1, kSubmenu, "начало по", {"N28", "N43", "N53"}, kNoHandlers, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N31", "N45", "N55"}, {H(N31Click), H(N45Click), H(N55Click)}, kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N32", "N44", "N54"}, {H(N32Click), H(N44Click), H(N54Click)}, kNoShortcuts, false},
    {1, kSubmenu, "конец по", {"N29", "N40", "N50"}, kNoHandlers, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N33", "N42", "N52"}, {H(N33Click), H(N42Click), H(N52Click)}, kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N35", "N41", "N51"}, {H(N35Click), H(N41Click), H(N51Click)}, kNoShortcuts, false},
    {1, kSubmenu, "середину по", {"N30", "N37", "N47"}, kNoHandlers, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N34", "N39", "N49"}, {H(N34Click), H(N39Click), H(N49Click)}, kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N36", "N38", "N48"}, {H(N36Click), H(N38Click), H(N48Click)}, kNoShortcuts, false},
    {0, kSubmenu, "Масштаб", {"ZoomMenu1", "ZoomMenu2", "ZoomMenu3"}, kNoHandlers, kNoShortcuts, false},
#define ZORVIK_ZOOM_ROWS(suffix)                                                                                        \
    {1, kCommand, "крупнее", {"ZoomIn1" suffix, "ZoomIn2" suffix, "ZoomIn3" suffix},                                   \
     {H(ZoomIn1Click), H(ZoomIn2Click), H(ZoomIn3Click)}, kNoShortcuts, false},                                        \
    {1, kCommand, "мельче", {"ZoomOut1" suffix, "ZoomOut2" suffix, "ZoomOut3" suffix},                                 \
     {H(ZoomOut1Click), H(ZoomOut2Click), H(ZoomOut3Click)}, kNoShortcuts, false},                                     \
    {1, kCommand, "натуральная величина", {"NaturalSize1" suffix, "NaturalSize2" suffix, "NaturalSize3" suffix},        \
     {H(NaturalSize1Click), H(NaturalSize2Click), H(NaturalSize3Click)}, kNoShortcuts, false},                         \
    {1, kCommand, "по ширине", {"FitWidth1" suffix, "FitWidth2" suffix, "FitWidth3" suffix},                           \
     {H(FitWidth1Click), H(FitWidth2Click), H(FitWidth3Click)}, kNoShortcuts, false},                                  \
    {1, kCommand, "целиком", {"FitWhole1" suffix, "FitWhole2" suffix, "FitWhole3" suffix},                             \
     {H(FitWhole1Click), H(FitWhole2Click), H(FitWhole3Click)}, kNoShortcuts, false},
    ZORVIK_ZOOM_ROWS("")
    {0, kSeparator, "", {"N95", "N96", "N97"}, kNoHandlers, kNoShortcuts, false},
    {0, kSubmenu, "Повернуть на", {"N98", "N101", "N104"}, kNoHandlers, kNoShortcuts, false},
    {1, kCommand, "90", {"N9011", "N9012", "N9013"}, {H(N9011Click), H(N9012Click), H(N9013Click)}, {"9", "Ctrl+9", "Shift+9"}, false},
    {1, kCommand, "180", {"N18011", "N18012", "N18013"}, {H(N18011Click), H(N18012Click), H(N18013Click)}, {"8", "Ctrl+8", "Shift+8"}, false},
    {1, kCommand, "270", {"N27011", "N27012", "N27013"}, {H(N27011Click), H(N27012Click), H(N27013Click)}, {"7", "Ctrl+7", "Shift+7"}, false},
    {0, kSubmenu, "Зеркальное отображение по", {"N901", "N79", "N82"}, kNoHandlers, kNoShortcuts, false},
    {1, kCommand, "горизонтали", {"N78", "N81", "N84"}, {H(N78Click), H(N81Click), H(N84Click)}, kNoShortcuts, false},
    {1, kCommand, "вертикали", {"N77", "N80", "N83"}, {H(N77Click), H(N80Click), H(N83Click)}, kNoShortcuts, false},
    {0, kSubmenu, "Шкала глубин", {"DepthMenu1", "DepthMenu2", "DepthMenu3"}, kNoHandlers, kNoShortcuts, false},
    {1, kCommand, "Глубина строки в середине…", {"DepthMiddle1", "DepthMiddle2", "DepthMiddle3"},
     {H(DepthMiddle1Click), H(DepthMiddle2Click), H(DepthMiddle3Click)}, kNoShortcuts, false},
    {1, kCommand, "Убрать шкалу", {"DepthClear1", "DepthClear2", "DepthClear3"},
     {H(DepthClear1Click), H(DepthClear2Click), H(DepthClear3Click)}, kNoShortcuts, false},
    {0, kSeparator, "", {"N3", "N9", "N17"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "закрыть", {"N10", "N7", "N16"}, {H(N10Click), H(N7Click), H(N16Click)}, kNoShortcuts, false},
    {0, kSeparator, "", {"N2", "N6", "N15"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "сохранить", {"N4", "N5", "N14"}, {H(N4Click), H(N5Click), H(N14Click)}, {"Shift+Ctrl+1", "Shift+Ctrl+2", "Shift+Ctrl+3"}, false},
};

// The pop-up menus hold no editor and no mirror commands, and their rotation sub-menu comes
// before the move-to sub-menu.
const PaneMenuRow kPopupMenu[] = {
    {0, kCommand, "Открыть файл", {"N57", "MenuItem1", "MenuItem18"}, {H(N8Click), H(N12Click), H(N18Click)}, kNoShortcuts, false},
    {0, kSubmenu, "Последние файлы", kRecentFilesPopupNames, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "Закрыть файл", {"N58", "MenuItem2", "MenuItem19"}, {H(N10Click), H(N7Click), H(N16Click)}, kNoShortcuts, false},
    {0, kSeparator, "", {"N94", "N93", "N92"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "сохранить", {"N89", "N90", "N91"}, {H(N4Click), H(N5Click), H(N14Click)}, kNoShortcuts, false},
    {0, kSeparator, "", {"N73", "MenuItem3", "MenuItem20"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "открыть в i_view32.exe", {"iview32exe2", "MenuItem4", "MenuItem21"},
     {H(iview32exe1Click), H(iview32exe3Click), H(iview32exe4Click)}, kNoShortcuts, false},
    {0, kSeparator, "", {"N59", "MenuItem5", "MenuItem22"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "Синхронность", {"N60", "MenuItem6", "MenuItem23"}, {H(N21Click), H(N23Click), H(N25Click)}, kNoShortcuts, true},
    {0, kSeparator, "", {"N61", "MenuItem7", "MenuItem24"}, kNoHandlers, kNoShortcuts, false},
    {0, kSubmenu, "Повернуть на", {"N107", "N110", "N113"}, kNoHandlers, kNoShortcuts, false},
    {1, kCommand, "90", {"N902", "N903", "N904"}, {H(N9011Click), H(N9012Click), H(N9013Click)}, {"9", "Ctrl+9", "Shift+9"}, false},
    {1, kCommand, "180", {"N1801", "N1802", "N1803"}, {H(N18011Click), H(N18012Click), H(N18013Click)}, {"8", "Ctrl+8", "Shift+8"}, false},
    {1, kCommand, "270", {"N2701", "N2702", "N2703"}, {H(N27011Click), H(N27012Click), H(N27013Click)}, {"7", "Ctrl+7", "Shift+7"}, false},
    {0, kSubmenu, "Масштаб", {"ZoomPopup1", "ZoomPopup2", "ZoomPopup3"}, kNoHandlers, kNoShortcuts, false},
    ZORVIK_ZOOM_ROWS("Popup")
    {0, kSubmenu, "Переместить в", {"N62", "MenuItem8", "MenuItem25"}, kNoHandlers, kNoShortcuts, false},
    {1, kSubmenu, "начало по", {"N69", "MenuItem9", "MenuItem26"}, kNoHandlers, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N71", "MenuItem10", "MenuItem27"}, {H(N31Click), H(N45Click), H(N55Click)}, kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N70", "MenuItem11", "MenuItem28"}, {H(N32Click), H(N44Click), H(N54Click)}, kNoShortcuts, false},
    {1, kSubmenu, "конец по", {"N66", "MenuItem12", "MenuItem29"}, kNoHandlers, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N68", "MenuItem13", "MenuItem30"}, {H(N33Click), H(N42Click), H(N52Click)}, kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N67", "MenuItem14", "MenuItem31"}, {H(N35Click), H(N41Click), H(N51Click)}, kNoShortcuts, false},
    {1, kSubmenu, "середину по", {"N63", "MenuItem15", "MenuItem32"}, kNoHandlers, kNoShortcuts, false},
    {2, kCommand, "горизонтали", {"N65", "MenuItem16", "MenuItem33"}, {H(N34Click), H(N39Click), H(N49Click)}, kNoShortcuts, false},
    {2, kCommand, "вертикали", {"N64", "MenuItem17", "MenuItem34"}, {H(N36Click), H(N38Click), H(N48Click)}, kNoShortcuts, false},
    {0, kSeparator, "", {"DepthSeparator1", "DepthSeparator2", "DepthSeparator3"}, kNoHandlers, kNoShortcuts, false},
    {0, kCommand, "Глубина этой строки…", {"DepthHere1", "DepthHere2", "DepthHere3"},
     {H(DepthHere1Click), H(DepthHere2Click), H(DepthHere3Click)}, kNoShortcuts, false},
};

const MenuRow kServiceMenu[] = {
    {0, kSubmenu, "Расположение окон", "N86", {}, ""},
    {1, kCommand, "горизонтально", "N87", H(N87Click), "Ctrl+H"},
    {1, kCommand, "вертикально", "N88", H(N88Click), "Ctrl+V"},
    {0, kCommand, "Линейка", "N19", H(N19Click), "Ctrl+L"},
    {0, kSubmenu, "Язык / Language", "LanguageMenu", {}, ""},
    {1, kCommand, "Русский", "LanguageRussian", H(LanguageRussianClick), ""},
    {1, kCommand, "English", "LanguageEnglish", H(LanguageEnglishClick), ""},
    {0, kCommand, "Восстанавливать вид", "RestoreView", H(RestoreViewClick), "", false, true},
    {0, kCommand, "Линия корреляции", "N116", H(N116Click), "Ctrl+K", false, true},
    {0, kCommand, "Выровнять по глубине", "AlignByDepth", H(AlignByDepthClick), "Ctrl+D"},
    {0, kCommand, "Перейти на глубину…", "GoToDepth", H(GoToDepthClick), "Ctrl+G"},
};

#undef ZORVIK_ZOOM_ROWS
#undef H

} // namespace

std::span<const PaneMenuRow> paneFileMenuRows()
{
    return kFileMenu;
}

std::span<const PaneMenuRow> panePopupMenuRows()
{
    return kPopupMenu;
}

std::span<const MenuRow> serviceMenuRows()
{
    return kServiceMenu;
}

} // namespace zorvik
