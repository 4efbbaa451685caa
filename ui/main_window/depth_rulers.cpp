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
    for (std::size_t index = 0; index < panes_.size(); ++index) {
        depthRulers_[index] = new DepthRuler(*panes_[index]);
        depthRulers_[index]->setSwitchedOn(on);
    }
    findChild<QAction*>(QString::fromLatin1(kItemName))->setChecked(on);
}

void MainWindow::toggleDepthRulers()
{
    const bool on = !depthRulers_[0]->switchedOn();
    for (DepthRuler* ruler : depthRulers_)
        ruler->setSwitchedOn(on);
    findChild<QAction*>(QString::fromLatin1(kItemName))->setChecked(on);
    chooseDepthRulers(settings_, on);
}

} // namespace zorvik
