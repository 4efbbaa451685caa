#pragma once
// An image control: shows its picture from its own top-left corner at its zoom, which is screen
// (device) pixels per picture pixel: at 1, natural size, one picture pixel to one device pixel (on
// a screen with a scale factor the control is that much smaller in the toolkit's logical units).
// It takes the picture's zoomed size whenever the picture has one. Its position inside its parent
// is the pane's offset. It draws a picture document, which it holds and observes: the picture, its
// loading and its reduced copies are the document's.

#include "document/document_observer.h"
#include "document/picture_document.h"
#include "render/stretched_rows.h"

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class QPainter;
class QProgressBar;
class QRegion;

namespace zorvik {

// A mouse event in the control's own coordinates: picture pixels on an ordinary screen, logical
// units (like the offset) on a scaled one; picturePoint turns them into picture pixels.
struct ImageMouseEvent {
    Qt::MouseButton button = Qt::NoButton; // the button pressed or released; none for a move
    Qt::KeyboardModifiers modifiers;       // Ctrl, Shift, Alt at the moment of the event
    int x = 0;
    int y = 0;
};

class ImageControl : public QWidget, private DocumentObserver {
public:
    explicit ImageControl(QWidget* parent = nullptr);
    ~ImageControl() override;

    PictureDocument& document() { return *document_; }
    const PictureDocument& document() const { return *document_; }
    const Picture& picture() const { return document_->picture(); }
    // The one way the picture changes: runs `change` on it, then the control takes the picture's
    // size (an empty picture leaves the size as it is) and repaints, also when `change` throws
    // halfway, so that what is shown never lags behind what is held. A change works on the whole
    // picture: one still decoding in the background is waited for first (the window keeps drawing).
    // It is an edit: the document counts a picture so changed as changed since saved.
    void changePicture(const std::function<void(Picture&)>& change);
    // A change that puts another picture in place of this one: the decoding of the old picture
    // stops at once instead of being waited for (and starts again should the change fail).
    void replacePicture(const std::function<void(Picture&)>& change);
    // Replaces the picture: a change that puts `picture` in place of the old one.
    void setPicture(Picture picture);

    // A large JPEG picture decodes on a thread of its own once it is in place; meanwhile the
    // control shows the rows that are ready, a busy cursor and a thin progress bar.
    bool isDecoding() const { return document_->isLoading(); }
    // Waits for the decoding to end (starting it again if it was stopped), keeping the window
    // drawn meanwhile.
    void finishDecoding();
    // Waits, as finishDecoding does, until the bytes of a file still being read are all in.
    void finishReading();
    // Stops the decoding at once and frees its memory (the window is closing); the picture stays
    // as it was, and a later paint starts decoding it again.
    void stopDecoding();

    QPoint offset() const { return pos(); }
    // The picture's size as shown, in the control's units (nothing for an empty picture).
    QSize pictureExtent() const;
    // The picture pixel under a point of the control.
    QPoint picturePoint(QPoint at) const;
    // The same mappings without rounding: a point of the control in picture pixels, and back
    // (through PictureMapping, the one place that does this arithmetic).
    QPointF pictureAt(QPointF controlPoint) const;
    QPointF controlPointOf(QPointF picturePoint) const;

    // Screen pixels per picture pixel; 1 is natural size. The control takes the zoomed size.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // Rows drawn each stretch at its own height (across, the zoom holds); nothing draws every row
    // at the zoom. The stretching holds through zooms and goes with any change of the picture.
    const std::optional<StretchedRows>& stretchedRows() const { return stretched_; }
    void setStretchedRows(std::optional<StretchedRows> stretched);
    // Memory taken by the reduced copies drawn from while zoomed out; none until first needed
    // and none again after the picture changes.
    std::size_t reducedCopiesBytes() const;
    // The reduced copies of a large picture are made on a thread of their own; meanwhile the
    // control draws from those ready, with a busy cursor.
    bool isMakingCopies() const;
    // Moves the control; a move also makes it take the picture's present size, which is no
    // size at all for an empty picture.
    void setOffset(QPoint offset);

    // The file the picture came from, as the document names it; assistive technology reads it out.
    QString fileName() const { return QString::fromStdString(document_->fileName()); }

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
    void pictureChanged() override;
    void fileNameChanged() override;
    void loadingStarted() override;
    void rowsArrived(double progress) override;
    void loadingEnded() override;
    void pictureFailed(const std::string& message) override;
    void copiesArrived() override;

    void drawArea(QPainter& painter, const Raster& raster, const QRect& area, qreal ratio) const;
    // Runs `draw` for the exposed rectangle as an evenly zoomed picture would have it, with the
    // painter set to stretch each of its parts to where the stretched rows put them.
    void drawStretched(QPainter& painter, const QRect& exposed, const std::function<void(const QRect&)>& draw) const;
    // The natural height (device pixels at zoom 1) of a picture height, and back.
    double naturalY(double pictureY) const;
    void paintWhileDecoding(QPainter& painter, const QRegion& region);
    // Picture rows [first, end) under an area of the control.
    std::pair<int, int> rowsUnder(const QRect& area) const;
    void wantRowsInView();
    // A busy cursor while a worker loads the picture or makes its copies.
    void showWhetherBusy();
    void showProgress(double fraction);
    void takePictureSize();

    std::unique_ptr<PictureDocument> document_;
    double zoom_ = 1.0;
    std::optional<StretchedRows> stretched_;
    QProgressBar* progressBar_ = nullptr;
};

} // namespace zorvik
