/*
 * Gives the rulers of three panes and the action's check mark one state, read from the settings at
 * construction and written back only on a toggle.
 */
#include "ui/main_window/depth_ruler_switch.h"

#include "ui/main_window/depth_ruler.h"
#include "ui/main_window/pane.h"
#include "ui/main_window/view_state.h"

#include <QAction>

namespace zorvik {

DepthRulerSwitch::DepthRulerSwitch(std::array<Pane*, 3> panes, SettingsFile& settings, QAction* item)
    : panes_(panes), settings_(settings), item_(item)
{
    show(depthRulersChosen(settings_));
}

void DepthRulerSwitch::toggleDepthRulers()
{
    // The first pane speaks for all three, since show() sets them alike.
    const bool on = !panes_[0]->depthRuler().switchedOn();
    show(on);
    chooseDepthRulers(settings_, on);
}

void DepthRulerSwitch::show(bool on)
{
    for (Pane* pane : panes_)
        pane->depthRuler().setSwitchedOn(on);
    item_->setChecked(on);
}

} // namespace zorvik
