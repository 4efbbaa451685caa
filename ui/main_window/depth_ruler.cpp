#include "ui/main_window/depth_ruler.h"

#include "widgets/pane_overlays.h"
#include "widgets/picture_mapping.h"
#include "widgets/ui_language.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zorvik {
namespace {

const QColor kInk(0, 0, 0);
// Ticks reach from the picture's side of the ruler; labels end just short of the labelled ones.
constexpr int kLabelledTickLength = 8;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;
constexpr int kLeftMargin = 3;
// The ruler takes at most half of the pane's width: a narrower pane gives all of it to the
// picture.
constexpr int kNarrowestViewInRulers = 2;
// The local scale is measured over pieces this tall, so that each stretch of an unevenly drawn
// strip is measured at its own scale.
constexpr double kSamplePiece = 16;
// Labels read to the millimetre: a finer step would repeat them. The ruler is as wide as the
// labels of this step need, whatever the zoom, so that a zoom never moves the view sideways.
constexpr DepthTickStep kFinestStep{1, -3};

bool finerThan(DepthTickStep step, DepthTickStep other)
{
    return step.metres() < other.metres();
}

// Unlabelled ticks split each labelled step in fifths, or quarters when it is a 2.
DepthTickStep unlabelledStep(DepthTickStep step)
{
    switch (step.mantissa) {
        case 1:
            return {2, step.exponent - 1};
        case 2:
            return {5, step.exponent - 1};
        default:
            return {1, step.exponent};
    }
}

} // namespace

