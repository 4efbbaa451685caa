#pragma once
// Drawing a one-line text label into a raster in place: the raster keeps its size and its pixel
// format, and only the label's cell (or, when transparent, its glyphs) changes.

#include <QColor>
#include <QFont>
#include <QString>

namespace zorvik {

class Raster;

struct LabelStyle {
    QFont font;
    QColor textColor;
    QColor backColor; // fills the cell of an opaque label
    bool transparent = false;
};

// The height of a label's cell in this font: the rows a label takes above its lower-left corner.
int labelCellHeight(const QFont& font);

// Draws the text so that (x, y) is the lower-left corner of its cell: the cell covers the rows
// y - h to y - 1, h being labelCellHeight, and starts at column x. An opaque label fills its cell
// with the back colour before the glyphs are drawn; a transparent one changes only the glyphs'
// pixels. Whatever falls outside the raster is cut off. In the 1-, 4- and 8-bit formats every
// changed pixel takes the nearest colour of the raster's own palette; with `gainColours`, a label
// whose colours the palette lacks first gives the raster room for them (see makeRoomForColours),
// so a black label leaves a bilevel picture bilevel and a red one is red.
void drawTextLabel(Raster& raster, const QString& text, int x, int y, const LabelStyle& style,
                   bool gainColours = false);

} // namespace zorvik
