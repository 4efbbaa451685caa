#pragma once

class QWidget;

namespace zorvik {

// Puts the window in the middle of the available area of its screen.
void centreOnScreen(QWidget& window);

} // namespace zorvik
