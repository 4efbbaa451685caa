#include "widgets/image_control.h"

#include "loading/background_rows.h"
#include "core/incoming_file.h"
#include "formats/read_at_once.h"
#include "widgets/accessibility.h"
#include "loading/background_decode.h"
#include "render/qt/raster_view.h"
#include "render/qt/zoomed_drawing.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zorvik {
namespace {

// Smaller pictures decode in well under a frame's time: a thread of their own would gain nothing.
constexpr long long kBackgroundPixels = ReadAtOnce::pixels;
constexpr int kProgressSteps = 1000;
constexpr int kProgressBarHeight = 4;

std::string messageOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return {};
    }
}

ImageMouseEvent imageEventOf(const QMouseEvent& event)
{
    return {event.button(), event.modifiers(), static_cast<int>(std::floor(event.position().x())),
            static_cast<int>(std::floor(event.position().y()))};
}

} // namespace

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent), zoomed_(std::make_unique<ZoomedDrawing>([this] {
          // Posted, like the decoding's news; a control gone by then takes the message with it.
          QMetaObject::invokeMethod(this, [this] { copiesNews(); }, Qt::QueuedConnection);
      }))
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ImageControl::~ImageControl()
{
    stopDecoding();
    // The worker must not post to a control half gone.
    zoomed_->forget();
}

void ImageControl::changePicture(const std::function<void(Picture&)>& change)
{
    finishDecoding();
    // A change works on the whole picture: rows that could not be read leave nothing to change.
    if (const std::exception_ptr failure = picture_.rowsFailure())
        std::rethrow_exception(failure);
    applyChange(change);
}

void ImageControl::applyChange(const std::function<void(Picture&)>& change)
{
    // The worker making copies reads the picture: it stops before anything changes.
    forgetCopies();
    try {
        change(picture_);
    } catch (...) {
        pictureChanged();
        throw;
    }
    pictureChanged();
}

void ImageControl::replacePicture(const std::function<void(Picture&)>& change)
{
    stopDecoding();
    applyChange(change);
}

void ImageControl::setPicture(Picture picture)
{
    replacePicture([&picture](Picture& held) { held = std::move(picture); });
}

void ImageControl::pictureChanged()
{
    forgetCopies();
    // Stretches belong to the rows they were made for.
    stretched_.reset();
    startDecodingIfWorthIt();
    if (!picture_.empty())
        takePictureSize();
    update();
    // An empty picture reads out as "пусто", so the name may change with the picture.
    announceAccessibleChange(this, QAccessible::NameChanged);
    announceAccessibleChange(this, QAccessible::DescriptionChanged);
}

void ImageControl::setFileName(const QString& fileName)
{
    if (fileName == fileName_)
        return;
    fileName_ = fileName;
    announceAccessibleChange(this, QAccessible::NameChanged);
}

QSize ImageControl::pictureExtent() const
{
    if (picture_.empty())
        return {0, 0};
    const qreal ratio = devicePixelRatioF();
    if (zoom_ == 1.0 && !stretched_)
        return {static_cast<int>(std::ceil(picture_.width() / ratio)), static_cast<int>(std::ceil(picture_.height() / ratio))};
    // A zoom that fits the picture to a length exactly must not come out a pixel longer for the
    // last bit of a double.
    auto shown = [this, ratio](double length) {
        return std::max(1, static_cast<int>(std::ceil(length * zoom_ / ratio - 1e-6)));
    };
    return {shown(picture_.width()), shown(naturalY(picture_.height()))};
}

double ImageControl::naturalY(double pictureY) const
{
    return stretched_ ? stretched_->naturalY(pictureY) : pictureY;
}

double ImageControl::pictureY(double naturalY) const
{
    return stretched_ ? stretched_->pictureY(naturalY) : naturalY;
}

