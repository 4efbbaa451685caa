#pragma once
// A pane's depth scale as it goes with the picture shown. The settings file remembers the scale
// of each file as the file lies on disk; the pane's scale follows unsaved turns and mirrors of
// the picture (a vertical mirror or a half turn reverses it, a quarter turn takes it away, a
// horizontal mirror keeps it) and is remembered for the file when the picture is saved. A scale
// set on an edited picture is remembered for its file at once when the picture's rows are still
// the file's rows, and otherwise with the next save.

#include "support/depth_scale.h"
#include "support/picture_orientation.h"

#include <optional>
#include <string>

namespace zorvik {

class SettingsFile;

class PaneDepth {
public:
    explicit PaneDepth(const SettingsFile& settings) : settings_(settings) {}

    const std::optional<DepthScale>& scale() const { return scale_; }

    // The picture of `fileName` was loaded, or the pane emptied (an empty name).
    void fileLoaded(const std::string& fileName);
    // The picture was saved as `fileName`: the file now lies as the picture does.
    void saved(const std::string& fileName);
    // Edits of the picture of `fileName`, whose height is taken after the edit.
    void turned(int clockwiseDegrees, const std::string& fileName, int height);
    void mirrored(bool rowsReversed, int height);

    // The user's scale for the picture shown (nothing takes it away).
    void setScale(const std::optional<DepthScale>& scale, const std::string& fileName, int height);

    // The first of two rows whose depths make a scale, while the second one is awaited.
    struct Point {
        double row;
        double depth;
    };
    const std::optional<Point>& firstPoint() const { return firstPoint_; }
    void setFirstPoint(const std::optional<Point>& point) { firstPoint_ = point; }

    // The picture row under the right click that opened the pane's pop-up menu; nothing when the
    // click was beside the picture.
    const std::optional<int>& pointedRow() const { return pointedRow_; }
    void setPointedRow(std::optional<int> row) { pointedRow_ = row; }

private:
    // The scale remembered for the file, as it goes with the picture shown.
    std::optional<DepthScale> fileScaleAsShown(const std::string& fileName, int height) const;
    void pictureChanged();

    const SettingsFile& settings_;
    std::optional<DepthScale> scale_;
    PictureOrientation orientation_;
    std::optional<Point> firstPoint_;
    std::optional<int> pointedRow_;
};

} // namespace zorvik
