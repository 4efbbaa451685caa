#pragma once

#include "ui/main_window/command_table.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace zorvik {

// Adds rows to menu, nesting sub-menus by depth. Every item's objectName is its name; each
// command item is handed to bind together with its row.
void addMenuRows(QMenu* menu, const std::vector<MenuRow>& rows,
                 const std::function<void(QAction*, const MenuRow&)>& bind);

std::vector<MenuRow> rowsForPane(std::span<const PaneMenuRow> rows, int paneNumber);
std::vector<MenuRow> rowsOf(std::span<const MenuRow> rows);

} // namespace zorvik
