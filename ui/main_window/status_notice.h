#pragma once
// A short word in the status strip about what a command did that the user might not see, such
// as a strip brought to its end rather than to a depth it does not reach. It speaks in place of
// the hint for a few seconds, then the hint comes back.

#include <QObject>
#include <QString>

class QLabel;
class QTimer;

namespace zorvik {

class StatusNotice : public QObject {
public:
    static constexpr int kShownMilliseconds = 10000;

    // `notice` is the status strip's label for it; `hint` and `correlationStatus` are the
    // labels it shares the strip with.
    StatusNotice(QLabel* notice, QLabel* hint, QLabel* correlationStatus);

    void show(const QString& text);
    void clear();
    bool shown() const;

private:
    QLabel* notice_;
    QLabel* hint_;
    QLabel* correlationStatus_;
    QTimer* timer_;
};

} // namespace zorvik
