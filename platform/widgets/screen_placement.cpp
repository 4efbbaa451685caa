/*
 * Centres a window in the usable area of its parent's screen, or of its own when it has no parent.
 */
#include "platform/widgets/screen_placement.h"

#include <QScreen>
#include <QWidget>

namespace zorvik {

void centreOnScreen(QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget() : &window;
    if (const QScreen* screen = owner->screen()) {
        // move() places the frame, title bar included, so it is the frame that gets centred.
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace zorvik
