// Zooming a pane's picture: any factor about a point that stays put, the steps, and fitting
// the picture to the view.

#include "ui/main_window/pane_zoom.h"

#include "widgets/bevel_panel.h"
#include "widgets/image_control.h"
#include "widgets/ui_language.h"
#include "ui/main_window/axis_place.h"
#include "ui/main_window/pane_scroll.h"
#include "ui/main_window/zoom_steps.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <utility>

namespace zorvik {
namespace {

// Along one axis, the panel point a zoom about `anchor` holds still: the anchor itself when it
// falls on the picture, which keeps that point in view. Beside the picture, the leading edge when
// the picture is shorter than the view and that edge is in it, so that a strip fitted whole stays
// against the view's left side; otherwise the edge nearest the anchor.
int heldAlong(int anchor, const AxisPlace& place)
{
    const int end = place.offset + place.picture;
    if (place.picture < place.viewLength && place.offset >= place.viewStart && anchor > end)
        return place.offset;
    return std::clamp(anchor, place.offset, end);
}

} // namespace

PaneZoom::PaneZoom(BevelPanel& panel, ImageControl& image, PaneScroll& scroll, std::function<void()> zoomChanged)
    : panel_(panel), image_(image), scroll_(scroll), zoomChanged_(std::move(zoomChanged))
{}

double PaneZoom::factor() const
{
    return image_.zoom();
}

void PaneZoom::setFactor(double factor, QPoint anchorInPanel)
{
    const double wanted = clampedZoom(factor);
    const QPointF anchor(heldAlong(anchorInPanel.x(), placeAlong(panel_, image_, Qt::Horizontal)),
                         heldAlong(anchorInPanel.y(), placeAlong(panel_, image_, Qt::Vertical)));
    const QPointF held = image_.pictureAt(anchor - QPointF(image_.offset()));
    image_.setZoom(wanted);
    const QPointF moved = anchor - image_.controlPointOf(held);
    image_.setOffset({static_cast<int>(std::lround(moved.x())), static_cast<int>(std::lround(moved.y()))});
    scroll_.fillViewWithLargerPicture();
    zoomChanged_();
}

void PaneZoom::drawRowsEvenly(QPoint anchorInPanel)
{
    if (!image_.stretchedRows())
        return;
    const QPointF held = image_.pictureAt(QPointF(anchorInPanel - image_.offset()));
    image_.setStretchedRows(std::nullopt);
    const double moved = anchorInPanel.y() - image_.controlPointOf(held).y();
    image_.setOffset({image_.offset().x(), static_cast<int>(std::lround(moved))});
}

void PaneZoom::bySteps(int steps, QPoint anchorInPanel)
{
    double wanted = factor();
    for (int step = 0; step < std::abs(steps); ++step)
        wanted = nextZoomStep(wanted, steps);
    setFactor(wanted, anchorInPanel);
}

void PaneZoom::toNaturalSize(QPoint anchorInPanel)
{
    // Natural size is one picture row to one screen row, stretches or no stretches.
    drawRowsEvenly(anchorInPanel);
    setFactor(1.0, anchorInPanel);
}

void PaneZoom::fitWidth()
{
    const Picture& picture = image_.picture();
    if (picture.empty())
        return;
    drawRowsEvenly(scroll_.viewCentre());
    const double ratio = image_.devicePixelRatioF();
    setFactor(scroll_.visibleLength(Qt::Horizontal) * ratio / picture.width(), scroll_.viewCentre());
    image_.setOffset({panel_.contentArea().left(), image_.offset().y()});
}

void PaneZoom::fitWhole()
{
    const Picture& picture = image_.picture();
    if (picture.empty())
        return;
    drawRowsEvenly(scroll_.viewCentre());
    const double ratio = image_.devicePixelRatioF();
    setFactor(std::min(scroll_.visibleLength(Qt::Horizontal) * ratio / picture.width(),
                       scroll_.visibleLength(Qt::Vertical) * ratio / picture.height()),
              scroll_.viewCentre());
    scroll_.moveToTopLeft();
}

QString PaneZoom::mark() const
{
    if (factor() == 1.0)
        return {};
    const QLocale numbers(uiLanguage() == UiLanguage::Russian ? QLocale::Russian : QLocale::English);
    return uiText(" [%1%]").arg(numbers.toString(factor() * 100, 'g', 3));
}

} // namespace zorvik
