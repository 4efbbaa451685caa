/*
 * Paints up to two nested bevels and works out the room left inside them. Each bevel other than
 * None takes one pixel a side. paintEvent() and contentMargin() both count on that, so they must
 * change together.
 */
#include "widgets/bevel_panel.h"

#include <QPainter>
#include <QPalette>

namespace zorvik {
namespace {

// Draws a one-pixel bevel along the edges of rect: light on the top-left for a raised bevel,
// shadow there for a lowered one.
void drawBevel(QPainter& painter, const QRect& rect, Bevel bevel, const QPalette& palette)
{
    if (bevel == Bevel::None)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor& topLeft = bevel == Bevel::Raised ? light : shadow;
    const QColor& bottomRight = bevel == Bevel::Raised ? shadow : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    // Drawn second, so the shared top-right and bottom-left corner pixels take this colour.
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

BevelPanel::BevelPanel(Bevel outer, Bevel inner, QWidget* parent) : QWidget(parent), outer_(outer), inner_(inner)
{
    setAutoFillBackground(true);
}

int BevelPanel::contentMargin() const
{
    return (outer_ != Bevel::None ? 1 : 0) + (inner_ != Bevel::None ? 1 : 0);
}

QRect BevelPanel::contentArea() const
{
    // With both bevels and contents margins of 3, each side loses 5 pixels.
    return contentsRect().marginsRemoved(QMargins() + contentMargin());
}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect edge = rect();
    drawBevel(painter, edge, outer_, palette());
    if (outer_ != Bevel::None)
        edge.adjust(1, 1, -1, -1);
    // Without an outer bevel, the inner one runs along the panel's very edge.
    drawBevel(painter, edge, inner_, palette());
}

} // namespace zorvik
