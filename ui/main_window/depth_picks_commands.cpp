// "Точки привязки…": the picks of a pane's depth scale in a list, to change a depth, delete a
// pick or bring its row to the middle of the pane.

#include "ui/main_window/depth_picks_commands.h"

#include "widgets/prompts.h"
#include "widgets/ui_language.h"
#include "ui/main_window/depth_commands.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane.h"

#include <algorithm>

namespace zorvik {
namespace {

enum PickAction { kChangeDepth, kDelete, kToMiddle };

QString deviationText(double metres)
{
    const QString text = metresText(metres);
    return metres > 0 && text != QStringLiteral("0") ? QLatin1Char('+') + text : text;
}

ListRequest pickList(const Pane& pane, const DepthScale& scale, int selectedRow)
{
    ListRequest request;
    request.title = uiText("Точки привязки — панель %1").arg(pane.number());
    request.headings = {uiText("Строка"), uiText("Глубина, м"), uiText("Отклонение, м")};
    for (const DepthPick& pick : scale.picks())
        request.rows.push_back({metresText(pick.row), metresText(pick.depth), deviationText(scale.deviationOf(pick))});
    request.actions = {uiText("Изменить глубину…"), uiText("Удалить"), uiText("В середину")};
    request.selectedRow = std::min(selectedRow, static_cast<int>(request.rows.size()) - 1);
    return request;
}

} // namespace

void showDepthPickList(Pane& pane, DepthCommands& commands, Prompts& prompts, QWidget* window)
{
    if (pane.image()->picture().empty() || !pane.depth().scale()) {
        prompts.showMessage(window, uiText("У картинки в панели %1 нет шкалы глубин.").arg(pane.number()));
        return;
    }
    // The list comes back after each change, until it is closed or the last pick is gone.
    int selected = 0;
    while (pane.depth().scale()) {
        const DepthScale scale = *pane.depth().scale();
        const std::optional<ListChoice> choice = prompts.chooseFromList(window, pickList(pane, scale, selected));
        if (!choice || choice->row < 0 || choice->row >= static_cast<int>(scale.picks().size()))
            return;
        selected = choice->row;
        const DepthPick pick = scale.picks()[static_cast<std::size_t>(choice->row)];
        switch (choice->action) {
            case kChangeDepth:
                if (const std::optional<double> depth = commands.askDepthOfRow(pick.row, metresText(pick.depth)))
                    commands.addDepthPick(pane, {pick.row, *depth});
                break;
            case kDelete:
                commands.setDepthScale(pane, scale.withoutPickAt(pick.row));
                break;
            case kToMiddle:
                // The list would hide the row it brought into view.
                putRowAt(pane, pick.row, viewMiddleY(pane));
                return;
            default:
                return;
        }
    }
}

} // namespace zorvik
