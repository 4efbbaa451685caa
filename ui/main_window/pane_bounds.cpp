// How far the wheel and the keys may move a pane's picture.

#include "ui/main_window/pane.h"

#include "ui/main_window/axis_place.h"

#include <algorithm>

namespace zorvik {
namespace {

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

int Pane::visibleLength(Qt::Orientation axis) const
{
    return placeAlong(*panel_, *image_, axis).viewLength;
}

QPoint Pane::boundedStep(QPoint step) const
{
    return {boundedAxisStep(placeAlong(*panel_, *image_, Qt::Horizontal), step.x()),
            boundedAxisStep(placeAlong(*panel_, *image_, Qt::Vertical), step.y())};
}

void Pane::fillViewWithLargerPicture()
{
    setOffset({fillingOffset(placeAlong(*panel_, *image_, Qt::Horizontal)),
               fillingOffset(placeAlong(*panel_, *image_, Qt::Vertical))});
}

int Pane::stepToFirstRowAtTop() const
{
    const AxisPlace place = placeAlong(*panel_, *image_, Qt::Vertical);
    return firstAtStart(place) - place.offset;
}

int Pane::stepToLastRowAtBottom() const
{
    const AxisPlace place = placeAlong(*panel_, *image_, Qt::Vertical);
    return lastAtEnd(place) - place.offset;
}

} // namespace zorvik
