#pragma once
// A pane's zoom: screen pixels per picture pixel, 1 at natural size. Any factor about a point
// that stays put, the steps of the menu and the wheel, and fitting the picture to the view.

#include <QPoint>
#include <QString>
#include <functional>

namespace zorvik {

class BevelPanel;
class ImageControl;
class PaneScroll;

class PaneZoom {
public:
    // `zoomChanged` is told after every zoom, so that the pane's caption shows the new factor.
    PaneZoom(BevelPanel& panel, ImageControl& image, PaneScroll& scroll, std::function<void()> zoomChanged);

    double factor() const;
    // Any factor, held within the limits of zoom_steps.h, keeping the picture point under
    // `anchorInPanel` where it stands. An anchor beside the picture would zoom it out of sight:
    // along that axis the picture's nearest edge stays instead, or its left (top) edge when the
    // picture is narrower (shorter) than the view and that edge lies in it. A picture then
    // larger than the view is moved to fill it.
    void setFactor(double factor, QPoint anchorInPanel);
    // `steps` steps in (out when negative) about the anchor, at once, so that the anchor's
    // rounding to whole pixels happens once; natural size about the anchor.
    void bySteps(int steps, QPoint anchorInPanel);
    void toNaturalSize(QPoint anchorInPanel);
    // The picture's width fills the view, the row in the middle of the view staying there;
    // or the whole picture fits the view, from its top-left corner. Natural size and the fits
    // draw a strip stretched to its depth scale evenly again.
    void fitWidth();
    void fitWhole();
    // Draws every row at the zoom again, after align by depth stretched them, the picture point
    // under the anchor staying put.
    void drawRowsEvenly(QPoint anchorInPanel);
    // The zoom as the caption shows it; nothing at natural size.
    QString mark() const;

private:
    BevelPanel& panel_;
    ImageControl& image_;
    PaneScroll& scroll_;
    std::function<void()> zoomChanged_;
};

} // namespace zorvik
