#include "ui/main_window/zoom_input.h"

#include "ui/main_window/pane.h"
#include "ui/main_window/pane_sync.h"
#include "widgets/command_guard.h"
#include "widgets/shortcut_router.h"

#include <QWheelEvent>
#include <QWidget>

#include <cstdlib>

namespace zorvik {
namespace {

constexpr int kZoomNotch = 120; // eighths of a degree, as wheel events count them

struct ZoomKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    ZoomCommand command;
};

// "+" is Shift with the "=" key on most layouts: both zoom in.
constexpr ZoomKey kZoomKeys[] = {
    {Qt::Key_Equal, Qt::NoModifier, ZoomCommand::In},   {Qt::Key_Equal, Qt::ShiftModifier, ZoomCommand::In},
    {Qt::Key_Minus, Qt::NoModifier, ZoomCommand::Out},  {Qt::Key_0, Qt::NoModifier, ZoomCommand::NaturalSize},
    {Qt::Key_W, Qt::NoModifier, ZoomCommand::FitWidth}, {Qt::Key_F, Qt::NoModifier, ZoomCommand::FitWhole},
};

} // namespace

ZoomInput::ZoomInput(QWidget& window, Prompts& prompts, PaneSync& sync, std::function<Pane&()> activePane)
    : window_(window), prompts_(prompts), sync_(sync), activePane_(std::move(activePane))
{}

void ZoomInput::bindKeys(ShortcutRouter& router)
{
    for (const ZoomKey& zoomKey : kZoomKeys)
        for (const bool inStep : {false, true}) {
            const Qt::KeyboardModifiers modifiers = zoomKey.modifiers | (inStep ? Qt::ControlModifier : Qt::NoModifier);
            router.bind(QKeyCombination(modifiers, zoomKey.key), [this, command = zoomKey.command, inStep] {
                runGuarded(&window_, prompts_, [&] {
                    Pane& pane = activePane_();
                    sync_.zoom(pane, command, pane.scroll().viewCentre(), inStep);
                });
            });
        }
}

void ZoomInput::zoomByWheel(Pane& pane, QObject* watched, const QWheelEvent& event)
{
    // With Alt held, X11 may hand a vertical wheel over as a horizontal one.
    const QPoint angle = event.angleDelta();
    wheelRest_ += angle.y() ? angle.y() : angle.x();
    const int notches = wheelRest_ / kZoomNotch;
    wheelRest_ -= notches * kZoomNotch;
    // Over the picture, the gauge or the panel itself: all lie inside the panel.
    const QPoint anchor = static_cast<QWidget*>(watched)->mapTo(pane.panel(), event.position().toPoint());
    const bool inStep = (event.modifiers() & Qt::ControlModifier) != 0;
    if (notches == 0)
        return;
    runGuarded(&window_, prompts_, [&] {
        sync_.zoom(pane, notches > 0 ? ZoomCommand::In : ZoomCommand::Out, anchor, inStep, std::abs(notches));
    });
}

} // namespace zorvik
