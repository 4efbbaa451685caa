#include "widgets/image_control.h"
#include "widgets/picture_mapping.h"

#include "widgets/accessibility.h"
#include "render/qt/raster_view.h"
#include "render/qt/zoomed_drawing.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <algorithm>
#include <cmath>
#include <optional>

namespace zorvik {
namespace {

constexpr int kProgressSteps = 1000;
constexpr int kProgressBarHeight = 4;

ImageMouseEvent imageEventOf(const QMouseEvent& event)
{
    return {event.button(), event.modifiers(), static_cast<int>(std::floor(event.position().x())),
            static_cast<int>(std::floor(event.position().y()))};
}

} // namespace

ImageControl::ImageControl(QWidget* parent)
    : QWidget(parent), document_(std::make_unique<PictureDocument>([this](std::function<void()> task) {
          // The workers' news is handled on the window's thread; a control gone by then takes its
          // posted messages, and its document, with it.
          QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
      }))
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    document_->addObserver(*this);
}

ImageControl::~ImageControl()
{
    // The workers stop before the control is half gone; the observers are not told.
    document_.reset();
}

void ImageControl::changePicture(const std::function<void(Picture&)>& change)
{
    // The window keeps drawing while the rows still to come are waited for.
    finishDecoding();
    document_->edit(change);
}

void ImageControl::replacePicture(const std::function<void(Picture&)>& change)
{
    document_->replace(change);
}

void ImageControl::setPicture(Picture picture)
{
    replacePicture([&picture](Picture& held) { held = std::move(picture); });
}

void ImageControl::pictureChanged()
{
    // Stretches belong to the rows they were made for.
    stretched_.reset();
    showWhetherBusy();
    if (!picture().empty())
        takePictureSize();
    update();
    // An empty picture reads out as "пусто", so the name may change with the picture.
    announceAccessibleChange(this, QAccessible::NameChanged);
    announceAccessibleChange(this, QAccessible::DescriptionChanged);
}

void ImageControl::fileNameChanged()
{
    announceAccessibleChange(this, QAccessible::NameChanged);
}

QSize ImageControl::pictureExtent() const
{
    const Picture& held = picture();
    if (held.empty())
        return {0, 0};
    const qreal ratio = devicePixelRatioF();
    if (zoom_ == 1.0 && !stretched_)
        return {static_cast<int>(std::ceil(held.width() / ratio)), static_cast<int>(std::ceil(held.height() / ratio))};
    // A zoom that fits the picture to a length exactly must not come out a pixel longer for the
    // last bit of a double.
    auto shown = [this, ratio](double length) {
        return std::max(1, static_cast<int>(std::ceil(length * zoom_ / ratio - 1e-6)));
    };
    return {shown(held.width()), shown(naturalY(held.height()))};
}

double ImageControl::naturalY(double pictureY) const
{
    return stretched_ ? stretched_->naturalY(pictureY) : pictureY;
}

QPoint ImageControl::picturePoint(QPoint at) const
{
    const QPointF point = pictureAt(QPointF(at));
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

QPointF ImageControl::pictureAt(QPointF controlPoint) const
{
    return PictureMapping::of(*this).pictureAtCornerPoint(controlPoint);
}

QPointF ImageControl::controlPointOf(QPointF picturePoint) const
{
    return PictureMapping::of(*this).cornerPointOf(picturePoint);
}

void ImageControl::setStretchedRows(std::optional<StretchedRows> stretched)
{
    stretched_ = std::move(stretched);
    takePictureSize();
    update();
}

std::size_t ImageControl::reducedCopiesBytes() const
{
    return document_->copies().byteSize();
}

bool ImageControl::isMakingCopies() const
{
    return document_->copies().making();
}

void ImageControl::copiesArrived()
{
    showWhetherBusy();
    update();
}

void ImageControl::showWhetherBusy()
{
    if (document_->isLoading() || document_->copies().making())
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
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

void ImageControl::loadingStarted()
{
    showWhetherBusy();
    showProgress(0.0);
}

void ImageControl::rowsArrived(double progress)
{
    showProgress(progress);
    update();
}

void ImageControl::loadingEnded()
{
    showWhetherBusy();
    delete progressBar_;
    progressBar_ = nullptr;
    update();
}

void ImageControl::pictureFailed(const std::string& message)
{
    if (onPaintFailure)
        onPaintFailure(message);
}

void ImageControl::stopDecoding()
{
    document_->stopLoading();
}

void ImageControl::finishDecoding()
{
    // Work stopped earlier (or never started) is done now: a picture still to be read or decoded
    // is no whole picture.
    document_->startLoadingIfWorthIt();
    if (!document_->isLoading())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Every pane keeps drawing the rows as they arrive. Nothing else runs meanwhile: a timer or a
    // posted message handled here could replace the very picture the command is waiting for.
    while (!document_->waitForLoading(std::chrono::milliseconds(40))) {
        // Without a meta-object of its own, an image control is told from other widgets by its type.
        QList<QWidget*> widgets = window()->findChildren<QWidget*>();
        widgets.append(window());
        for (QWidget* widget : widgets)
            if (auto* control = dynamic_cast<ImageControl*>(widget); control && control->isDecoding()) {
                control->showProgress(control->document_->progress());
                control->repaint();
            }
    }
    QApplication::restoreOverrideCursor();
}

void ImageControl::finishReading()
{
    if (document_->bytesStillComing())
        finishDecoding();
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
    if (!isDecoding())
        return;
    const auto [firstInView, endInView] = rowsUnder(visibleRegion().boundingRect());
    document_->wantRows(firstInView, endInView - firstInView);
}

void ImageControl::paintWhileDecoding(QPainter& painter, const QRegion& region)
{
    const qreal ratio = devicePixelRatioF();
    wantRowsInView();
    const QColor background = palette().color(QPalette::Window);
    const auto [firstExposed, endExposed] = rowsUnder(region.boundingRect());
    const int width = picture().width();
    document_->withReadyRows(
        firstExposed, endExposed, [&](const Raster& raster, const std::vector<PictureDocument::RowSpan>& ready) {
            for (const QRect& exposed : region) {
                // Rows not decoded yet show plain background, never what the memory held before.
                painter.fillRect(exposed, background);
                drawStretched(painter, exposed, [&](const QRect& part) {
                    for (const auto& rows : ready) {
                        const QRect readyRows(0, rows.first, width, rows.count);
                        if (zoom_ == 1.0)
                            drawArea(painter, raster, rasterAreaUnder(part, ratio).intersected(readyRows), ratio);
                        else
                            ZoomedDrawing::drawPartial(painter, raster, readyRows, part, zoom_, ratio);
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
        const double stretch =
            (knots[i + 1].naturalY - knots[i].naturalY) / (knots[i + 1].pictureY - knots[i].pictureY);
        const QRect evenPart =
            QRectF(band.x(), evenTop + (band.top() - top) / stretch, band.width(), band.height() / stretch)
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
    document_->startLoadingIfWorthIt();
    if (isDecoding()) {
        QPainter painter(this);
        paintWhileDecoding(painter, event->region());
        return;
    }
    const Raster* raster = document_->rasterToDraw();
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
                ZoomedDrawing::draw(painter, *raster, document_->copies(), part, zoom_, ratio);
        });
    // Set here, where the worker starts: a long wait for the copies shows like a long loading.
    if (document_->copies().making())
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
