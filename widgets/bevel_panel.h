#pragma once
// A panel framed by up to two one-pixel bevels (outer, then inner), each raised, lowered or
// absent. Children are laid out by whoever owns the panel; contentMargin() tells how much the
// bevels take from each side, and contentArea() what is left inside them once the owner has kept
// a margin of its own there (the widget's contents margins, as a layout would keep them).

#include <QAccessible>
#include <QWidget>

namespace zorvik {

enum class Bevel { None, Raised, Lowered };

class BevelPanel : public QWidget {
public:
    BevelPanel(Bevel outer, Bevel inner, QWidget* parent = nullptr);

    Bevel outerBevel() const { return outer_; }
    Bevel innerBevel() const { return inner_; }
    int contentMargin() const;
    // Inside the bevels, less the contents margins; the whole inside while none are set.
    QRect contentArea() const;

    // What the panel is to assistive technology: a plain pane unless told otherwise (the
    // status strip is a status bar).
    QAccessible::Role accessibleRole() const { return accessibleRole_; }
    void setAccessibleRole(QAccessible::Role role) { accessibleRole_ = role; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel outer_;
    Bevel inner_;
    QAccessible::Role accessibleRole_ = QAccessible::Pane;
};

} // namespace zorvik
