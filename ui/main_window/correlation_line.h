#pragma once
// The correlation line: a thin line across all three panes at the pointer, horizontal when
// the panes stand side by side and vertical when they are stacked, so it crosses every strip at
// the same screen height (or width). While it is shown it follows the pointer, and the status
// strip tells, for each pane with a picture, the picture row (column) under the line and the
// picture point under the pointer.

#include "widgets/overlay.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <array>
#include <optional>

class QLabel;
class QWidget;

namespace zorvik {

class CorrelationOverlay;
class Pane;
class PaneStack;

// An overlay of every pane: it reads the rows under it through each pane's mapping, and reads
// them again as a picture moves under it.
class CorrelationLine : public QObject, public Overlay {
public:
    // `status` takes the place of `hint` in the status strip while the line is shown.
    CorrelationLine(PaneStack& stack, std::array<Pane*, 3> panes, QLabel* status, QLabel* hint);
    ~CorrelationLine() override;

    void mappingChanged(Change change) override;

    bool shown() const;
    void setShown(bool shown);
    // Puts the line through a point of the pane stack (in its coordinates).
    void pointerAt(QPoint stackPoint);
    // Turns the line with the panes when they change arrangement.
    void arrangementChanged();

    Qt::Orientation direction() const;
    CorrelationOverlay& overlay() { return *overlay_; }
    QString statusText() const;

protected:
    // Mouse moves over the pane stack, and panes that move under the line.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setTracking(bool on);
    void refresh();
    // The picture row (column) of `pane` under the line, if the line crosses its picture in view.
    std::optional<int> pictureLineOf(const Pane& pane) const;
    // The picture point under the pointer, if the pointer is over the picture in view.
    std::optional<QPoint> picturePointOf(const Pane& pane) const;
    bool isPicture(const QWidget* widget) const;

    PaneStack& stack_;
    std::array<Pane*, 3> panes_;
    QLabel* status_;
    QLabel* hint_;
    CorrelationOverlay* overlay_;
    QPoint pointer_;
};

} // namespace zorvik
