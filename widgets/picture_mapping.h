#pragma once
// Where a pane draws its picture: turns a picture point (picture pixels, (0, 0) being the top-left
// corner of the top-left pixel) into a point of the pane's panel and back, through the pane's
// offset, the zoom, the screen's scale factor and the rows drawn stretched. Everything that draws
// over or beside a picture, or reads what lies under a point of it, goes through this one mapping,
// so that it meets the picture's pixels wherever the picture draws them.
//
// It is a snapshot of the image control as it stands: take a fresh one once the pane tells its
// overlays that the mapping changed.

#include "render/stretched_rows.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <optional>

namespace zorvik {

class ImageControl;

class PictureMapping {
public:
    // `extent` is the picture as drawn in the panel, its top-left corner the pane's offset;
    // `deviceRatio` the screen pixels per unit of the panel.
    PictureMapping(QRect extent, double zoom, double deviceRatio, std::optional<StretchedRows> stretched);
    // The mapping by which `image` draws its picture now.
    static PictureMapping of(const ImageControl& image);

    QPoint offset() const { return extent_.topLeft(); }
    // Where the picture lies in the panel; empty while there is none to draw.
    QRect extent() const { return extent_; }

    // A picture point in the panel's coordinates, and back.
    QPointF viewPointOf(QPointF picturePoint) const;
    QPointF pictureAt(QPointF viewPoint) const;
    // The picture pixel under a point of the panel (beside the picture, a pixel outside it).
    QPoint picturePixelAt(QPoint viewPoint) const;

    // The same measured from the picture's drawn top-left corner rather than the panel's, for
    // what keeps its own coordinates along the picture (the image control's own).
    QPointF cornerPointOf(QPointF picturePoint) const;
    QPointF pictureAtCornerPoint(QPointF cornerPoint) const;

private:
    double naturalY(double pictureY) const;
    double pictureY(double naturalY) const;

    QRect extent_;
    double zoom_;
    double deviceRatio_;
    std::optional<StretchedRows> stretched_;
};

} // namespace zorvik
