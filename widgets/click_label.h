#pragma once
// A label that runs a handler when clicked with the left button, the way a link does: the press
// and the release both on the label.

#include <QLabel>
#include <functional>

namespace zorvik {

class ClickLabel : public QLabel {
public:
    explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

    void setClickHandler(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> handler_;
    bool pressed_ = false;
};

} // namespace zorvik
