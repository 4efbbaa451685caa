#pragma once
// The one place where failures stop: every command, mouse handler and timer tick runs under
// runGuarded, so no exception ever crosses the event loop.

#include <QWidget>
#include <functional>

namespace zorvik {

class Prompts;

// Runs work; if it throws, shows the failure's message in the default error box and returns
// false. Any cursor guard inside work has put the cursor back by the time the box shows.
bool runGuarded(QWidget* owner, Prompts& prompts, const std::function<void()>& work);

// Shows the hourglass for as long as it lives, on every way out.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;
};

} // namespace zorvik