DepthRuler::DepthRuler(Pane& pane) : QWidget(pane.panel()), pane_(pane)
{
    setObjectName(QStringLiteral("DepthRuler%1").arg(pane.number()));
    setAccessibleName(uiText("Глубины в панели %1").arg(pane.number()));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted here, so nothing beneath (the picture's part outside the view) is.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    raise();
}

void DepthRuler::setSwitchedOn(bool on)
{
    switchedOn_ = on;
    refresh();
}

bool DepthRuler::hasSomethingToShow() const
{
    return switchedOn_ && pane_.depth().scale() && !pane_.image()->picture().empty();
}

void DepthRuler::mappingChanged(Change change)
{
    switch (change) {
        case Change::PaneResized:
            refresh();
            break;
        case Change::PictureResized:
            // Another page, another height: the labels at the picture's ends may take another width.
            refresh();
            [[fallthrough]];
        case Change::PictureMoved:
            if (isVisible())
                update();
            break;
        case Change::ViewEdgesMoved:
            // The ruler's own margin: it took its place already.
            break;
    }
}

int DepthRuler::widthWanted() const
{
    if (!hasSomethingToShow())
        return 0;
    const int width = widthForLabels();
    const int inside = pane_.panel()->width() - 2 * pane_.panel()->contentMargin();
    return inside < kNarrowestViewInRulers * width ? 0 : width;
}

void DepthRuler::refresh()
{
    const int width = widthWanted();
    pane_.keepDepthRulerMargin(width);
    if (width == 0) {
        hide();
        return;
    }
    const QRect inside = pane_.panel()->rect().marginsRemoved(QMargins() + pane_.panel()->contentMargin());
    setGeometry(inside.left(), inside.top(), width, inside.height());
    show();
    update();
}

std::optional<std::pair<double, double>> DepthRuler::rowsInView(const PictureMapping& mapping) const
{
    const QRect view = pane_.view();
    const QRect picture = mapping.extent();
    const int top = std::max(view.top(), picture.y()) - picture.y();
    const int bottom = std::min(view.bottom() + 1, picture.y() + picture.height()) - picture.y();
    if (bottom <= top)
        return std::nullopt;
    return std::pair<double, double>(top, bottom);
}

double DepthRuler::depthAtY(const PictureMapping& mapping, double controlY) const
{
    return pane_.depth().scale()->depthAt(mapping.pictureAtCornerPoint({0, controlY}).y() - 0.5);
}

double DepthRuler::controlYOf(const PictureMapping& mapping, double depth) const
{
    return mapping.cornerPointOf({0, pane_.depth().scale()->rowAt(depth) + 0.5}).y();
}

std::optional<double> DepthRuler::leastPixelsPerMetre(const PictureMapping& mapping, double top, double bottom) const
{
    const double length = std::max(bottom - top, kSamplePiece);
    const int pieces = std::max(1, static_cast<int>(length / kSamplePiece));
    double least = std::numeric_limits<double>::infinity();
    double depth = depthAtY(mapping, top);
    double y = controlYOf(mapping, depth);
    for (int piece = 1; piece <= pieces; ++piece) {
        const double nextDepth = depthAtY(mapping, top + length * piece / pieces);
        const double nextY = controlYOf(mapping, nextDepth);
        const double pixelsPerMetre = std::abs(nextY - y) / std::abs(nextDepth - depth);
        if (std::isfinite(pixelsPerMetre) && pixelsPerMetre > 0)
            least = std::min(least, pixelsPerMetre);
        depth = nextDepth;
        y = nextY;
    }
    if (!std::isfinite(least))
        return std::nullopt;
    return least;
}

std::optional<DepthTickStep> DepthRuler::stepInView() const
{
    return stepInView(pane_.overlays().mapping());
}

std::optional<DepthTickStep> DepthRuler::stepInView(const PictureMapping& mapping) const
{
    if (!pane_.depth().scale() || pane_.image()->picture().empty())
        return std::nullopt;
    const std::optional<std::pair<double, double>> rows = rowsInView(mapping);
    if (!rows)
        return std::nullopt;
    const std::optional<double> pixelsPerMetre = leastPixelsPerMetre(mapping, rows->first, rows->second);
    if (!pixelsPerMetre)
        return std::nullopt;
    const std::optional<DepthTickStep> step = depthTickStep(*pixelsPerMetre);
    if (step && finerThan(*step, kFinestStep))
        return kFinestStep;
    return step;
}

std::vector<DepthRuler::Tick> DepthRuler::ticksBetween(const PictureMapping& mapping, double top, double bottom,
                                                       DepthTickStep step) const
{
    const double from = depthAtY(mapping, top);
    const double to = depthAtY(mapping, bottom);
    std::vector<double> labelled = depthTicks(step, from, to);
    std::sort(labelled.begin(), labelled.end());
    std::vector<Tick> ticks;
    // Both lists hold the nearest doubles to the same decimals, so a labelled depth is found exactly.
    for (double depth : depthTicks(unlabelledStep(step), from, to))
        ticks.push_back(
            {depth, controlYOf(mapping, depth), std::binary_search(labelled.begin(), labelled.end(), depth)});
    return ticks;
}

std::vector<DepthRuler::Tick> DepthRuler::ticksInView() const
{
    const PictureMapping mapping = pane_.overlays().mapping();
    const std::optional<DepthTickStep> step = stepInView(mapping);
    if (!step)
        return {};
    const std::pair<double, double> rows = *rowsInView(mapping);
    return ticksBetween(mapping, rows.first, rows.second, *step);
}

int DepthRuler::widthForLabels() const
{
    // The longest label has the most digits before the point (at one end of the picture) and
    // after it (at the finest step), and a sign if the depths go below zero.
    const DepthScale& scale = *pane_.depth().scale();
    const int rows = pane_.image()->picture().height();
    const std::array<double, 2> ends{scale.depthAt(-0.5), scale.depthAt(rows - 0.5)};
    // Asked at every change of the pane: measured again only when the labels can differ.
    if (measuredWidth_ && measuredWidth_->ends == ends)
        return measuredWidth_->width;
    const double reach = 10 * kFinestStep.metres();
    int widest = fontMetrics().horizontalAdvance(QStringLiteral("0"));
    for (double end : ends)
        for (double depth : depthTicks(kFinestStep, end - reach, end + reach))
            widest = std::max(widest, fontMetrics().horizontalAdvance(metresText(depth)));
    measuredWidth_ = MeasuredWidth{ends, kLeftMargin + widest + kLabelGap + kLabelledTickLength};
    return measuredWidth_->width;
}

void DepthRuler::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().color(QPalette::Window));
    const PictureMapping mapping = pane_.overlays().mapping();
    const std::optional<DepthTickStep> step = hasSomethingToShow() ? stepInView(mapping) : std::nullopt;
    if (!step)
        return;
    painter.setPen(kInk);
    // Ticks stand beside the picture's rows in view only; labels whose ticks lie just outside
    // the exposed part still reach into it.
    const std::pair<double, double> rows = *rowsInView(mapping);
    const int toControl = y() - mapping.offset().y();
    const int labelHeight = fontMetrics().height();
    const double top = std::max<double>(area.top() + toControl - labelHeight, rows.first);
    const double bottom = std::min<double>(area.bottom() + 1 + toControl + labelHeight, rows.second);
    if (bottom <= top)
        return;
    const int labelRight = width() - kLabelledTickLength - kLabelGap;
    for (const Tick& tick : ticksBetween(mapping, top, bottom, *step)) {
        const int y = static_cast<int>(std::floor(tick.y)) - toControl;
        const int length = tick.labelled ? kLabelledTickLength : kTickLength;
        painter.fillRect(QRect(width() - length, y, length, 1), kInk);
        if (tick.labelled)
            painter.drawText(QRect(0, y - labelHeight / 2, labelRight, labelHeight), Qt::AlignRight | Qt::AlignVCenter,
                             metresText(tick.depth));
    }
}

} // namespace zorvik
