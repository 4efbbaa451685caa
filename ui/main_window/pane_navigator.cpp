/*
 * Turns wheel, key and gauge input on three panes into picture moves and hands Alt with the wheel
 * to the zoom input. One event filter sits on each pane's panel, picture and gauge; it notes which
 * pane the pointer is over and which was last clicked, and the keys choose their pane from those
 * two numbers. A wheel event or gauge request instead acts on the pane it came from. Moves go
 * through the pane sync with bounded limits, carrying a step in pixels and whether Ctrl asks other
 * panes along.
 */
#include "ui/main_window/pane_navigator.h"

#include "widgets/command_guard.h"
#include "widgets/shortcut_router.h"
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QWheelEvent>
#include <algorithm>

namespace zorvik {
namespace {

constexpr int kLeastNotch = 60;
constexpr int kAngleOfNotch = 120; // eighths of a degree, as wheel events count them

constexpr Qt::Key kNavigationKeys[] = {Qt::Key_Up,     Qt::Key_Down,     Qt::Key_Left, Qt::Key_Right,
                                       Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};

// A splitter that Tab brought the focus to keeps the arrow and page keys for itself; the user
// who then clicks a pane, or moves the pointer onto one, means that pane's picture.
void takeKeysFromSplitter(const QWidget& window)
{
    // Only focus inside this window is touched. The property counts by being set at all, so even a
    // value of false marks the widget.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == &window && focused->property(ShortcutRouter::ownPlainKeysProperty).isValid())
        focused->clearFocus();
}

} // namespace

int wheelNotchStep(int visibleLength)
{
    // The half-view cap is applied after the 60 pixel floor and so wins over it: a view of 400
    // gives 100, 200 gives 60 and 100 gives 50. The outer 1 keeps the step positive for an empty
    // view.
    return std::max(1, std::min(std::max(kLeastNotch, visibleLength / 4), visibleLength / 2));
}

int pageStep(int visibleLength)
{
    // A view of 400 steps 360. Below 10 the tenth rounds to 0, so the step is the whole view, and
    // at least 1.
    return std::max(1, visibleLength - visibleLength / 10);
}

PaneNavigator::PaneNavigator(MainWindow& form)
    : QObject(&form),
      form_(form),
      zoom_(form, form.prompts(), form.paneSync(), [this]() -> Pane& { return activePane(); })
{
    for (int number = 1; number <= 3; ++number) {
        Pane& pane = form_.pane(number);
        pane.panel()->installEventFilter(this);
        pane.image()->installEventFilter(this);
        pane.gauge()->installEventFilter(this);
        // The callback outlives the loop, but `pane` refers to the form's own pane, not to a loop
        // copy.
        pane.gauge()->onBringIntoView = [this, &pane](Qt::Orientation axis, int shift,
                                                      Qt::KeyboardModifiers modifiers) {
            const QPoint step = axis == Qt::Horizontal ? QPoint(shift, 0) : QPoint(0, shift);
            runGuarded(&form_, form_.prompts(), [&] {
                form_.paneSync().move(pane, step, (modifiers & Qt::ControlModifier) != 0, MoveLimit::Bounded);
            });
        };
    }
}

void PaneNavigator::bindKeys(ShortcutRouter& router)
{
    for (Qt::Key key : kNavigationKeys)
        for (const bool inStep : {false, true})
            router.bind(QKeyCombination(inStep ? Qt::ControlModifier : Qt::NoModifier, key),
                        [this, key, inStep] { runGuarded(&form_, form_.prompts(), [&] { navigate(key, inStep); }); });
}

Pane& PaneNavigator::activePane()
{
    // Before any hover or click this is pane 1, so the keys have a pane from the start.
    return form_.pane(hovered_ ? hovered_ : lastClicked_);
}

void PaneNavigator::navigate(Qt::Key key, bool inStep)
{
    Pane& pane = activePane();
    const int page = pageStep(pane.scroll().visibleLength(Qt::Vertical));
    QPoint step;
    switch (key) {
        case Qt::Key_Up:
            // Steps move the picture, not the view: a positive y pushes it down and uncovers rows
            // above.
            step = {0, kArrowStep};
            break;
        case Qt::Key_Down:
            step = {0, -kArrowStep};
            break;
        case Qt::Key_Left:
            step = {kArrowStep, 0};
            break;
        case Qt::Key_Right:
            step = {-kArrowStep, 0};
            break;
        case Qt::Key_PageUp:
            step = {0, page};
            break;
        case Qt::Key_PageDown:
            step = {0, -page};
            break;
        case Qt::Key_Home:
            step = {0, pane.scroll().stepToFirstRowAtTop()};
            break;
        case Qt::Key_End:
            step = {0, pane.scroll().stepToLastRowAtBottom()};
            break;
        default:
            return;
    }
    form_.paneSync().move(pane, step, inStep, MoveLimit::Bounded);
}

QPoint PaneNavigator::wheelStep(const QWheelEvent& event, const Pane& pane)
{
    // Shift turns the wheel sideways; a wheel that is sideways already stays so.
    const bool sideways = (event.modifiers() & Qt::ShiftModifier) != 0;
    // With Shift the vertical delta becomes the horizontal one, and x is kept only when y is 0.
    auto turned = [sideways](QPoint delta) { return sideways ? QPoint(delta.y() ? delta.y() : delta.x(), 0) : delta; };
    if (!event.pixelDelta().isNull())
        return turned(event.pixelDelta());
    const QPoint angle = turned(event.angleDelta());
    // Multiplying before dividing keeps fine wheels working: an angle of 15 with a notch of 100
    // gives 12, where 15 / 120 first would give 0.
    return {angle.x() * wheelNotchStep(pane.scroll().visibleLength(Qt::Horizontal)) / kAngleOfNotch,
            angle.y() * wheelNotchStep(pane.scroll().visibleLength(Qt::Vertical)) / kAngleOfNotch};
}

int PaneNavigator::paneOf(QObject* watched) const
{
    for (int number = 1; number <= 3; ++number) {
        const Pane& pane = form_.pane(number);
        if (watched == pane.panel() || watched == pane.image() || watched == pane.gauge())
            return number;
    }
    return 0;
}

bool PaneNavigator::eventFilter(QObject* watched, QEvent* event)
{
    const int number = paneOf(watched);
    if (!number)
        return false;
    Pane& pane = form_.pane(number);
    switch (event->type()) {
        case QEvent::Enter:
            if (watched == pane.panel()) {
                hovered_ = number;
                takeKeysFromSplitter(form_);
            }
            return false;
        case QEvent::Leave:
            // A Leave that comes after another pane's Enter must not wipe out the newer number.
            if (watched == pane.panel() && hovered_ == number)
                hovered_ = 0;
            return false;
        case QEvent::MouseButtonPress:
            lastClicked_ = number;
            takeKeysFromSplitter(form_);
            return false;
        case QEvent::Wheel: {
            // Over the picture or, where the picture does not reach, over the panel around it.
            auto* wheel = static_cast<QWheelEvent*>(event);
            if (wheel->modifiers() & Qt::AltModifier) {
                zoom_.zoomByWheel(pane, watched, *wheel);
                wheel->accept();
                return true;
            }
            const QPoint step = wheelStep(*wheel, pane);
            runGuarded(&form_, form_.prompts(), [&] {
                form_.paneSync().move(pane, step, (wheel->modifiers() & Qt::ControlModifier) != 0, MoveLimit::Bounded);
            });
            // Accepted and filtered out, so the event neither reaches the widget nor climbs to a
            // parent, where it could move the picture twice.
            wheel->accept();
            return true;
        }
        default:
            return false;
    }
}

} // namespace zorvik
