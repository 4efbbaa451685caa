// "Глубины на полях": the depth ruler of every pane, switched on and off together. The choice is
// kept in the settings file, as "Восстанавливать вид" is, and holds from the next start on.

#include "ui/main_window/main_window.h"

#include "ui/main_window/depth_ruler.h"
#include "ui/main_window/view_state.h"

#include <QAction>

namespace zorvik {
namespace {

const char* const kItemName = "DepthRulers";

} // namespace

void MainWindow::createDepthRulers()
{
    const bool on = depthRulersChosen(settings_);
    for (const auto& each : panes_)
        each->depthRuler().setSwitchedOn(on);
    findChild<QAction*>(QString::fromLatin1(kItemName))->setChecked(on);
}

void MainWindow::toggleDepthRulers()
{
    const bool on = !pane(1).depthRuler().switchedOn();
    for (const auto& each : panes_)
        each->depthRuler().setSwitchedOn(on);
    findChild<QAction*>(QString::fromLatin1(kItemName))->setChecked(on);
    chooseDepthRulers(settings_, on);
}

} // namespace zorvik
