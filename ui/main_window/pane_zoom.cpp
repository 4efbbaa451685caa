// Zooming a pane's picture: any factor about a point that stays put, the steps, and fitting
// the picture to the view.

#include "ui/main_window/pane.h"

#include "platform/widgets/bevel_panel.h"
#include "platform/widgets/image_control.h"
#include "platform/widgets/ui_language.h"
#include "ui/main_window/zoom_steps.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zorvik {

double Pane::zoom() const
{
    return image_->zoom();
}

void Pane::setZoom(double zoom, QPoint anchorInPanel)
{
    const double wanted = clampedZoom(zoom);
    const QPointF anchor(anchorInPanel);
    const QPointF held = image_->pictureAt(anchor - QPointF(offset()));
    image_->setZoom(wanted);
    const QPointF moved = anchor - image_->controlPointOf(held);
    setOffset({static_cast<int>(std::lround(moved.x())), static_cast<int>(std::lround(moved.y()))});
    showMarks();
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
    setZoom(1.0, anchorInPanel);
}

QPoint Pane::viewCentre() const
{
    const int margin = panel_->contentMargin();
    return {margin + visibleLength(Qt::Horizontal) / 2, margin + visibleLength(Qt::Vertical) / 2};
}

void Pane::fitWidth()
{
    const Picture& picture = image_->picture();
    if (picture.empty())
        return;
    const double ratio = image_->devicePixelRatioF();
    setZoom(visibleLength(Qt::Horizontal) * ratio / picture.width(), viewCentre());
    setOffset({panel_->contentMargin(), offset().y()});
}

void Pane::fitWhole()
{
    const Picture& picture = image_->picture();
    if (picture.empty())
        return;
    const double ratio = image_->devicePixelRatioF();
    setZoom(std::min(visibleLength(Qt::Horizontal) * ratio / picture.width(),
                     visibleLength(Qt::Vertical) * ratio / picture.height()),
            viewCentre());
    setOffset({panel_->contentMargin(), panel_->contentMargin()});
}

QString Pane::zoomMark() const
{
    if (zoom() == 1.0)
        return {};
    const QLocale numbers(uiLanguage() == UiLanguage::Russian ? QLocale::Russian : QLocale::English);
    return uiText(" [%1%]").arg(numbers.toString(zoom() * 100, 'g', 3));
}

} // namespace zorvik
