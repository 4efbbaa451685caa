#pragma once
// A pane's depth ruler: a margin of its own at the left of the pane, beside the picture's view,
// with ticks at round depths, the labelled ones 40 to 120 screen pixels apart and their depths in
// metres. It covers no pixel of the picture in view: while it shows, the pane keeps its width
// out of the view. It shows while the pane holds a picture with a depth scale and the pane is
// wide enough to give it room, wherever the picture stands, and repaints as the picture moves
// and zooms. A picture row's depth stands at the row's middle, wherever the picture draws that row.

#include "core/depth/depth_ticks.h"
#include "widgets/overlay.h"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

namespace zorvik {

class Pane;
class PictureMapping;

// An overlay of its pane, beside the view rather than over it: it reads the rows in view and
// where each depth stands through the pane's mapping.
class DepthRuler : public QWidget, public Overlay {
public:
    explicit DepthRuler(Pane& pane);

    // "Глубины на полях": switched off, the ruler never shows.
    bool switchedOn() const { return switchedOn_; }
    void setSwitchedOn(bool on);

    // Takes the place and width that the pane's picture, scale and size call for, and has the
    // pane keep that margin.
    void refresh();

    void mappingChanged(Change change) override;

    struct Tick {
        double depth;
        double y; // from the picture's drawn top edge (the image control's own coordinates)
        bool labelled;
    };
    // The step between labelled ticks, chosen for the rows in view; nothing when the pane has no
    // scale or none of its picture's rows is in view.
    std::optional<DepthTickStep> stepInView() const;
    // What the ruler draws beside the rows in view.
    std::vector<Tick> ticksInView() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasSomethingToShow() const;
    // The width the ruler takes: 0 when it has nothing to show or the pane is too narrow for it.
    int widthWanted() const;
    // The picture's rows in view, as heights of the image control [top, bottom); nothing when
    // none is.
    std::optional<std::pair<double, double>> rowsInView(const PictureMapping& mapping) const;
    double depthAtY(const PictureMapping& mapping, double controlY) const;
    double controlYOf(const PictureMapping& mapping, double depth) const;
    std::optional<double> leastPixelsPerMetre(const PictureMapping& mapping, double top, double bottom) const;
    std::optional<DepthTickStep> stepInView(const PictureMapping& mapping) const;
    std::vector<Tick> ticksBetween(const PictureMapping& mapping, double top, double bottom, DepthTickStep step) const;
    int widthForLabels() const;

    Pane& pane_;
    bool switchedOn_ = true;
    // The width last measured for the depths of the picture's two ends.
    struct MeasuredWidth {
        std::array<double, 2> ends;
        int width;
    };
    mutable std::optional<MeasuredWidth> measuredWidth_;
};

} // namespace zorvik