QPoint ImageControl::picturePoint(QPoint at) const
{
    const QPointF point = pictureAt(QPointF(at));
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

QPointF ImageControl::pictureAt(QPointF controlPoint) const
{
    const QPointF natural = controlPoint * (devicePixelRatioF() / zoom_);
    return {natural.x(), pictureY(natural.y())};
}

QPointF ImageControl::controlPointOf(QPointF picturePoint) const
{
    return QPointF(picturePoint.x(), naturalY(picturePoint.y())) * (zoom_ / devicePixelRatioF());
}

void ImageControl::setStretchedRows(std::optional<StretchedRows> stretched)
{
    stretched_ = std::move(stretched);
    takePictureSize();
    update();
}

std::size_t ImageControl::reducedCopiesBytes() const
{
    return zoomed_->copiesBytes();
}

bool ImageControl::isMakingCopies() const
{
    return zoomed_->makingCopies();
}

void ImageControl::copiesNews()
{
    if (!zoomed_->takeNews())
        return;
    if (!zoomed_->makingCopies() && !decode_)
        unsetCursor();
    update();
}

void ImageControl::forgetCopies()
{
    if (zoomed_->makingCopies() && !decode_)
        unsetCursor();
    zoomed_->forget();
}

void ImageControl::setZoom(double zoom)
{
    if (!(zoom > 0.0) || zoom == zoom_)
        return;
    zoom_ = zoom;
    takePictureSize();
    wantRowsInView();
    update();
    announceAccessibleChange(this, QAccessible::DescriptionChanged);
}

void ImageControl::takePictureSize()
{
    resize(pictureExtent());
}

void ImageControl::setOffset(QPoint offset)
{
    move(offset);
    takePictureSize();
    // Told now rather than at the next paint: by then the decoding from the top may have gone
    // too far for a run ahead to be worth starting.
    wantRowsInView();
    // The description tells which part of the picture is in view.
    announceAccessibleChange(this, QAccessible::DescriptionChanged);
}

const Raster* ImageControl::rasterToDraw()
{
    if (picture_.pendingRows())
        return nullptr;  // rows that never arrived show plain background
    if (const Raster* raster = picture_.raster())
        return raster->empty() ? nullptr : raster;
    JpegImage* jpeg = picture_.jpeg();
    if (!jpeg || jpeg->empty())
        return nullptr;
    try {
        const bool knownIncomplete = jpeg->incomplete();
        const Raster* raster = jpeg->decodedRaster();
        if (!knownIncomplete && jpeg->incomplete() && onCompletenessKnown)
            QTimer::singleShot(0, this, [this] { onCompletenessKnown(); });
        return raster;
    } catch (const std::exception& failure) {
        // The failure is reported once, after the paint; later paints find the picture marked
        // as failed and draw nothing.
        if (onPaintFailure)
            QTimer::singleShot(0, this, [this, message = std::string(failure.what())] { onPaintFailure(message); });
        return nullptr;
    }
}

std::function<void()> ImageControl::newsFromWorker()
{
    const std::uint64_t generation = ++decodeGeneration_;
    // The worker only posts; the news is handled here, on the window's thread. A control gone
    // by then takes its posted messages with it.
    return [this, generation] {
        QMetaObject::invokeMethod(this, [this, generation] { decodingNews(generation); }, Qt::QueuedConnection);
    };
}

void ImageControl::startDecodingIfWorthIt()
{
    if (decode_)
        return;
    decode_ = backgroundWorkFor(picture_);
    if (!decode_)
        return;
    // The rows coming in replace the raster that any copies were made from.
    forgetCopies();
    setCursor(Qt::BusyCursor);
    showProgress(0.0);
}

std::unique_ptr<BackgroundDecode> ImageControl::backgroundWorkFor(const Picture& picture)
{
    std::optional<RowSource> rows = rowsForTheBackground(picture, kBackgroundPixels);
    if (!rows)
        return nullptr;
    return std::make_unique<BackgroundDecode>(std::move(*rows), newsFromWorker());
}

void ImageControl::stopDecoding()
{
    if (!decode_)
        return;
    decode_.reset();
    ++decodeGeneration_;
    unsetCursor();
    delete progressBar_;
    progressBar_ = nullptr;
}

void ImageControl::finishDecoding()
{
    // Work stopped earlier (or never started) is done now: a picture still to be read or decoded
    // is no whole picture.
    startDecodingIfWorthIt();
    if (!decode_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every pane keeps drawing the rows as they arrive. Nothing else runs meanwhile: a timer or a
    // posted message handled here could replace the very picture the command is waiting for.
    while (!decode_->waitFor(std::chrono::milliseconds(40))) {
        // Without a meta-object of its own, an image control is told from other widgets by its type.
        QList<QWidget*> widgets = window()->findChildren<QWidget*>();
        widgets.append(window());
        for (QWidget* widget : widgets)
            if (auto* control = dynamic_cast<ImageControl*>(widget); control && control->decode_) {
                control->showProgress(control->decode_->progress());
                control->repaint();
            }
    }
    keepDecodingOutcome();
    QApplication::restoreOverrideCursor();
}

void ImageControl::decodingNews(std::uint64_t generation)
{
    if (!decode_ || generation != decodeGeneration_)
        return;
    decode_->newsTaken();
    if (decode_->finished())
        keepDecodingOutcome();
    else
        showProgress(decode_->progress());
    update();
}

void ImageControl::finishReading()
{
    const JpegImage* jpeg = picture_.jpeg();
    if ((jpeg && jpeg->bytesPending()) || picture_.pendingRows())
        finishDecoding();
}

void ImageControl::keepDecodingOutcome()
{
    const std::exception_ptr failure = decode_->failure();
    if (picture_.pendingRows()) {
        if (failure)
            picture_.keepRowsFailure(failure);
        else
            picture_.keepRows(decode_->takeRaster(), decode_->leftIncomplete());
        endDecoding(failure);
        if (picture_.incomplete() && onCompletenessKnown)
            onCompletenessKnown();
        return;
    }
    JpegImage* jpeg = picture_.jpeg();
    const bool fileRead = decode_->fileRead();
    if (fileRead)
        jpeg->keepBytes(jpeg->incomingFile()->takeBytes(), decode_->fileIncomplete());
    if (failure)
        jpeg->keepDecodeFailure(failure);
    else
        jpeg->keepDecoded(decode_->takeRaster(), decode_->leftIncomplete());
    endDecoding(failure);
    if ((fileRead || jpeg->incomplete()) && onCompletenessKnown)
        onCompletenessKnown();
}

void ImageControl::endDecoding(const std::exception_ptr& failure)
{
    stopDecoding();
    update();
    // Reported as a failed paint is: once, outside the paint, with the decoder's own message.
    if (failure && onPaintFailure)
        QTimer::singleShot(0, this, [this, message = messageOf(failure)] { onPaintFailure(message); });
}

void ImageControl::showProgress(double fraction)
{
    QWidget* pane = parentWidget();
    if (!pane)
        return;
    // A thin bar over the top of the pane, above the picture; nothing else of the window moves.
    if (!progressBar_) {
        progressBar_ = new QProgressBar(pane);
        progressBar_->setObjectName(QStringLiteral("LoadingBar"));
        progressBar_->setRange(0, kProgressSteps);
        progressBar_->setTextVisible(false);
        progressBar_->show();
    }
    progressBar_->setGeometry(0, 0, pane->width(), kProgressBarHeight);
    progressBar_->raise();
    progressBar_->setValue(static_cast<int>(fraction * kProgressSteps));
}

// The exposed area in picture pixels, drawn back onto exactly the device pixels it covers, so a
// scaled screen shows the picture as sharp as an ordinary one.
void ImageControl::drawArea(QPainter& painter, const Raster& raster, const QRect& area, qreal ratio) const
{
    const QImage part = imageOfRegion(raster, area);
    if (part.isNull())
        return;
    if (ratio == 1.0)
        painter.drawImage(area.topLeft(), part);
    else
        painter.drawImage(QRectF(area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio), part,
                          QRectF(part.rect()));
}

std::pair<int, int> ImageControl::rowsUnder(const QRect& area) const
{
    const int top = static_cast<int>(std::floor(pictureAt(QPointF(0, area.top())).y()));
    const int end = static_cast<int>(std::ceil(pictureAt(QPointF(0, area.bottom() + 1)).y()));
    return {top, end};
}

// The rows in view are the ones to decode first.
void ImageControl::wantRowsInView()
{
    if (!decode_)
        return;
    const auto [firstInView, endInView] = rowsUnder(visibleRegion().boundingRect());
    decode_->want(firstInView, endInView - firstInView);
}

void ImageControl::paintWhileDecoding(QPainter& painter, const QRegion& region)
{
    const qreal ratio = devicePixelRatioF();
    wantRowsInView();
    const QColor background = palette().color(QPalette::Window);
    const auto [firstExposed, endExposed] = rowsUnder(region.boundingRect());
    decode_->withReadyRows(firstExposed, endExposed, [&](const Raster& raster, const std::vector<BackgroundDecode::RowSpan>& ready) {
        for (const QRect& exposed : region) {
            // Rows not decoded yet show plain background, never what the memory held before.
            painter.fillRect(exposed, background);
            drawStretched(painter, exposed, [&](const QRect& part) {
                for (const auto& rows : ready) {
                    const QRect readyRows(0, rows.first, picture_.width(), rows.count);
                    if (zoom_ == 1.0)
                        drawArea(painter, raster, rasterAreaUnder(part, ratio).intersected(readyRows), ratio);
                    else
                        zoomed_->drawPartial(painter, raster, readyRows, part, zoom_, ratio);
                }
            });
        }
    });
}

void ImageControl::drawStretched(QPainter& painter, const QRect& exposed,
                                 const std::function<void(const QRect&)>& draw) const
{
    if (!stretched_) {
        draw(exposed);
        return;
    }
    const double unitsPerNatural = zoom_ / devicePixelRatioF();
    const std::vector<StretchedRows::Knot>& knots = stretched_->knots();
    for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
        // The stretch's band of the control, and where an even zoom would draw the same rows.
        const double top = knots[i].naturalY * unitsPerNatural;
        const double bottom = knots[i + 1].naturalY * unitsPerNatural;
        const QRectF band = QRectF(exposed).intersected(QRectF(exposed.x(), top, exposed.width(), bottom - top));
        if (band.isEmpty())
            continue;
        const double evenTop = knots[i].pictureY * unitsPerNatural;
        const double stretch = (knots[i + 1].naturalY - knots[i].naturalY) / (knots[i + 1].pictureY - knots[i].pictureY);
        const QRect evenPart = QRectF(band.x(), evenTop + (band.top() - top) / stretch, band.width(),
                                      band.height() / stretch)
                                   .toAlignedRect();
        painter.save();
        painter.setClipRect(band);
        painter.translate(0, top - evenTop * stretch);
        painter.scale(1, stretch);
        draw(evenPart);
        painter.restore();
    }
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    startDecodingIfWorthIt();
    if (decode_) {
        QPainter painter(this);
        paintWhileDecoding(painter, event->region());
        return;
    }
    const Raster* raster = rasterToDraw();
    if (!raster)
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QRect whole(0, 0, raster->width(), raster->height());
    for (const QRect& exposed : event->region())
        drawStretched(painter, exposed, [&](const QRect& part) {
            if (zoom_ == 1.0)
                drawArea(painter, *raster, rasterAreaUnder(part, ratio).intersected(whole), ratio);
            else
                zoomed_->draw(painter, *raster, part, zoom_, ratio);
        });
    // Set here, where the worker starts: a long wait for the copies shows like a long loading.
    if (zoomed_->makingCopies())
        setCursor(Qt::BusyCursor);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown)
        onMouseDown(imageEventOf(*event));
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(imageEventOf(*event));
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp)
        onMouseUp(imageEventOf(*event));
}

void ImageControl::contextMenuEvent(QContextMenuEvent* event)
{
    // Ctrl with the right button stamps a label; the menu would only get in its way.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    if (onContextMenu)
        onContextMenu(event->pos());
}

} // namespace zorvik
