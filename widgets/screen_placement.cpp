#include "widgets/screen_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace zorvik {

void centreOnScreen(QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget() : &window;
    const QScreen* screen = owner->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // On a small or strongly scaled screen the window is made to fit, so that all of it, its
    // menu bar above all, stays on the screen.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    const QSize fitting = (available.size() - frameExtra).boundedTo(window.size());
    if (fitting != window.size() && window.isWindow())
        window.resize(fitting.expandedTo(window.minimumSize()));
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    window.move(frame.topLeft());
}

} // namespace zorvik
