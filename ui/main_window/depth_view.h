#pragma once
// Where a pane's picture rows stand in its panel, in the panel's own units, for the commands
// that line strips up by depth. A row's place is its middle.

#include "render/stretched_rows.h"
#include "core/depth/depth_scale.h"

#include <QString>
#include <optional>

namespace zorvik {

class Pane;

// A depth or a count of rows per metre as the user reads and types it: at most three decimals.
QString metresText(double value);
// Whether the pane shows a picture with a depth scale.
bool hasPictureAndScale(const Pane& pane);
// Metres of depth per panel unit down the pane as it is drawn now, measured between the first
// and the last pick (or across the picture for a single pick).
double metresPerUnit(const Pane& pane, const DepthScale& scale);
// The stretching that draws the depth of `scale` evenly down a picture `height` rows high, at
// `metresPerNatural` metres per natural unit (a device pixel at zoom 1): each stretch between
// two picks at its own height.
std::optional<StretchedRows> evenDepthRows(const DepthScale& scale, int height, double metresPerNatural);
// The row (fractional) shown at panel height `panelY`.
double rowAtPanelY(const Pane& pane, double panelY);
// The middle of the view inside the bevel, up and down.
double viewMiddleY(const Pane& pane);
// Moves the picture up or down so that `row` stands as near to `panelY` as whole units allow.
void putRowAt(Pane& pane, double row, double panelY);
// The end of a strip that a depth beyond its rows lies past: its first row or its last.
enum class StripEnd { Start, End };
// Puts the row of `depth` at `panelY`. A depth beyond the strip's rows would leave the view
// empty: the strip's nearer end comes into view instead, its first row at the view's top or its
// last at the bottom as Home and End put them, and that end is returned.
std::optional<StripEnd> putDepthAt(Pane& pane, const DepthScale& scale, double depth, double panelY);
// The row that a right click at `controlY` of the pane's image control falls on, if any.
std::optional<int> rowUnderControlY(const Pane& pane, int controlY);

} // namespace zorvik
