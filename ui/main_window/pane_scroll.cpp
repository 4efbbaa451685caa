// How a pane's picture moves, and how far the wheel and the keys may move it.

#include "ui/main_window/pane_scroll.h"

#include "widgets/bevel_panel.h"
#include "widgets/image_control.h"
#include "ui/main_window/axis_place.h"

#include <algorithm>

namespace zorvik {
namespace {

// The panel's span along the axis that the picture may use, less the margin kept for the depth
// ruler, and the picture's size, in the offset's units (0 for an empty picture).
struct Span {
    int start;
    int length;
    int picture;
};

Span spanAlong(const BevelPanel& panel, QSize picture, Qt::Orientation axis)
{
    const QRect usable = panel.contentsRect();
    return axis == Qt::Horizontal ? Span{usable.left(), usable.width(), picture.width()}
                                  : Span{usable.top(), usable.height(), picture.height()};
}

// The offsets that put the first pixel at the view's start and the last at its end. For a
// picture smaller than the view these cross, and it may then stand anywhere between them.
int firstAtStart(const AxisPlace& place)
{
    return place.viewStart;
}
int lastAtEnd(const AxisPlace& place)
{
    return place.viewStart + place.viewLength - place.picture;
}

// A picture already beyond a bound may come back but goes no further out.
int boundedAxisStep(const AxisPlace& place, int step)
{
    const int low = std::min(firstAtStart(place), lastAtEnd(place));
    const int high = std::max(firstAtStart(place), lastAtEnd(place));
    const int now = place.offset;
    if (step > 0)
        return std::max(0, std::min(now + step, std::max(now, high)) - now);
    if (step < 0)
        return std::min(0, std::max(now + step, std::min(now, low)) - now);
    return 0;
}

// A picture at least as long as the view, put as near as may be to where it stands with no
// empty panel beside it: the place the wheel and the keys would bring it back to.
int fillingOffset(const AxisPlace& place)
{
    if (place.picture <= 0 || place.picture < place.viewLength)
        return place.offset;
    return std::clamp(place.offset, lastAtEnd(place), firstAtStart(place));
}

} // namespace

PaneScroll::PaneScroll(BevelPanel& panel, ImageControl& image) : panel_(panel), image_(image) {}

QRect PaneScroll::view() const
{
    return panel_.contentArea();
}

QPoint PaneScroll::offset() const
{
    return image_.offset();
}

void PaneScroll::setOffset(QPoint offset)
{
    image_.setOffset(offset);
}

void PaneScroll::moveBy(int dx, int dy)
{
    setOffset(offset() + QPoint(dx, dy));
}

void PaneScroll::setOffsetAlong(Qt::Orientation axis, int value)
{
    const QPoint now = offset();
    setOffset(axis == Qt::Horizontal ? QPoint(value, now.y()) : QPoint(now.x(), value));
}

void PaneScroll::moveToStart(Qt::Orientation axis)
{
    const QRect area = view();
    setOffsetAlong(axis, axis == Qt::Horizontal ? area.left() : area.top());
}

void PaneScroll::moveToTopLeft()
{
    setOffset(view().topLeft());
}

// The picture's end lands in the middle of the panel, so the end is seen in its first half.
void PaneScroll::moveToEnd(Qt::Orientation axis)
{
    const Span span = spanAlong(panel_, image_.pictureExtent(), axis);
    setOffsetAlong(axis, span.start + span.length - span.picture - span.length / 2);
}

// The picture's middle lands on the panel's far edge.
void PaneScroll::moveToMiddle(Qt::Orientation axis)
{
    const Span span = spanAlong(panel_, image_.pictureExtent(), axis);
    setOffsetAlong(axis, span.start + span.length - span.picture / 2);
}

int PaneScroll::visibleLength(Qt::Orientation axis) const
{
    return placeAlong(panel_, image_, axis).viewLength;
}

QPoint PaneScroll::boundedStep(QPoint step) const
{
    return {boundedAxisStep(placeAlong(panel_, image_, Qt::Horizontal), step.x()),
            boundedAxisStep(placeAlong(panel_, image_, Qt::Vertical), step.y())};
}

void PaneScroll::fillViewWithLargerPicture()
{
    setOffset({fillingOffset(placeAlong(panel_, image_, Qt::Horizontal)),
               fillingOffset(placeAlong(panel_, image_, Qt::Vertical))});
}

int PaneScroll::stepToFirstRowAtTop() const
{
    const AxisPlace place = placeAlong(panel_, image_, Qt::Vertical);
    return firstAtStart(place) - place.offset;
}

int PaneScroll::stepToLastRowAtBottom() const
{
    const AxisPlace place = placeAlong(panel_, image_, Qt::Vertical);
    return lastAtEnd(place) - place.offset;
}

QPoint PaneScroll::viewCentre() const
{
    const QRect area = view();
    return {area.left() + visibleLength(Qt::Horizontal) / 2, area.top() + visibleLength(Qt::Vertical) / 2};
}

} // namespace zorvik
