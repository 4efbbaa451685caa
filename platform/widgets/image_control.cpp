#include "platform/widgets/image_control.h"

#include "platform/widgets/accessibility.h"
#include "platform/widgets/raster_view.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace zorvik {
namespace {

ImageMouseEvent imageEventOf(const QMouseEvent& event)
{
    return {event.button(), event.modifiers(), static_cast<int>(std::floor(event.position().x())),
            static_cast<int>(std::floor(event.position().y()))};
}

} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageControl::changePicture(const std::function<void(Picture&)>& change)
{
    try {
        change(picture_);
    } catch (...) {
        pictureChanged();
        throw;
    }
    pictureChanged();
}

void ImageControl::setPicture(Picture picture)
{
    changePicture([&picture](Picture& held) { held = std::move(picture); });
}

void ImageControl::pictureChanged()
{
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
    return {static_cast<int>(std::ceil(picture_.width() / ratio)), static_cast<int>(std::ceil(picture_.height() / ratio))};
}

QPoint ImageControl::picturePoint(QPoint at) const
{
    const qreal ratio = devicePixelRatioF();
    return {static_cast<int>(std::floor(at.x() * ratio)), static_cast<int>(std::floor(at.y() * ratio))};
}

void ImageControl::takePictureSize()
{
    resize(pictureExtent());
}

void ImageControl::setOffset(QPoint offset)
{
    move(offset);
    takePictureSize();
    // The description tells which part of the picture is in view.
    announceAccessibleChange(this, QAccessible::DescriptionChanged);
}

const Raster* ImageControl::rasterToDraw()
{
    if (const Raster* raster = picture_.raster())
        return raster->empty() ? nullptr : raster;
    JpegImage* jpeg = picture_.jpeg();
    if (!jpeg || jpeg->empty())
        return nullptr;
    try {
        return jpeg->decodedRaster();
    } catch (const std::exception& failure) {
        // The failure is reported once, after the paint; later paints find the picture marked
        // as failed and draw nothing.
        if (onPaintFailure)
            QTimer::singleShot(0, this, [this, message = std::string(failure.what())] { onPaintFailure(message); });
        return nullptr;
    }
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    const Raster* raster = rasterToDraw();
    if (!raster)
        return;
    QPainter painter(this);
    // The exposed area in picture pixels, drawn back onto exactly the device pixels it covers,
    // so a scaled screen shows the picture as sharp as an ordinary one.
    const qreal ratio = devicePixelRatioF();
    const QRect whole(0, 0, raster->width(), raster->height());
    for (const QRect& exposed : event->region()) {
        const QRect area = QRectF(exposed.x() * ratio, exposed.y() * ratio, exposed.width() * ratio, exposed.height() * ratio)
                               .toAlignedRect()
                               .intersected(whole);
        const QImage part = imageOfRegion(*raster, area);
        if (part.isNull())
            continue;
        if (ratio == 1.0)
            painter.drawImage(area.topLeft(), part);
        else
            painter.drawImage(QRectF(area.x() / ratio, area.y() / ratio, area.width() / ratio, area.height() / ratio), part,
                              QRectF(part.rect()));
    }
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
