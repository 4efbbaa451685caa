#pragma once
// A depth ruler along the left edge of a pane's picture: ticks at round depths, the labelled ones
// 40 to 120 screen pixels apart, with their depths in metres, on a pale strip over the picture.
// It lies on the picture's image control, so it moves and zooms with the picture and repaints
// with it; it shows only while the pane holds a picture with a depth scale. A picture row's
// depth stands at the row's middle, wherever the control draws that row.

#include "support/depth_ticks.h"

#include <QWidget>
#include <array>
#include <optional>
#include <vector>

namespace zorvik {

class Pane;

class DepthRuler : public QWidget {
public:
    explicit DepthRuler(const Pane& pane);

    // "Глубины на полях": switched off, the ruler never shows.
    bool switchedOn() const { return switchedOn_; }
    void setSwitchedOn(bool on);

    struct Tick {
        double depth;
        double y;  // in the image control (and the ruler)
        bool labelled;
    };
    // The step between labelled ticks, chosen for the part of the picture in view; nothing when
    // the pane has no scale or nothing of its picture is in view.
    std::optional<DepthTickStep> stepInView() const;
    // What the ruler draws over the part of the picture in view.
    std::vector<Tick> ticksInView() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasSomethingToShow() const;
    // Takes the visibility and width that the pane's picture and scale call for.
    void refresh();
    void postRefresh();
    // The rows of the image control in view, in its coordinates.
    QRect view() const;
    double depthAtY(double controlY) const;
    double controlYOf(double depth) const;
    std::optional<double> leastPixelsPerMetre(double top, double bottom) const;
    std::vector<Tick> ticksBetween(double top, double bottom, DepthTickStep step) const;
    int widthFor(DepthTickStep step) const;

    const Pane& pane_;
    bool switchedOn_ = true;
    bool refreshPosted_ = false;
    std::optional<DepthTickStep> paintedStep_;
    // The width last measured for a step and the depths of the picture's two ends.
    struct MeasuredWidth {
        DepthTickStep step;
        std::array<double, 2> ends;
        int width;
    };
    mutable std::optional<MeasuredWidth> measuredWidth_;
};

} // namespace zorvik
