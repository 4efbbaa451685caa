// The depth scale commands: a scale made from rows the user points at, and a depth brought to
// the middle of the panes.

#include "ui/main_window/main_window.h"

#include "platform/widgets/prompts.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane_navigator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {
namespace {

struct TypedNumber {
    bool answered = false;          // false: cancelled, or the field left empty
    std::optional<double> number;   // nothing after an answer that is no number (already told)
};

TypedNumber askNumber(Prompts& prompts, QWidget* owner, const QString& question, const QString& initial)
{
    const std::optional<QString> text = prompts.askText(owner, question, initial);
    if (!text || text->trimmed().isEmpty())
        return {};
    const std::optional<double> number = parseTypedNumber(text->toStdString());
    if (!number)
        prompts.showMessage(owner, uiText("Это не число: %1").arg(*text));
    return {true, number};
}

} // namespace

void MainWindow::askRowDepth(Pane& pane, RowToAsk which)
{
    const int height = pane.image()->picture().height();
    if (height <= 0)
        return;
    int row = 0;
    if (which == RowToAsk::Pointed) {
        if (!pane.depth().pointedRow()) {
            prompts_.showMessage(this, uiText("Щёлкните правой кнопкой по строке картинки."));
            return;
        }
        row = *pane.depth().pointedRow();
    } else {
        const double middle = std::round(rowAtPanelY(pane, viewMiddleY(pane)));
        row = static_cast<int>(std::clamp(middle, 0.0, height - 1.0));
    }
    const std::optional<DepthScale> scale = pane.depth().scale();
    const TypedNumber depth = askNumber(prompts_, this, uiText("Глубина строки %1, м:").arg(row),
                                        scale ? metresText(scale->depthAt(row)) : QString());
    if (!depth.number)
        return;

    const std::optional<PaneDepth::Point> first = pane.depth().firstPoint();
    if (first && first->row != row) {
        const std::optional<DepthScale> made = DepthScale::throughRows(first->row, first->depth, row, *depth.number);
        if (!made) {
            prompts_.showMessage(this, uiText("Глубины двух строк должны различаться."));
            return;
        }
        pane.depth().setScale(made, pane.fileName(), height);
        return;
    }
    const TypedNumber rowsPerMetre =
        askNumber(prompts_, this, uiText("Строк на метр (Отмена — указать вторую строку):"),
                  scale ? metresText(1 / scale->metresPerRow()) : QString());
    if (!rowsPerMetre.answered) {
        pane.depth().setFirstPoint(PaneDepth::Point{static_cast<double>(row), *depth.number});
        prompts_.showMessage(this, uiText("Теперь укажите вторую строку: щелчок правой кнопкой по ней, «Глубина этой строки…»."));
        return;
    }
    if (!rowsPerMetre.number)
        return;
    const std::optional<DepthScale> made = DepthScale::fromRowsPerMetre(row, *depth.number, *rowsPerMetre.number);
    if (!made) {
        prompts_.showMessage(this, uiText("Число строк на метр не может быть нулём."));
        return;
    }
    pane.depth().setScale(made, pane.fileName(), height);
}

void MainWindow::clearDepthScale(Pane& pane)
{
    pane.depth().setScale(std::nullopt, pane.fileName(), pane.image()->picture().height());
}

void MainWindow::goToDepth()
{
    Pane& leader = navigator_->activePane();
    std::vector<Pane*> scaled;
    for (auto& pane : panes_)
        if (hasPictureAndScale(*pane) && (pane.get() == &leader || pane->followsInStep()))
            scaled.push_back(pane.get());
    if (scaled.empty()) {
        prompts_.showMessage(this, uiText("Ни у одной картинки нет шкалы глубин."));
        return;
    }
    // The leader comes first when it has a scale; its depth in view is the one offered.
    std::stable_partition(scaled.begin(), scaled.end(), [&leader](Pane* pane) { return pane == &leader; });
    const Pane& first = *scaled.front();
    const double shown = first.depth().scale()->depthAt(rowAtPanelY(first, viewMiddleY(first)));
    const TypedNumber depth = askNumber(prompts_, this, uiText("Глубина, м:"), metresText(shown));
    if (!depth.number)
        return;
    for (Pane* pane : scaled)
        putRowAt(*pane, pane->depth().scale()->rowAt(*depth.number), viewMiddleY(*pane));
}

} // namespace zorvik
