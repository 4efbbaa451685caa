#pragma once
// A captioned group frame: an etched rectangle with its caption on the top line. The frame
// keeps a fixed inset for its content (2 pixels at the sides and bottom, 15 at the top), so a
// child filling it gets the same client size whatever the style.

#include <QMargins>
#include <QString>
#include <QWidget>

namespace zorvik {

class GroupFrame : public QWidget {
public:
    explicit GroupFrame(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    static QMargins contentMargins() { return {2, 15, 2, 2}; }
    // Puts content over the frame's client area and keeps it there when the frame is resized.
    void setContent(QWidget* content);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString caption_;
    QWidget* content_ = nullptr;
};

} // namespace zorvik
