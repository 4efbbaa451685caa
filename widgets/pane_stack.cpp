#include "widgets/pane_stack.h"

#include "widgets/shortcut_router.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace zorvik {
namespace {

// The dotted line that stands in for the splitter while it is dragged.
class SplitterGhost : public QWidget {
public:
    explicit SplitterGhost(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

// Switching windows, opening a menu and closing it take the focus away and give it back; that
// changes nothing about who brought it to a control.
bool isFocusReturning(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

} // namespace

PaneStack::PaneStack(std::array<QWidget*, 3> panes, int firstSize, int secondSize, QWidget* parent)
    : QWidget(parent), panes_(panes), sizes_{firstSize, secondSize}
{
    for (QWidget* pane : panes_)
        pane->setParent(this);
    for (int index = 0; index < 2; ++index)
        splitters_[index] = new SplitterBar(this, index);
    relayout();
}

void PaneStack::setOrientation(Qt::Orientation orientation)
{
    if (orientation == orientation_)
        return;
    orientation_ = orientation;
    for (SplitterBar* bar : splitters_)
        bar->updateCursor();
    relayout();
}

int PaneStack::axisLength() const
{
    return orientation_ == Qt::Vertical ? height() : width();
}

int PaneStack::paneSize(int index) const
{
    if (index < 2)
        return sizes_[index];
    return std::max(0, axisLength() - sizes_[0] - sizes_[1] - 2 * kSplitterThickness);
}

int PaneStack::sizeAfterDrag(int index, int displacement) const
{
    const int rest = paneSize(2);
    const int largest = sizes_[index] + std::max(0, rest - kMinimumPaneSize);
    const int size = std::min(std::max(sizes_[index] + displacement, kMinimumPaneSize), largest);
    return size <= kMinimumPaneSize ? 0 : size;
}

void PaneStack::applyDrag(int index, int displacement)
{
    sizes_[index] = sizeAfterDrag(index, displacement);
    relayout();
}

void PaneStack::setLeadingSizes(int first, int second)
{
    sizes_ = {first, second};
    relayout();
}

void PaneStack::resizeEvent(QResizeEvent*)
{
    relayout();
}

void PaneStack::relayout()
{
    const bool stacked = orientation_ == Qt::Vertical;
    const int across = stacked ? width() : height();
    int position = 0;
    auto place = [&](QWidget* widget, int length) {
        widget->setGeometry(stacked ? QRect(0, position, across, length) : QRect(position, 0, length, across));
        position += length;
    };
    place(panes_[0], sizes_[0]);
    place(splitters_[0], kSplitterThickness);
    place(panes_[1], sizes_[1]);
    place(splitters_[1], kSplitterThickness);
    place(panes_[2], paneSize(2));
}

SplitterBar::SplitterBar(PaneStack* stack, int index) : QWidget(stack), stack_(stack), index_(index)
{
    setAutoFillBackground(true);
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);
    // Reachable with Tab, so that the panes can be resized without a mouse. A drag does not
    // take the focus: the arrow and page keys stay with the pictures.
    setFocusPolicy(Qt::TabFocus);
    // Focused, the bar keeps its keys from the window's navigation keys.
    setProperty(ShortcutRouter::ownPlainKeysProperty,
                QVariant::fromValue(QList<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp,
                                               Qt::Key_PageDown}));
    updateCursor();
}

void SplitterBar::paintEvent(QPaintEvent*)
{
    // The focus shows only when it came from the keyboard, as the toolkit's focus frames do:
    // a mouse user never sees it.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QBrush(Qt::white, Qt::Dense4Pattern));
}

int SplitterBar::keyDisplacement(int key) const
{
    const bool stacked = stack_->orientation() == Qt::Vertical;
    switch (key) {
        case Qt::Key_Up:
            return stacked ? -kKeyStep : 0;
        case Qt::Key_Down:
            return stacked ? kKeyStep : 0;
        case Qt::Key_Left:
            return stacked ? 0 : -kKeyStep;
        case Qt::Key_Right:
            return stacked ? 0 : kKeyStep;
        case Qt::Key_PageUp:
            return -kPageStep;
        case Qt::Key_PageDown:
            return kPageStep;
        default:
            return 0;
    }
}

void SplitterBar::focusInEvent(QFocusEvent* event)
{
    // A window hands the focus to its first control when it is activated. Taken here, it would
    // let a stray arrow key move a bar the user never chose, so the bar gives it back.
    if (isFocusReturning(event->reason()) && !focusedByUser_) {
        clearFocus();
        return;
    }
    focusedByUser_ = true;
    QWidget::focusInEvent(event);
}

void SplitterBar::focusOutEvent(QFocusEvent* event)
{
    if (!isFocusReturning(event->reason()))
        focusedByUser_ = false;
    QWidget::focusOutEvent(event);
}

void SplitterBar::keyPressEvent(QKeyEvent* event)
{
    // With Ctrl, Shift or Alt the key is left to the window's commands.
    const bool plainKey = (event->modifiers() & ~Qt::KeypadModifier) == Qt::KeyboardModifiers();
    const int displacement = plainKey ? keyDisplacement(event->key()) : 0;
    if (displacement == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    stack_->applyDrag(index_, displacement);
}

void SplitterBar::updateCursor()
{
    setCursor(stack_->orientation() == Qt::Vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
}

int SplitterBar::displacementTo(const QPointF& globalPosition) const
{
    const QPointF moved = globalPosition - pressPosition_;
    return qRound(stack_->orientation() == Qt::Vertical ? moved.y() : moved.x());
}

void SplitterBar::showGhostAt(int displacement)
{
    if (!ghost_)
        ghost_ = new SplitterGhost(stack_);
    const int shift = stack_->sizeAfterDrag(index_, displacement) - stack_->paneSize(index_);
    const QPoint offset = stack_->orientation() == Qt::Vertical ? QPoint(0, shift) : QPoint(shift, 0);
    ghost_->setGeometry(geometry().translated(offset));
    ghost_->raise();
    ghost_->show();
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    pressPosition_ = event->globalPosition();
    showGhostAt(0);
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_)
        showGhostAt(displacementTo(event->globalPosition()));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging_ || event->button() != Qt::LeftButton)
        return;
    dragging_ = false;
    if (ghost_)
        ghost_->hide();
    stack_->applyDrag(index_, displacementTo(event->globalPosition()));
}

} // namespace zorvik
