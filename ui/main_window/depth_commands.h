#pragma once
// The depth scale commands of the window: a scale made from rows the user points at, the picks
// listed and saved beside the file, and strips lined up by depth or brought to a depth together
// with the panes that follow in step. Every change of a pane's scale by the user comes through here.

#include "core/depth/depth_scale.h"
#include "ui/main_window/pane_sync.h"

#include <QString>
#include <optional>

class QWidget;

namespace zorvik {

class Pane;
class PaneNavigator;
class Prompts;
class StatusNotice;

class DepthCommands {
public:
    // `window` is the parent of the questions and messages; `navigator` knows the active pane.
    DepthCommands(QWidget* window, Prompts& prompts, PaneNavigator& navigator, PaneSync& sync, StatusNotice& notice);

    // "Глубина этой строки…" (pop-up) picks the row under the right click, "Глубина строки в
    // середине…" (menu) the row in the middle of the view: its depth joins the pane's picks. A
    // lone pick takes the rows per metre as well.
    void askDepthOfPointedRow(Pane& pane) { askRowDepth(pane, RowToAsk::Pointed); }
    void askDepthOfMiddleRow(Pane& pane) { askRowDepth(pane, RowToAsk::Middle); }
    void clearDepthScale(Pane& pane) { setDepthScale(pane, std::nullopt); }
    // "Точки привязки…": the picks listed, to change, delete or bring to the middle.
    void showDepthPicks(Pane& pane);
    // "Сохранить привязку рядом с файлом": the picks into "<file>.depth".
    void saveDepthSideFile(Pane& pane);
    // "Выровнять по глубине": the following panes with a scale take the active pane's metres per
    // screen pixel and show its depths at the same heights. "Перейти на глубину…": the depth
    // asked for comes to the middle of the active pane and of the following ones, where they
    // have a scale.
    void alignByDepth();
    void goToDepth();

    // The depth the user types for `row`; nothing when cancelled or not a number (told).
    std::optional<double> askDepthOfRow(double row, const QString& initial);
    // Adds the pick to the pane's scale, or puts it in place of the pick at its row; a pick that
    // breaks the order of depths is refused with a message.
    void addDepthPick(Pane& pane, DepthPick pick);
    void setDepthScale(Pane& pane, const std::optional<DepthScale>& scale);

private:
    enum class RowToAsk { Pointed, Middle };
    void askRowDepth(Pane& pane, RowToAsk which);
    // The status strip names the strips that a depth asked for lies beyond, and the end each
    // shows instead; with none, an earlier word of it goes.
    void tellDepthOutsideStrips(double depth, StripsBeyond strips);

    QWidget* const window_;
    Prompts& prompts_;
    PaneNavigator& navigator_;
    PaneSync& sync_;
    StatusNotice& notice_;
};

} // namespace zorvik
