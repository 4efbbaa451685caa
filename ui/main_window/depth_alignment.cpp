// "Выровнять по глубине": strips lined up by depth, every pane in step with a scale drawn at the
// active pane's metres per screen pixel, the active pane's middle depth level across them.

#include "ui/main_window/main_window.h"

#include "widgets/prompts.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane_navigator.h"

namespace zorvik {

void MainWindow::alignByDepth()
{
    Pane& leader = navigator_->activePane();
    if (!hasPictureAndScale(leader)) {
        prompts_.showMessage(this, uiText("У картинки в панели %1 нет шкалы глубин.").arg(leader.number()));
        return;
    }
    auto [depth, beyond] = paneSync_->alignByDepth(leader);
    tellDepthOutsideStrips(depth, std::move(beyond));
}

} // namespace zorvik
