/*
 * Gives part of a raster as a QImage for drawing. imageOfRegion clips the part and takes one of
 * three routes: rows no image format matches are converted pixel by pixel, 32-bit rows are copied
 * with the fourth byte set, and the rest are wrapped in place, with a colour table for palette
 * formats. rasterAreaUnder finds the raster pixels under a part of the control, and its result may
 * reach beyond the raster.
 */
#include "render/qt/raster_view.h"

#include "core/raster.h"

#include <cstdint>

namespace zorvik {
namespace {

QList<QRgb> colorTableOf(const Raster& raster)
{
    QList<QRgb> table;
    for (const PaletteEntry& entry : raster.palette())
        table.append(qRgb(entry.red, entry.green, entry.blue));
    // Indices past a short palette show black rather than reading past the table.
    const int entries = 1 << Raster::bitsPerPixel(raster.pixelFormat());
    // An 8-bit raster with 16 palette entries gets 240 blacks, so each value a pixel can hold has
    // an entry.
    while (table.size() < entries)
        table.append(qRgb(0, 0, 0));
    return table;
}

} // namespace

QImage::Format imageFormatOf(PixelFormat format)
{
    switch (format) {
        case PixelFormat::Bits1:
            return QImage::Format_Mono;
        case PixelFormat::Bits8:
            return QImage::Format_Indexed8;
        case PixelFormat::Bits15:
            return QImage::Format_RGB555;
        case PixelFormat::Bits16:
            return QImage::Format_RGB16;
        case PixelFormat::Bits24:
            return QImage::Format_BGR888;
        case PixelFormat::Bits32:
            return QImage::Format_RGB32;
        // Ends as Format_Invalid, which sends imageOfRegion to the colour copy.
        case PixelFormat::Bits4:
            break;
    }
    return QImage::Format_Invalid;
}

QImage colourCopyOfRegion(const Raster& raster, const QRect& area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const PaletteEntry color = raster.pixelColor(area.x() + x, area.y() + y);
            row[x] = qRgb(color.red, color.green, color.blue);
        }
    }
    return image;
}

// The fourth byte of a 32-bit pixel is unused and files mostly leave it 0, while the toolkit's
// 32-bit format counts a pixel as opaque only when that byte is 255.
QImage opaqueCopyOfRegion(const Raster& raster, const QRect& area)
{
    QImage image(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(raster.scanLine(area.y() + y)) + area.x();
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < area.width(); ++x)
            row[x] = source[x] | 0xFF000000u;
    }
    return image;
}

QImage imageOfRegion(const Raster& raster, const QRect& region)
{
    const QRect area = region.intersected(QRect(0, 0, raster.width(), raster.height()));
    if (area.isEmpty())
        return {};
    const QImage::Format format = imageFormatOf(raster.pixelFormat());
    // Mono rows cannot start in the middle of a byte: start at the byte that holds the first pixel.
    const int bits = Raster::bitsPerPixel(raster.pixelFormat());
    if (format == QImage::Format_Invalid)
        return colourCopyOfRegion(raster, area);
    if (raster.pixelFormat() == PixelFormat::Bits32)
        return opaqueCopyOfRegion(raster, area);
    // For a 1-bit part from column 13 this is 8: the image starts one byte into the row with 5
    // extra pixels on the left, which the copy at the end cuts off.
    const int firstColumn = bits == 1 ? area.x() & ~7 : area.x();
    const int width = area.right() + 1 - firstColumn;
    const uchar* first = raster.scanLine(area.y()) + static_cast<std::size_t>(firstColumn) * bits / 8;
    // The raster's stride is passed because the part may be narrower than the row it is cut from.
    QImage image(first, width, area.height(), static_cast<qsizetype>(raster.stride()), format);
    if (bits <= 8)
        image.setColorTable(colorTableOf(raster));
    return firstColumn == area.x() ? image : image.copy(area.x() - firstColumn, 0, area.width(), area.height());
}

QRect rasterAreaUnder(const QRect& area, double pixelsPerUnit)
{
    // An area at x 3, 5 units wide, at 1.5 pixels a unit spans 4.5 to 12 and becomes columns 4 to
    // 11, so a partly covered pixel is included.
    return QRectF(area.x() * pixelsPerUnit, area.y() * pixelsPerUnit, area.width() * pixelsPerUnit,
                  area.height() * pixelsPerUnit)
        .toAlignedRect();
}

} // namespace zorvik
