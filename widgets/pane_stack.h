#pragma once
// Three panes separated by two splitter bars, stacked one above the other or standing side by
// side. Panes 1 and 2 have a size of their own along the stacking axis; pane 3 takes what is
// left. A splitter bar resizes the pane just before it.

#include <QWidget>
#include <array>

namespace zorvik {

class SplitterBar;

class PaneStack : public QWidget {
public:
    static constexpr int kSplitterThickness = 3;
    static constexpr int kMinimumPaneSize = 30;

    // panes are the three pane frames in their order; sizes of panes 1 and 2 along the axis.
    PaneStack(std::array<QWidget*, 3> panes, int firstSize, int secondSize, QWidget* parent = nullptr);

    // Qt::Vertical: one above the other; Qt::Horizontal: side by side.
    Qt::Orientation orientation() const { return orientation_; }
    // Switches the stacking direction; panes 1 and 2 keep their size along the new axis.
    void setOrientation(Qt::Orientation orientation);

    // Size along the stacking axis of pane 0, 1 or 2 (pane 2 is what is left).
    int paneSize(int index) const;
    // The bar after pane 0 or pane 1.
    SplitterBar* splitter(int index) const { return splitters_[index]; }

    // The size the pane before splitter `index` would get if the splitter were dropped
    // `displacement` pixels further along the axis: the rest keeps at least the minimum, and a
    // pane left at the minimum or less closes to 0.
    int sizeAfterDrag(int index, int displacement) const;
    void applyDrag(int index, int displacement);
    // Panes 1 and 2 take these sizes along the axis, as a restored view asks.
    void setLeadingSizes(int first, int second);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int axisLength() const;
    void relayout();

    std::array<QWidget*, 3> panes_;
    std::array<SplitterBar*, 2> splitters_;
    std::array<int, 2> sizes_;
    Qt::Orientation orientation_ = Qt::Vertical;
};

// The navy bar between two panes. While the mouse drags it a dotted line follows the pointer;
// the new size is applied when the button is released. With the keyboard focus on it, the
// arrow keys along the stacking axis move it by kKeyStep pixels and Page Up / Page Down by
// kPageStep, under the same rules as a drag: a closed pane opens again only with a step of more
// than the minimum size. A bar takes the focus only when the user brings it (Tab, assistive
// technology), never by a drag nor as the first control of a window being activated.
class SplitterBar : public QWidget {
public:
    static constexpr int kKeyStep = 5;
    static constexpr int kPageStep = 50;

    SplitterBar(PaneStack* stack, int index);
    void updateCursor();
    // 0 for the bar after pane 1, 1 for the bar after pane 2.
    int index() const { return index_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int displacementTo(const QPointF& globalPosition) const;
    int keyDisplacement(int key) const;
    void showGhostAt(int displacement);

    PaneStack* stack_;
    int index_;
    bool dragging_ = false;
    bool focusedByUser_ = false;
    QPointF pressPosition_;
    QWidget* ghost_ = nullptr;
};

} // namespace zorvik
