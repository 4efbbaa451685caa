/*
 * Asks the user for depths and turns the answers into a pane's depth scale, or moves the panes by
 * depth. The questions go through askNumber, which tells a cancelled question from an answer that
 * is no number. A new scale can take two visits to askRowDepth: the first leaves a waiting pick in
 * the pane's depth state, the second joins it with another row. Scales made here are installed
 * through setDepthScale, and alignByDepth and goToDepth hand the strips they get back to
 * tellDepthOutsideStrips.
 */
#include "ui/main_window/depth_commands.h"

#include "widgets/prompts.h"
#include "widgets/ui_language.h"
#include "ui/main_window/depth_outside_notice.h"
#include "ui/main_window/depth_picks_commands.h"
#include "ui/main_window/depth_side_file_commands.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane.h"
#include "ui/main_window/pane_navigator.h"
#include "ui/main_window/status_notice.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {
namespace {

struct TypedNumber {
    bool answered = false;        // false: cancelled, or the field left empty
    std::optional<double> number; // nothing after an answer that is no number (already told)
};

// Cancelled or blank gives {false, nothing}; «abc» is reported to the user and gives {true,
// nothing}; «12» gives {true, 12}.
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

DepthCommands::DepthCommands(QWidget* window, Prompts& prompts, PaneNavigator& navigator, PaneSync& sync,
                             StatusNotice& notice)
    : window_(window), prompts_(prompts), navigator_(navigator), sync_(sync), notice_(notice)
{}

void DepthCommands::showDepthPicks(Pane& pane)
{
    showDepthPickList(pane, *this, prompts_, window_);
}

void DepthCommands::saveDepthSideFile(Pane& pane)
{
    writeDepthSideFileOf(pane, prompts_, window_);
}

void DepthCommands::alignByDepth()
{
    Pane& leader = navigator_.activePane();
    if (!hasPictureAndScale(leader)) {
        prompts_.showMessage(window_, uiText("У картинки в панели %1 нет шкалы глубин.").arg(leader.number()));
        return;
    }
    auto [depth, beyond] = sync_.alignByDepth(leader);
    tellDepthOutsideStrips(depth, std::move(beyond));
}

// The depth typed for the row leads one of three ways. A pick waiting on another row makes a scale
// through both rows at once. With no pick waiting, a scale that has picks on other rows takes this
// one through addDepthPick. Otherwise (no scale, a single pick on this same row, or a pick waiting
// on this row) the rows per metre are asked.
void DepthCommands::askRowDepth(Pane& pane, RowToAsk which)
{
    const int height = pane.image()->picture().height();
    if (height <= 0)
        return;
    int row = 0;
    if (which == RowToAsk::Pointed) {
        if (!pane.depth().pointedRow()) {
            prompts_.showMessage(window_, uiText("Щёлкните правой кнопкой по строке картинки."));
            return;
        }
        row = *pane.depth().pointedRow();
    } else {
        // The middle of the view can lie beyond the picture: with 500 rows a middle of 620 becomes
        // row 499.
        const double middle = std::round(rowAtPanelY(pane, viewMiddleY(pane)));
        row = static_cast<int>(std::clamp(middle, 0.0, height - 1.0));
    }
    const std::optional<DepthScale> scale = pane.depth().scale();
    const std::optional<double> depth = askDepthOfRow(row, scale ? metresText(scale->depthAt(row)) : QString());
    if (!depth)
        return;
    const DepthPick pick{static_cast<double>(row), *depth};

    const std::optional<DepthPick> waiting = pane.depth().waitingPick();
    if (waiting && waiting->row != pick.row) {
        const std::optional<DepthScale> made =
            DepthScale::throughRows(waiting->row, waiting->depth, pick.row, pick.depth);
        if (!made) {
            prompts_.showMessage(window_, uiText("Глубины двух строк должны различаться."));
            return;
        }
        setDepthScale(pane, made);
        return;
    }
    // Without a scale this is true, so addDepthPick, which dereferences the scale unchecked, is
    // reached only when there is one.
    const bool lonePick = !scale || (scale->picks().size() == 1 && scale->picks()[0].row == pick.row);
    if (!waiting && !lonePick) {
        addDepthPick(pane, pick);
        return;
    }
    // The offered value is the scale's metres per row turned over: 0.02 m per row becomes 50 rows
    // per metre.
    const TypedNumber rowsPerMetre =
        askNumber(prompts_, window_, uiText("Строк на метр (Отмена — указать вторую строку):"),
                  scale ? metresText(1 / scale->metresPerRow()) : QString());
    // Cancelling is a choice here: the pick is left waiting for a second row. An answer that is no
    // number stops at the next test and leaves no pick waiting.
    if (!rowsPerMetre.answered) {
        pane.depth().setWaitingPick(pick);
        prompts_.showMessage(
            window_, uiText("Теперь укажите вторую строку: щелчок правой кнопкой по ней, «Глубина этой строки…»."));
        return;
    }
    if (!rowsPerMetre.number)
        return;
    const std::optional<DepthScale> made = DepthScale::fromRowsPerMetre(pick.row, pick.depth, *rowsPerMetre.number);
    if (!made) {
        prompts_.showMessage(window_, uiText("Число строк на метр не может быть нулём."));
        return;
    }
    setDepthScale(pane, made);
}

std::optional<double> DepthCommands::askDepthOfRow(double row, const QString& initial)
{
    return askNumber(prompts_, window_, uiText("Глубина строки %1, м:").arg(metresText(row)), initial).number;
}

void DepthCommands::addDepthPick(Pane& pane, DepthPick pick)
{
    // A copy: the pane's scale changes under a reference once the pick is taken.
    const DepthScale scale = *pane.depth().scale();
    DepthPick conflicting;
    const std::optional<DepthScale> made = scale.withPick(pick, &conflicting);
    if (made) {
        setDepthScale(pane, made);
        return;
    }
    const std::vector<DepthPick>& picks = scale.picks();
    const bool replaces =
        std::any_of(picks.begin(), picks.end(), [&pick](const DepthPick& p) { return p.row == pick.row; });
    // The total is two when a new row joins a single pick (1 + 1) or one of two picks is replaced
    // (2 + 0); the message then speaks of equal depths. With more picks it names the one in
    // conflict, which is read only after withPick has given no scale.
    if (picks.size() + (replaces ? 0 : 1) == 2)
        prompts_.showMessage(window_, uiText("Глубины двух строк должны различаться."));
    else
        prompts_.showMessage(window_, uiText("Глубина %1 м для строки %2 нарушает порядок: у строки %3 глубина %4 м.")
                                          .arg(metresText(pick.depth), metresText(pick.row),
                                               metresText(conflicting.row), metresText(conflicting.depth)));
}

void DepthCommands::setDepthScale(Pane& pane, const std::optional<DepthScale>& scale)
{
    pane.depth().setScale(scale, pane.fileName(), pane.image()->picture().height());
    // Stretches drawn for the old picks would put the new ones out of level: the strip is drawn
    // evenly until it is aligned again.
    pane.zoom().drawRowsEvenly(pane.scroll().viewCentre());
    // What is drawn over the picture follows the scale.
    pane.image()->update();
}

void DepthCommands::tellDepthOutsideStrips(double depth, StripsBeyond strips)
{
    // The list is taken by value, so sorting it leaves the caller's order alone. An empty list
    // clears the notice, so one from an earlier command does not linger.
    std::sort(strips.begin(), strips.end());
    if (strips.empty())
        notice_.clear();
    else
        notice_.show(depthOutsideStripsText(depth, strips));
}

void DepthCommands::goToDepth()
{
    const std::vector<Pane*> scaled = sync_.depthGroup(navigator_.activePane());
    if (scaled.empty()) {
        prompts_.showMessage(window_, uiText("Ни у одной картинки нет шкалы глубин."));
        return;
    }
    // The leader comes first when it has a scale; its depth in view is the one offered.
    const Pane& first = *scaled.front();
    // The scale is read without a check, so the first pane of the group has to have one.
    const double shown = first.depth().scale()->depthAt(rowAtPanelY(first, viewMiddleY(first)));
    const TypedNumber depth = askNumber(prompts_, window_, uiText("Глубина, м:"), metresText(shown));
    // This covers both a cancelled question and an answer that is no number, which askNumber has
    // already reported; the panes then stay where they are.
    if (!depth.number)
        return;
    tellDepthOutsideStrips(*depth.number, sync_.goToDepth(scaled, *depth.number));
}

} // namespace zorvik
