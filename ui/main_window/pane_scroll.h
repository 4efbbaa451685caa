#pragma once
// Where a pane's picture stands in its view: the move-to commands, the plain moves a drag makes,
// and the bounds the wheel and the keys keep. The picture's place is the image control's offset
// inside the panel; the view is the panel's content area (inside the bevel, right of the depth
// ruler's margin).

#include <QPoint>
#include <QRect>
#include <Qt>

namespace zorvik {

class BevelPanel;
class ImageControl;

class PaneScroll {
public:
    PaneScroll(BevelPanel& panel, ImageControl& image);

    void moveBy(int dx, int dy);
    void moveToStart(Qt::Orientation axis);
    void moveToEnd(Qt::Orientation axis);
    void moveToMiddle(Qt::Orientation axis);
    // The picture's top-left corner to the view's.
    void moveToTopLeft();

    // The picture's first row (column) may come down to the view's top (left) and its last row
    // up to the view's bottom (right), no further.
    int visibleLength(Qt::Orientation axis) const;
    // `step` cut so that the picture goes no further beyond a bound than it already stands.
    QPoint boundedStep(QPoint step) const;
    // The step that puts the picture's first row at the pane's top, or its last at the bottom.
    int stepToFirstRowAtTop() const;
    int stepToLastRowAtBottom() const;
    // Along each axis where the picture is at least as long as the view, moves it the least
    // that leaves no empty panel beside it; a shorter picture stays where it stands. Every zoom
    // ends with it, so that zooming never leaves blank space beside a strip that does not fit.
    void fillViewWithLargerPicture();
    // The middle of the view, in the panel's coordinates.
    QPoint viewCentre() const;

private:
    QRect view() const;
    QPoint offset() const;
    void setOffset(QPoint offset);
    void setOffsetAlong(Qt::Orientation axis, int value);

    BevelPanel& panel_;
    ImageControl& image_;
};

} // namespace zorvik
