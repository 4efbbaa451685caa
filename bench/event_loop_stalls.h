#pragma once
// The longest stretch in which the window's event loop did not turn, seen by a 1-ms timer: how
// long a user would wait for the window to answer.

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace zorvik::bench {

class EventLoopStalls {
public:
    EventLoopStalls()
    {
        ticker_.setInterval(1);
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            const double now = seconds();
            longest_ = std::max(longest_, now - lastTurn_);
            lastTurn_ = now;
        });
        clock_.start();
        ticker_.start();
    }

    // Seconds since the watch began.
    double seconds() const { return static_cast<double>(clock_.nsecsElapsed()) * 1e-9; }
    double longestSeconds() const { return longest_; }
    // Starts counting the longest stretch afresh, from now.
    void restart()
    {
        longest_ = 0;
        lastTurn_ = seconds();
    }
    void stop() { ticker_.stop(); }

private:
    QElapsedTimer clock_;
    QTimer ticker_;
    double lastTurn_ = 0;
    double longest_ = 0;
};

} // namespace zorvik::bench
