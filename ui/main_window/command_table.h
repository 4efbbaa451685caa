#pragma once
// The command table: every menu item of the main window with its name, caption, place, check
// mark, shortcut and command. The window's menus are built from it and nowhere else.

#include "ui/main_window/command.h"

#include <array>
#include <span>

namespace zorvik {

enum class ItemKind { Command, Submenu, Separator };

// One row of a menu that exists once.
struct MenuRow {
    int depth;
    ItemKind kind;
    const char* caption;
    const char* name;
    CommandCall command;
    const char* shortcut;
    bool checkedAtStart = false;
    bool checkable = false; // carries a check mark, whether or not it is checked at start
};

// One row of a menu that every pane has: the command, which each pane's item runs on its own
// pane, with the item's name and shortcut for panes 1, 2 and 3. depth 0 is the menu itself, 1 a
// sub-menu of it, 2 a sub-sub-menu. A sub-menu without rows below it is filled when it opens
// ("Последние файлы").
struct PaneMenuRow {
    int depth;
    ItemKind kind;
    const char* caption;
    std::array<const char*, 3> names;
    PaneCommand command;
    std::array<const char*, 3> shortcuts; // portable key sequence text, "" for none
    bool checkedAtStart;

    MenuRow forPane(int number) const
    {
        const int i = number - 1;
        return {
            depth,        kind,          caption, names[i], command.run ? CommandCall(command, number) : CommandCall(),
            shortcuts[i], checkedAtStart};
    }
};

// The pane menus of the menu bar: "Файл 1", "Файл 2", "Файл 3".
std::span<const PaneMenuRow> paneFileMenuRows();
// The pop-up menus PopupMenu1 to PopupMenu3.
std::span<const PaneMenuRow> panePopupMenuRows();
// The "Сервис" menu's contents.
std::span<const MenuRow> serviceMenuRows();

// The names of the "Последние файлы" sub-menus of panes 1 to 3 in the menu bar and in the pop-ups.
inline constexpr std::array<const char*, 3> kRecentFilesMenuNames{"RecentFiles1", "RecentFiles2", "RecentFiles3"};
inline constexpr std::array<const char*, 3> kRecentFilesPopupNames{"RecentFilesPopup1", "RecentFilesPopup2",
                                                                   "RecentFilesPopup3"};

} // namespace zorvik
