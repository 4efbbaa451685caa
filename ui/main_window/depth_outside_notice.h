#pragma once
// What the status strip says when a depth asked for lies beyond some strips, each of which was
// brought to its nearer end instead: which strips, and which end of each.

#include "ui/main_window/depth_view.h"

#include <QString>
#include <utility>
#include <vector>

namespace zorvik {

// `strips`: pane numbers and the end each shows, in pane order; empty gives an empty text.
QString depthOutsideStripsText(double depth, const std::vector<std::pair<int, StripEnd>>& strips);

} // namespace zorvik
