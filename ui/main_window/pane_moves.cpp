// The move-to commands of a pane and the plain moves that dragging makes.

#include "ui/main_window/pane.h"

#include "widgets/bevel_panel.h"
#include "widgets/image_control.h"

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

} // namespace

void Pane::moveBy(int dx, int dy)
{
    setOffset(offset() + QPoint(dx, dy));
}

void Pane::setOffsetAlong(Qt::Orientation axis, int value)
{
    const QPoint now = offset();
    setOffset(axis == Qt::Horizontal ? QPoint(value, now.y()) : QPoint(now.x(), value));
}

void Pane::moveToStart(Qt::Orientation axis)
{
    const QRect area = view();
    setOffsetAlong(axis, axis == Qt::Horizontal ? area.left() : area.top());
}

void Pane::moveToTopLeft()
{
    setOffset(view().topLeft());
}

// The picture's end lands in the middle of the panel, so the end is seen in its first half.
void Pane::moveToEnd(Qt::Orientation axis)
{
    const Span span = spanAlong(*panel_, image_->pictureExtent(), axis);
    setOffsetAlong(axis, span.start + span.length - span.picture - span.length / 2);
}

// The picture's middle lands on the panel's far edge.
void Pane::moveToMiddle(Qt::Orientation axis)
{
    const Span span = spanAlong(*panel_, image_->pictureExtent(), axis);
    setOffsetAlong(axis, span.start + span.length - span.picture / 2);
}

} // namespace zorvik
