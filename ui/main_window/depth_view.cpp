#include "ui/main_window/depth_view.h"

#include "ui/main_window/pane.h"

#include <cmath>

namespace zorvik {
// Millimetres are as fine as a log is read; trailing zeros say nothing.
QString metresText(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

double unitsPerRow(const Pane& pane)
{
    return pane.image()->controlPointOf({0, 1}).y();
}

double rowAtPanelY(const Pane& pane, double panelY)
{
    return pane.image()->pictureAt({0, panelY - pane.offset().y()}).y() - 0.5;
}

double viewMiddleY(const Pane& pane)
{
    return pane.viewCentre().y();
}

void putRowAt(Pane& pane, double row, double panelY)
{
    const double top = panelY - pane.image()->controlPointOf({0, row + 0.5}).y();
    pane.setOffset({pane.offset().x(), static_cast<int>(std::lround(top))});
}

std::optional<int> rowUnderControlY(const Pane& pane, int controlY)
{
    const int row = pane.image()->picturePoint({0, controlY}).y();
    if (row < 0 || row >= pane.image()->picture().height())
        return std::nullopt;
    return row;
}

} // namespace zorvik
