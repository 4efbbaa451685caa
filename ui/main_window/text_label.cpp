#include "ui/main_window/text_label.h"

#include "core/palette_growth.h"
#include "core/raster.h"
#include "render/qt/raster_view.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <tuple>

namespace zorvik {
namespace {

// Metrics as a painter on a raster image sees them, so the measured cell is the drawn one.
QFontMetrics imageFontMetrics(const QFont& font)
{
    const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font, &device);
}

struct LabelCell {
    QRect rect; // in raster pixels; may reach outside the raster
    int ascent = 0;
};

LabelCell labelCell(const QString& text, int x, int y, const QFont& font)
{
    const QFontMetrics metrics = imageFontMetrics(font);
    const int height = metrics.height();
    return {QRect(x, y - height, metrics.horizontalAdvance(text), height), metrics.ascent()};
}

// Paints the label with its cell's top-left corner at `cellTopLeft` of the target image.
void paintLabel(QImage& target, QPoint cellTopLeft, const LabelCell& cell, const QString& text, const LabelStyle& style)
{
    QPainter painter(&target);
    painter.setFont(style.font);
    if (!style.transparent)
        painter.fillRect(QRect(cellTopLeft, cell.rect.size()), style.backColor);
    painter.setPen(style.textColor);
    painter.drawText(cellTopLeft + QPoint(0, cell.ascent), text);
}

// Direct-colour rasters: a view over the rows the cell touches, sharing the raster's memory.
void drawInPlace(Raster& raster, QImage::Format format, const LabelCell& cell, const QRect& visible,
                 const QString& text, const LabelStyle& style)
{
    QImage rows(raster.scanLine(visible.top()), raster.width(), visible.height(),
                static_cast<qsizetype>(raster.stride()), format);
    paintLabel(rows, cell.rect.topLeft() - QPoint(0, visible.top()), cell, text, style);
}

// Palette rasters: the visible part of the cell is drawn on a full-colour copy, and only the
// pixels the drawing changed go back, as their nearest palette colours.
PaletteEntry paletteEntryOf(const QColor& colour)
{
    return {static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.green()),
            static_cast<std::uint8_t>(colour.red())};
}

// The colours a label is drawn in: its text's, and its cell's when opaque.
std::vector<PaletteEntry> labelColours(const LabelStyle& style)
{
    std::vector<PaletteEntry> colours{paletteEntryOf(style.textColor)};
    if (!style.transparent)
        colours.push_back(paletteEntryOf(style.backColor));
    return colours;
}

// The colours the label's drawing gave the pixels it changed.
std::vector<PaletteEntry> drawnColours(const QImage& before, const QImage& after)
{
    std::vector<PaletteEntry> colours;
    for (int row = 0; row < before.height(); ++row) {
        const auto* old = reinterpret_cast<const QRgb*>(before.constScanLine(row));
        const auto* drawn = reinterpret_cast<const QRgb*>(after.constScanLine(row));
        for (int column = 0; column < before.width(); ++column)
            if (drawn[column] != old[column])
                colours.push_back({static_cast<std::uint8_t>(qBlue(drawn[column])),
                                   static_cast<std::uint8_t>(qGreen(drawn[column])),
                                   static_cast<std::uint8_t>(qRed(drawn[column]))});
    }
    std::sort(colours.begin(), colours.end(), [](const PaletteEntry& a, const PaletteEntry& b) {
        return std::tie(a.red, a.green, a.blue) < std::tie(b.red, b.green, b.blue);
    });
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

// Returns false, drawing nothing, when `gainColours` found colours the palette lacked and gave
// the raster room for them: the label is then to be drawn on the raster as it has become.
bool drawThroughCopy(Raster& raster, const LabelCell& cell, const QRect& visible, const QString& text,
                     const LabelStyle& style, bool gainColours)
{
    const QImage before = colourCopyOfRegion(raster, visible);
    QImage after = before.copy();
    LabelStyle painted = style;
    // A label in colours the palette has is drawn without smoothed edges, whose in-between
    // shades would otherwise be all that made the picture gain colours.
    if (gainColours && coloursMissingFrom(raster, labelColours(style)).empty())
        painted.font.setStyleStrategy(QFont::NoAntialias);
    paintLabel(after, cell.rect.topLeft() - visible.topLeft(), cell, text, painted);
    if (gainColours) {
        const std::vector<PaletteEntry> colours = drawnColours(before, after);
        if (!coloursMissingFrom(raster, colours).empty()) {
            makeRoomForColours(raster, colours);
            return false;
        }
    }
    for (int row = 0; row < visible.height(); ++row) {
        const auto* old = reinterpret_cast<const QRgb*>(before.constScanLine(row));
        const auto* drawn = reinterpret_cast<const QRgb*>(after.constScanLine(row));
        for (int column = 0; column < visible.width(); ++column) {
            if (drawn[column] == old[column])
                continue;
            const PaletteEntry color{static_cast<std::uint8_t>(qBlue(drawn[column])),
                                     static_cast<std::uint8_t>(qGreen(drawn[column])),
                                     static_cast<std::uint8_t>(qRed(drawn[column]))};
            raster.setPixelColor(visible.x() + column, visible.y() + row, color);
        }
    }
    return true;
}

} // namespace

int labelCellHeight(const QFont& font)
{
    return imageFontMetrics(font).height();
}

void drawTextLabel(Raster& raster, const QString& text, int x, int y, const LabelStyle& style, bool gainColours)
{
    if (text.isEmpty() || raster.empty())
        return;
    const LabelCell cell = labelCell(text, x, y, style.font);
    const QRect visible = cell.rect.intersected(QRect(0, 0, raster.width(), raster.height()));
    if (visible.isEmpty())
        return;
    // A painter draws on direct-colour rows in place; palette rows have no format it draws on.
    const QImage::Format format =
        Raster::isPaletteFormat(raster.pixelFormat()) ? QImage::Format_Invalid : imageFormatOf(raster.pixelFormat());
    if (format != QImage::Format_Invalid)
        drawInPlace(raster, format, cell, visible, text, style);
    else if (!drawThroughCopy(raster, cell, visible, text, style, gainColours))
        drawTextLabel(raster, text, x, y, style, false);
}

} // namespace zorvik
