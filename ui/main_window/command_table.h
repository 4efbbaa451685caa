#pragma once
// The command table: every menu item of the main window with its name, caption, place, check
// mark, shortcut and handler. The window's menus are built from it and nowhere else.

#include <array>
#include <span>

namespace zorvik {

class TForm1;

using Handler = void (TForm1::*)();

// A handler and its name, kept together so the two cannot drift apart.
struct HandlerRef {
    const char* name = nullptr;
    Handler method = nullptr;
};
#define ZORVIK_HANDLER(member) ::zorvik::HandlerRef{#member, &::zorvik::TForm1::member}

enum class ItemKind { Command, Submenu, Separator };

// One row of a menu that exists once.
struct MenuRow {
    int depth;
    ItemKind kind;
    const char* caption;
    const char* name;
    HandlerRef handler;
    const char* shortcut;
    bool checkedAtStart = false;
    bool checkable = false;  // carries a check mark, whether or not it starts checked
};

// One row of a menu that every pane has, with the item's name, handler and shortcut for
// panes 1, 2 and 3. depth 0 is the menu itself, 1 a sub-menu of it, 2 a sub-sub-menu.
struct PaneMenuRow {
    int depth;
    ItemKind kind;
    const char* caption;
    std::array<const char*, 3> names;
    std::array<HandlerRef, 3> handlers;
    std::array<const char*, 3> shortcuts;  // portable key sequence text, "" for none
    bool checkedAtStart;

    MenuRow forPane(int number) const
    {
        const int i = number - 1;
        return {depth, kind, caption, names[i], handlers[i], shortcuts[i], checkedAtStart};
    }
};

// The pane menus of the menu bar: "Файл 1", "Файл 2", "Файл 3".
std::span<const PaneMenuRow> paneFileMenuRows();
// The pop-up menus PopupMenu1 to PopupMenu3.
std::span<const PaneMenuRow> panePopupMenuRows();
// The "Сервис" menu's contents.
std::span<const MenuRow> serviceMenuRows();

} // namespace zorvik
