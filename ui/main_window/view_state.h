#pragma once
// The look of the window that "Восстанавливать вид" brings back at the next start: the window's
// place and size, the arrangement of the panes, the splitters and each pane's offset. Kept in the
// settings file's section VIEW; a value that is missing, damaged or out of range reads as
// nothing, so that a hand-edited file can never stop a start.

#include <QPoint>
#include <QRect>
#include <Qt>
#include <array>
#include <optional>
#include <utility>

namespace zorvik {

class SettingsFile;

struct ViewState {
    std::optional<QRect> window; // the window's normal (not maximised) geometry
    bool maximized = false;
    std::optional<Qt::Orientation> arrangement;   // Qt::Vertical: stacked; Qt::Horizontal: side by side
    std::optional<std::pair<int, int>> paneSizes; // panes 1 and 2 along the stacking axis
    std::array<std::optional<QPoint>, 3> offsets;
    std::array<std::optional<double>, 3> zooms; // missing from files written before zooming was
};

bool viewRestoreChosen(const SettingsFile& settings);
void chooseViewRestore(const SettingsFile& settings, bool chosen);
// "Глубины на полях", kept beside it: on unless switched off.
bool depthRulersChosen(const SettingsFile& settings);
void chooseDepthRulers(const SettingsFile& settings, bool chosen);

ViewState readViewState(const SettingsFile& settings);
void writeViewState(const SettingsFile& settings, const ViewState& view);

} // namespace zorvik
