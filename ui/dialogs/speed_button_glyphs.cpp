/*
 * Draws the two button pictures at run time. A small drawing function paints each one on a clear
 * 16-pixel square, and the result goes into an icon together with a grey copy made from it.
 */
#include "ui/dialogs/speed_button_glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace zorvik {
namespace {

constexpr int kGlyphSize = 16;

QPixmap drawnGlyph(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(kGlyphSize, kGlyphSize);
    // A new pixmap's content is undefined, so it is cleared first; the clear pixels are also what
    // greyed leaves alone.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

// The disabled look: the same shapes in one grey, as the classic embossed glyphs were.
QPixmap greyed(const QPixmap& normal)
{
    // In this format the colour is not multiplied by alpha, so grey can be written while each
    // pixel keeps its own alpha and the letter's smooth edges survive.
    QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0)
                row[x] = qRgba(128, 128, 128, qAlpha(row[x]));
    }
    return QPixmap::fromImage(image);
}

QIcon iconWithDisabledLook(const QPixmap& normal)
{
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(greyed(normal), QIcon::Disabled);
    return icon;
}

} // namespace

QIcon fontButtonIcon()
{
    return iconWithDisabledLook(drawnGlyph([](QPainter& painter) {
        QFont font(QStringLiteral("Serif"));
        font.setPixelSize(15);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, kGlyphSize, kGlyphSize), Qt::AlignCenter, QStringLiteral("A"));
    }));
}

QIcon colorButtonIcon()
{
    static const QColor swatches[3][3] = {
        {Qt::red, Qt::yellow, Qt::green},
        {Qt::cyan, Qt::blue, Qt::magenta},
        {Qt::black, Qt::gray, Qt::white},
    };
    return iconWithDisabledLook(drawnGlyph([](QPainter& painter) {
        // Cells step by 5 but are 6 wide, so neighbours share a black line: 3 * 5 + 1 = 16 fills
        // the glyph exactly, with 4 by 4 pixels of colour in each.
        constexpr int cell = 5;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const QRect outline(column * cell, row * cell, cell + 1, cell + 1);
                painter.fillRect(outline, Qt::black);
                painter.fillRect(outline.adjusted(1, 1, -1, -1), swatches[row][column]);
            }
    }));
}

} // namespace zorvik
