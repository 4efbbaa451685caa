#include "ui/main_window/pane_depth.h"

#include "ui/main_window/depth_scales.h"

namespace zorvik {

void PaneDepth::pictureChanged()
{
    // Rows picked on the picture before the change point elsewhere now.
    firstPoint_.reset();
    pointedRow_.reset();
}

std::optional<DepthScale> PaneDepth::fileScaleAsShown(const std::string& fileName, int height) const
{
    if (!orientation_.rowsAreFileRows())
        return std::nullopt;
    const std::optional<DepthScale> remembered = DepthScales(settings_).scaleOf(fileName);
    if (remembered && orientation_.rowsReversed())
        return remembered->withRowsReversed(height);
    return remembered;
}

void PaneDepth::fileLoaded(const std::string& fileName)
{
    pictureChanged();
    orientation_ = {};
    scale_ = DepthScales(settings_).scaleOf(fileName);
}

void PaneDepth::saved(const std::string& fileName)
{
    orientation_ = {};
    DepthScales(settings_).remember(fileName, scale_);
}

void PaneDepth::turned(int clockwiseDegrees, const std::string& fileName, int height)
{
    pictureChanged();
    orientation_.turn(clockwiseDegrees);
    if (clockwiseDegrees % 180 == 0) {
        if (scale_)
            scale_ = scale_->withRowsReversed(height);
        return;
    }
    // A quarter turn makes the columns rows; turned back to the file's rows, the picture takes
    // the file's scale again.
    scale_ = fileScaleAsShown(fileName, height);
}

void PaneDepth::mirrored(bool rowsReversed, int height)
{
    pictureChanged();
    if (!rowsReversed) {
        orientation_.mirrorColumns();
        return;
    }
    orientation_.mirrorRows();
    if (scale_)
        scale_ = scale_->withRowsReversed(height);
}

void PaneDepth::setScale(const std::optional<DepthScale>& scale, const std::string& fileName, int height)
{
    scale_ = scale;
    firstPoint_.reset();
    if (!orientation_.rowsAreFileRows())
        return;
    const std::optional<DepthScale> onDisk =
        scale && orientation_.rowsReversed() ? std::optional(scale->withRowsReversed(height)) : scale;
    DepthScales(settings_).remember(fileName, onDisk);
}

} // namespace zorvik
