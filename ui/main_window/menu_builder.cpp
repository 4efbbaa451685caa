/*
 * Builds a Qt menu tree from a flat list of rows, where each row's depth says which open sub-menu
 * it goes into. rowsForPane and rowsOf turn the row tables into the vector addMenuRows takes, the
 * former filling in a pane number first. Captions go through uiText, and names become object
 * names.
 */
#include "ui/main_window/menu_builder.h"

#include "widgets/ui_language.h"
#include <QAction>
#include <QMenu>

namespace zorvik {

void addMenuRows(QMenu* menu, const std::vector<MenuRow>& rows,
                 const std::function<void(QAction*, const MenuRow&)>& bind)
{
    // open[d] is the menu that items of depth d go into.
    std::vector<QMenu*> open{menu};
    for (const MenuRow& row : rows) {
        // Cuts off the sub-menus deeper than this row. After a Submenu row of depth 0, a row of
        // depth 1 keeps both entries and lands inside it, and a following row of depth 0 lands in
        // menu again. Rows must come in tree order, since a skipped level would leave a null
        // parent here.
        open.resize(static_cast<std::size_t>(row.depth) + 1);
        QMenu* parent = open.back();
        switch (row.kind) {
            case ItemKind::Separator:
                parent->addSeparator()->setObjectName(QString::fromUtf8(row.name));
                break;
            case ItemKind::Submenu: {
                QMenu* submenu = parent->addMenu(uiText(row.caption));
                submenu->setObjectName(QString::fromUtf8(row.name));
                submenu->menuAction()->setObjectName(QString::fromUtf8(row.name));
                open.push_back(submenu);
                break;
            }
            case ItemKind::Command: {
                QAction* action = parent->addAction(uiText(row.caption));
                action->setObjectName(QString::fromUtf8(row.name));
                action->setCheckable(row.checkedAtStart || row.checkable);
                action->setChecked(row.checkedAtStart);
                // Bound last, so handlers connected by bind do not see the start state as a
                // toggle.
                bind(action, row);
                break;
            }
        }
    }
}

std::vector<MenuRow> rowsForPane(std::span<const PaneMenuRow> rows, int paneNumber)
{
    std::vector<MenuRow> result;
    for (const PaneMenuRow& row : rows)
        result.push_back(row.forPane(paneNumber));
    return result;
}

std::vector<MenuRow> rowsOf(std::span<const MenuRow> rows)
{
    return {rows.begin(), rows.end()};
}

} // namespace zorvik
