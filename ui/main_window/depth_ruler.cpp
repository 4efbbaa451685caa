#include "ui/main_window/depth_ruler.h"

#include "platform/widgets/ui_language.h"
#include "ui/main_window/depth_view.h"
#include "ui/main_window/pane.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zorvik {
namespace {

// Pale enough for black labels to read on any picture, clear enough to see the picture through.
const QColor kStripColour(255, 255, 255, 170);
const QColor kInk(0, 0, 0);
constexpr int kLabelledTickLength = 8;
constexpr int kTickLength = 4;
constexpr int kLabelLeft = kLabelledTickLength + 2;
constexpr int kRightMargin = 3;
// The picture must stand at least this many rulers wide for its ruler to show.
constexpr int kNarrowestPictureInRulers = 2;
// The local scale is measured over pieces this tall, so that each stretch of an unevenly drawn
// strip is measured at its own scale.
constexpr double kSamplePiece = 16;
// Labels read to the millimetre: a finer step would repeat them.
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

DepthRuler::DepthRuler(const Pane& pane) : QWidget(pane.image()), pane_(pane)
{
    setObjectName(QStringLiteral("DepthRuler%1").arg(pane.number()));
    setAccessibleName(uiText("Глубины в панели %1").arg(pane.number()));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(0, 0, kLabelLeft + fontMetrics().horizontalAdvance(QStringLiteral("0000")) + kRightMargin,
                pane.image()->height());
    hide();
    pane.image()->installEventFilter(this);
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

bool DepthRuler::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parentWidget())
        return false;
    if (event->type() == QEvent::Resize)
        resize(width(), parentWidget()->height());
    // Whatever changes the picture, its scale, its zoom or its place repaints the picture, or
    // shrinks it to nothing when the pane is emptied: the ruler follows once the paint is done,
    // never in the middle of it.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Paint)
        postRefresh();
    return false;
}

void DepthRuler::postRefresh()
{
    if (refreshPosted_)
        return;
    refreshPosted_ = true;
    QMetaObject::invokeMethod(this, [this] { refresh(); }, Qt::QueuedConnection);
}

void DepthRuler::refresh()
{
    refreshPosted_ = false;
    if (!hasSomethingToShow()) {
        hide();
        return;
    }
    if (const std::optional<DepthTickStep> step = stepInView()) {
        const int wanted = widthFor(*step);
        // A strip shown hardly wider than its ruler would vanish under it (fitted whole, say):
        // the picture matters more.
        if (pane_.image()->width() < kNarrowestPictureInRulers * wanted) {
            hide();
            return;
        }
        if (wanted != width())
            resize(wanted, height());
        else if (step != paintedStep_)
            update();  // parts drawn at another step must not stay beside the new ones
    }
    show();
}

QRect DepthRuler::view() const
{
    return pane_.image()->visibleRegion().boundingRect();
}

double DepthRuler::depthAtY(double controlY) const
{
    return pane_.depth().scale()->depthAt(pane_.image()->pictureAt({0, controlY}).y() - 0.5);
}

double DepthRuler::controlYOf(double depth) const
{
    return pane_.image()->controlPointOf({0, pane_.depth().scale()->rowAt(depth) + 0.5}).y();
}

std::optional<double> DepthRuler::leastPixelsPerMetre(double top, double bottom) const
{
    const double length = std::max(bottom - top, kSamplePiece);
    const int pieces = std::max(1, static_cast<int>(length / kSamplePiece));
    double least = std::numeric_limits<double>::infinity();
    double depth = depthAtY(top);
    double y = controlYOf(depth);
    for (int piece = 1; piece <= pieces; ++piece) {
        const double nextDepth = depthAtY(top + length * piece / pieces);
        const double nextY = controlYOf(nextDepth);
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
    if (!pane_.depth().scale() || pane_.image()->picture().empty())
        return std::nullopt;
    const QRect shown = view();
    if (shown.isEmpty())
        return std::nullopt;
    const std::optional<double> pixelsPerMetre = leastPixelsPerMetre(shown.top(), shown.bottom() + 1);
    if (!pixelsPerMetre)
        return std::nullopt;
    const std::optional<DepthTickStep> step = depthTickStep(*pixelsPerMetre);
    if (step && finerThan(*step, kFinestStep))
        return kFinestStep;
    return step;
}

std::vector<DepthRuler::Tick> DepthRuler::ticksBetween(double top, double bottom, DepthTickStep step) const
{
    const double from = depthAtY(top);
    const double to = depthAtY(bottom);
    std::vector<double> labelled = depthTicks(step, from, to);
    std::sort(labelled.begin(), labelled.end());
    std::vector<Tick> ticks;
    // Both lists hold the nearest doubles to the same decimals, so a labelled depth is found exactly.
    for (double depth : depthTicks(unlabelledStep(step), from, to))
        ticks.push_back({depth, controlYOf(depth), std::binary_search(labelled.begin(), labelled.end(), depth)});
    return ticks;
}

std::vector<DepthRuler::Tick> DepthRuler::ticksInView() const
{
    const std::optional<DepthTickStep> step = stepInView();
    if (!step)
        return {};
    const QRect shown = view();
    return ticksBetween(shown.top(), shown.bottom() + 1, *step);
}

int DepthRuler::widthFor(DepthTickStep step) const
{
    // The longest label has the most digits before the point (at one end of the picture) and
    // after it (one in every ten steps at most), and a sign if the depths go below zero.
    const DepthScale& scale = *pane_.depth().scale();
    const int rows = pane_.image()->picture().height();
    const std::array<double, 2> ends{scale.depthAt(-0.5), scale.depthAt(rows - 0.5)};
    // Asked after every paint of the picture: measured again only when the labels can differ.
    if (measuredWidth_ && measuredWidth_->step == step && measuredWidth_->ends == ends)
        return measuredWidth_->width;
    const double reach = 10 * step.metres();
    int widest = fontMetrics().horizontalAdvance(QStringLiteral("0"));
    for (double end : ends)
        for (double depth : depthTicks(step, end - reach, end + reach))
            widest = std::max(widest, fontMetrics().horizontalAdvance(metresText(depth)));
    measuredWidth_ = MeasuredWidth{step, ends, kLabelLeft + widest + kRightMargin};
    return measuredWidth_->width;
}

void DepthRuler::paintEvent(QPaintEvent* event)
{
    if (!hasSomethingToShow())
        return;
    const std::optional<DepthTickStep> step = stepInView();
    if (!step)
        return;
    paintedStep_ = step;
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, kStripColour);
    painter.setPen(kInk);
    // Labels whose ticks lie just outside the exposed rows still reach into them.
    const int labelHeight = fontMetrics().height();
    for (const Tick& tick : ticksBetween(area.top() - labelHeight, area.bottom() + 1 + labelHeight, *step)) {
        const int y = static_cast<int>(std::floor(tick.y));
        painter.fillRect(QRect(0, y, tick.labelled ? kLabelledTickLength : kTickLength, 1), kInk);
        if (tick.labelled)
            painter.drawText(QRect(kLabelLeft, y - labelHeight / 2, width() - kLabelLeft, labelHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, metresText(tick.depth));
    }
}

} // namespace zorvik
