#pragma once
// An image control: shows its picture at natural size from its own top-left corner, one
// picture pixel to one device pixel (on a screen with a scale factor the control is that much
// smaller in the toolkit's logical units), and takes the picture's size whenever the picture
// has one. Its position inside its parent is the pane's offset.

#include "platform/graphics/picture.h"

#include <QWidget>
#include <functional>
#include <string>

namespace zorvik {

// A mouse event in the control's own coordinates: picture pixels on an ordinary screen, logical
// units (like the offset) on a scaled one; picturePoint turns them into picture pixels.
struct ImageMouseEvent {
    Qt::MouseButton button = Qt::NoButton;  // the button pressed or released; none for a move
    Qt::KeyboardModifiers modifiers;        // Ctrl, Shift, Alt at the moment of the event
    int x = 0;
    int y = 0;
};

class ImageControl : public QWidget {
public:
    explicit ImageControl(QWidget* parent = nullptr);

    const Picture& picture() const { return picture_; }
    // The one way the picture changes: runs `change` on it, then the control takes the picture's
    // size (an empty picture leaves the size as it is) and repaints, also when `change` throws
    // halfway, so that what is shown never lags behind what is held.
    void changePicture(const std::function<void(Picture&)>& change);
    // Replaces the picture: a change that puts `picture` in place of the old one.
    void setPicture(Picture picture);

    QPoint offset() const { return pos(); }
    // The picture's size in the control's units (nothing for an empty picture).
    QSize pictureExtent() const;
    // The picture pixel under a point of the control.
    QPoint picturePoint(QPoint at) const;
    // Moves the control; a move also makes it take the picture's present size, which is no
    // size at all for an empty picture.
    void setOffset(QPoint offset);

    // The file the picture came from, as the pane names it; assistive technology reads it out.
    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName);

    // Mouse handlers of the pane; the control grabs the mouse from a press to its release.
    std::function<void(const ImageMouseEvent&)> onMouseDown;
    std::function<void(const ImageMouseEvent&)> onMouseMove;
    std::function<void(const ImageMouseEvent&)> onMouseUp;
    // A right click without Ctrl, at a point of the control: the pane's pop-up menu.
    std::function<void(QPoint)> onContextMenu;
    // Told once, outside the paint, when the picture cannot be drawn (a damaged JPEG).
    std::function<void(const std::string&)> onPaintFailure;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const Raster* rasterToDraw();
    void takePictureSize();
    void pictureChanged();

    Picture picture_;
    QString fileName_;
};

} // namespace zorvik
