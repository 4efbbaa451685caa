/*
 * Paints the program's picture into a new image from back to front: paper, grid, centre line, two
 * traces and frame. The painter keeps its pen and smoothing between steps, so their order matters.
 */
#include "ui/dialogs/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zorvik {
namespace {

// A trace that wanders across its track as it goes down the strip.
QPainterPath trace(double centre, double swing, double phase, double frequency)
{
    QPainterPath path;
    // Rows 2 to 66 of the 69, which keeps the line clear of the frame.
    for (int y = 2; y <= kProgramIconHeight - 3; ++y) {
        // The product of sine and cosine stays within -1 and 1, so x never leaves centre ± swing:
        // 4.5 to 18.5 for the red trace, 25 to 40 for the blue one.
        const double x = centre + swing * std::sin(phase + frequency * y) * std::cos(0.11 * y + phase);
        if (y == 2)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

} // namespace

QImage drawProgramIcon()
{
    QImage image(kProgramIconWidth, kProgramIconHeight, QImage::Format_RGB32);
    image.fill(QColor(250, 246, 232));
    QPainter painter(&image);

    // Depth grid: a fine line every 4 pixels, a stronger one every 16.
    for (int y = 1; y < kProgramIconHeight; y += 4)
        painter.fillRect(0, y, kProgramIconWidth, 1, (y - 1) % 16 == 0 ? QColor(190, 200, 215) : QColor(228, 232, 238));
    painter.fillRect(kProgramIconWidth / 2, 0, 1, kProgramIconHeight, QColor(190, 200, 215));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 40, 30), 1.2));
    painter.drawPath(trace(11.5, 7.0, 0.3, 0.41));
    painter.setPen(QPen(QColor(30, 70, 190), 1.2));
    painter.drawPath(trace(32.5, 7.5, 1.9, 0.29));

    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(60, 60, 60));
    // A one-pixel outline reaches one pixel past the given size, hence the - 1.
    painter.drawRect(0, 0, kProgramIconWidth - 1, kProgramIconHeight - 1);
    return image;
}

} // namespace zorvik
