#pragma once
// How the picture in a pane lies against its file on disk after unsaved turns and mirrors: which
// of the file's axes the picture's rows run along, and in which direction. The file keeps its
// orientation until the picture is saved.

namespace zorvik {

class PictureOrientation {
public:
    // Quarter turns as the menu names them, clockwise: 90, 180 or 270.
    void turn(int clockwiseDegrees);
    // A vertical mirror reverses the order of the rows, a horizontal one that of the columns.
    void mirrorRows() { rowsReversed_ = !rowsReversed_; }
    void mirrorColumns() { columnsReversed_ = !columnsReversed_; }

    // The rows run along the file's rows (in either direction), not along its columns.
    bool rowsAreFileRows() const { return !transposed_; }
    // The rows run the other way from the file axis they came from.
    bool rowsReversed() const { return rowsReversed_; }

private:
    bool transposed_ = false;
    bool rowsReversed_ = false;
    bool columnsReversed_ = false;
};

} // namespace zorvik
