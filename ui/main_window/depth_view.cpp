/*
 * Converts between depths, picture rows and heights in a pane's panel, and moves the picture so
 * that a wanted row or depth stands at a wanted height. Row r covers picture heights r to r + 1,
 * so its middle is r + 0.5; the halves added and subtracted below all come from this. The
 * functions keep no state of their own: they read the pane's image, offset and scale anew at each
 * call.
 */
#include "ui/main_window/depth_view.h"

#include "ui/main_window/pane.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvik {
// Millimetres are as fine as a log is read; trailing zeros say nothing.
QString metresText(double value)
{
    QString text = QString::number(value, 'f', 3);
    // The three decimals guarantee a point that stops this loop, so 100 gives "100.000" and then
    // "100", not "1".
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A small negative value such as -0.0004 is rounded to "-0.000" and trimmed to "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

bool hasPictureAndScale(const Pane& pane)
{
    return !pane.image()->picture().empty() && pane.depth().scale().has_value();
}

double metresPerUnit(const Pane& pane, const DepthScale& scale)
{
    const std::vector<DepthPick>& picks = scale.picks();
    const int height = pane.image()->picture().height();
    const double first = picks.size() > 1 ? picks.front().row : 0.0;
    // A picture one row high would give row 0 twice and a distance of zero, hence at least 1.
    const double last = picks.size() > 1 ? picks.back().row : std::max(1, height - 1);
    const double units =
        pane.image()->controlPointOf({0, last + 0.5}).y() - pane.image()->controlPointOf({0, first + 0.5}).y();
    return std::abs(scale.depthAt(last) - scale.depthAt(first)) / units;
}

std::optional<StretchedRows> evenDepthRows(const DepthScale& scale, int height, double metresPerNatural)
{
    // Picture heights run from the top edge; a row's depth is that of its middle.
    const auto naturalY = [&](double pictureY) {
        // The top edge is row -0.5. With 2 m between it and pictureY at 0.01 m per unit, the
        // result is 200.
        return std::abs(scale.depthAt(pictureY - 0.5) - scale.depthAt(-0.5)) / metresPerNatural;
    };
    std::vector<StretchedRows::Knot> knots{{0, 0}};
    // Picks on or beyond an edge are left out, since the edges have knots of their own.
    for (const DepthPick& pick : scale.picks())
        if (pick.row + 0.5 > 0 && pick.row + 0.5 < height)
            knots.push_back({pick.row + 0.5, naturalY(pick.row + 0.5)});
    knots.push_back({static_cast<double>(height), naturalY(height)});
    return StretchedRows::through(std::move(knots));
}

double rowAtPanelY(const Pane& pane, double panelY)
{
    return pane.image()->pictureAt({0, panelY - pane.offset().y()}).y() - 0.5;
}

double viewMiddleY(const Pane& pane)
{
    return pane.scroll().viewCentre().y();
}

void putRowAt(Pane& pane, double row, double panelY)
{
    const double top = panelY - pane.image()->controlPointOf({0, row + 0.5}).y();
    pane.setOffset({pane.offset().x(), static_cast<int>(std::lround(top))});
}

std::optional<StripEnd> putDepthAt(Pane& pane, const DepthScale& scale, double depth, double panelY)
{
    // A row's depth is that of its middle, so the strip reaches half a row beyond the middles
    // of its first and last rows.
    const double row = scale.rowAt(depth);
    // With 100 rows the strip runs from -0.5 to 99.5: row -0.6 brings up the start, row 99.6 the
    // end.
    if (row < -0.5) {
        pane.scroll().moveBy(0, pane.scroll().stepToFirstRowAtTop());
        return StripEnd::Start;
    }
    // Written as a negation so that a row that is not a number also ends here and never reaches
    // putRowAt.
    if (!(row <= pane.image()->picture().height() - 0.5)) {
        pane.scroll().moveBy(0, pane.scroll().stepToLastRowAtBottom());
        return StripEnd::End;
    }
    putRowAt(pane, row, panelY);
    return std::nullopt;
}

std::optional<int> rowUnderControlY(const Pane& pane, int controlY)
{
    const int row = pane.image()->picturePoint({0, controlY}).y();
    if (row < 0 || row >= pane.image()->picture().height())
        return std::nullopt;
    return row;
}

} // namespace zorvik
