#pragma once
// A transparent layer over a widget (the pane stack) that draws one thin line straight across
// it: horizontal or vertical, at a given position. Moving the line repaints only the strip it
// leaves and the strip it enters, so the pictures below redraw those strips and nothing more.
// It takes no mouse input.

#include <QWidget>
#include <optional>

namespace zorvik {

class CorrelationOverlay : public QWidget {
public:
    static constexpr int kLineWidth = 1;

    // Covers `covered` and follows its size.
    explicit CorrelationOverlay(QWidget* covered);

    // Shows the line, horizontal (at y = position) or vertical (at x = position).
    void showLine(Qt::Orientation direction, int position);
    void hideLine();
    bool lineShown() const { return line_.has_value(); }
    // The line's strip in the overlay's (and the covered widget's) coordinates; empty when hidden.
    QRect lineStrip() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        Qt::Orientation direction;
        int position;
    };
    QRect stripOf(const Line& line) const;

    std::optional<Line> line_;
};

} // namespace zorvik
