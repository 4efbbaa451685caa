// Zooming a pane's picture: any factor about a point that stays put, the steps, and fitting
// the picture to the view.

#include "ui/main_window/pane.h"

#include "widgets/bevel_panel.h"
#include "widgets/image_control.h"
#include "widgets/ui_language.h"
#include "ui/main_window/axis_place.h"
#include "ui/main_window/zoom_steps.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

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

double Pane::zoom() const
{
    return image_->zoom();
}

void Pane::setZoom(double zoom, QPoint anchorInPanel)
{
    const double wanted = clampedZoom(zoom);
    const QPointF anchor(heldAlong(anchorInPanel.x(), placeAlong(*panel_, *image_, Qt::Horizontal)),
                         heldAlong(anchorInPanel.y(), placeAlong(*panel_, *image_, Qt::Vertical)));
    const QPointF held = image_->pictureAt(anchor - QPointF(offset()));
    image_->setZoom(wanted);
    const QPointF moved = anchor - image_->controlPointOf(held);
    setOffset({static_cast<int>(std::lround(moved.x())), static_cast<int>(std::lround(moved.y()))});
    fillViewWithLargerPicture();
    showMarks();
}

void Pane::drawRowsEvenly(QPoint anchorInPanel)
{
    if (!image_->stretchedRows())
        return;
    const QPointF held = image_->pictureAt(QPointF(anchorInPanel - offset()));
    image_->setStretchedRows(std::nullopt);
    const double moved = anchorInPanel.y() - image_->controlPointOf(held).y();
    setOffset({offset().x(), static_cast<int>(std::lround(moved))});
}

void Pane::zoomBySteps(int steps, QPoint anchorInPanel)
{
    double wanted = zoom();
    for (int step = 0; step < std::abs(steps); ++step)
        wanted = nextZoomStep(wanted, steps);
    setZoom(wanted, anchorInPanel);
}

void Pane::zoomToNaturalSize(QPoint anchorInPanel)
{
    // Natural size is one picture row to one screen row, stretches or no stretches.
    drawRowsEvenly(anchorInPanel);
    setZoom(1.0, anchorInPanel);
}

QPoint Pane::viewCentre() const
{
    const QRect area = view();
    return {area.left() + visibleLength(Qt::Horizontal) / 2, area.top() + visibleLength(Qt::Vertical) / 2};
}

void Pane::fitWidth()
{
    const Picture& picture = image_->picture();
    if (picture.empty())
        return;
    drawRowsEvenly(viewCentre());
    const double ratio = image_->devicePixelRatioF();
    setZoom(visibleLength(Qt::Horizontal) * ratio / picture.width(), viewCentre());
    setOffset({view().left(), offset().y()});
}

void Pane::fitWhole()
{
    const Picture& picture = image_->picture();
    if (picture.empty())
        return;
    drawRowsEvenly(viewCentre());
    const double ratio = image_->devicePixelRatioF();
    setZoom(std::min(visibleLength(Qt::Horizontal) * ratio / picture.width(),
                     visibleLength(Qt::Vertical) * ratio / picture.height()),
            viewCentre());
    moveToTopLeft();
}

QString Pane::zoomMark() const
{
    if (zoom() == 1.0)
        return {};
    const QLocale numbers(uiLanguage() == UiLanguage::Russian ? QLocale::Russian : QLocale::English);
    return uiText(" [%1%]").arg(numbers.toString(zoom() * 100, 'g', 3));
}

} // namespace zorvik
