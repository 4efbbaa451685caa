#pragma once
// An image control: shows its picture from its own top-left corner at its zoom, which is screen
// (device) pixels per picture pixel: at 1, natural size, one picture pixel to one device pixel (on
// a screen with a scale factor the control is that much smaller in the toolkit's logical units).
// It takes the picture's zoomed size whenever the picture has one. Its position inside its parent
// is the pane's offset.

#include "document/picture.h"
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

class BackgroundDecode;
class ZoomedDrawing;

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
    ~ImageControl() override;

    const Picture& picture() const { return picture_; }
    // The one way the picture changes: runs `change` on it, then the control takes the picture's
    // size (an empty picture leaves the size as it is) and repaints, also when `change` throws
    // halfway, so that what is shown never lags behind what is held. A change works on the whole
    // picture: one still decoding in the background is waited for first (the window keeps drawing).
    void changePicture(const std::function<void(Picture&)>& change);
    // A change that puts another picture in place of this one: the decoding of the old picture
    // stops at once instead of being waited for (and starts again should the change fail).
    void replacePicture(const std::function<void(Picture&)>& change);
    // Replaces the picture: a change that puts `picture` in place of the old one.
    void setPicture(Picture picture);

    // A large JPEG picture decodes on a thread of its own once it is in place; meanwhile the
    // control shows the rows that are ready, a busy cursor and a thin progress bar.
    bool isDecoding() const { return decode_ != nullptr; }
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
    // The same mappings without rounding: a point of the control in picture pixels, and back.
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
    // Told when it becomes known whether the picture is whole: once the bytes of a large file,
    // read in the background, are all in (does the file stop before the picture's end?), and once
    // a decoding has left scans unread for their work.
    std::function<void()> onCompletenessKnown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    const Raster* rasterToDraw();
    void drawArea(QPainter& painter, const Raster& raster, const QRect& area, qreal ratio) const;
    // Runs `draw` for the exposed rectangle as an evenly zoomed picture would have it, with the
    // painter set to stretch each of its parts to where the stretched rows put them.
    void drawStretched(QPainter& painter, const QRect& exposed, const std::function<void(const QRect&)>& draw) const;
    // The natural height (device pixels at zoom 1) of a picture height, and back.
    double naturalY(double pictureY) const;
    double pictureY(double naturalY) const;
    void paintWhileDecoding(QPainter& painter, const QRegion& region);
    // Picture rows [first, end) under an area of the control.
    std::pair<int, int> rowsUnder(const QRect& area) const;
    void wantRowsInView();
    void applyChange(const std::function<void(Picture&)>& change);
    std::function<void()> newsFromWorker();
    void startDecodingIfWorthIt();
    // The work that brings the picture's rows in, when it is worth a thread: nothing for a picture
    // that is whole already, small enough to decode in the paint, or failed.
    std::unique_ptr<BackgroundDecode> backgroundWorkFor(const Picture& picture);
    void endDecoding(const std::exception_ptr& failure);
    void decodingNews(std::uint64_t generation);
    void keepDecodingOutcome();
    void showProgress(double fraction);
    void takePictureSize();
    void pictureChanged();
    void copiesNews();
    void forgetCopies();

    Picture picture_;
    QString fileName_;
    double zoom_ = 1.0;
    std::optional<StretchedRows> stretched_;
    std::unique_ptr<ZoomedDrawing> zoomed_;
    std::unique_ptr<BackgroundDecode> decode_;
    std::uint64_t decodeGeneration_ = 0;
    QProgressBar* progressBar_ = nullptr;
};

} // namespace zorvik
